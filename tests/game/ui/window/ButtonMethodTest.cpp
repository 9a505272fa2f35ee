/*
 * Checks how a view connects its buttons when it is bound. A button that names a method calls that
 * registered method with its own argument, and a button without one goes to the view's general
 * click handler by name. MethodView writes both routes into one list, so the tests can compare the
 * route taken, the value and the order. A name that was not registered makes the binding itself
 * fail.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"  // Selectable.h needs the complete type
#include "engine/ui/Selectable.h"
#include "game/ui/UIFixture.h"
#include "game/ui/window/UIView.h"

namespace {

// A view whose buttons name its methods instead of being routed by name.
class MethodView : public UI::UIView {
public:
    // The prefixes "close" and "routed" keep the two routes apart, since the value after them may
    // be the same button name.
    std::vector<std::string> calls;
    void OnButtonClick(const std::string& name) override { calls.push_back("routed " + name); }

protected:
    void RegisterMethods() override {
        RegisterMethod("OnClose", [this](const std::string& value) { calls.push_back("close " + value); });
    }
};

class ButtonMethodTest : public qmtest::UIFixture {
protected:
    // Every button sits under a panel of its own, so its path from the view has two parts, which
    // the error test looks for as "Panel/btn_Claim".
    engine::Button* AddButton(engine::GameObject* view, const std::string& path, const std::string& method, const std::string& argument) {
        auto* parent = engine::GameObject::CreateUI("Panel", view->GetTransform());
        auto* go = engine::GameObject::CreateUI(path, parent->GetTransform());
        auto* button = go->AddComponent<engine::Button>();
        button->method = method;
        button->methodArgument = argument;
        return button;
    }
};

TEST_F(ButtonMethodTest, ABoundButtonCallsItsMethodWithItsArgumentAndIsNotRouted) {
    auto* go = engine::GameObject::CreateUI("UIMethod");
    auto* view = go->AddComponent<MethodView>();
    auto* bound = AddButton(go, "btn_Return", "OnClose", "btn_Return");
    auto* plain = AddButton(go, "btn_Play", "", "");
    // Binding comes after the buttons exist and have their method names, because this is where
    // they are connected to the view.
    view->OnBindInternal(nullptr);
    bound->Press();
    plain->Press();
    // One entry for each press shows that the bound button did not also reach OnButtonClick.
    EXPECT_EQ(view->calls, (std::vector<std::string>{"close btn_Return", "routed btn_Play"}));
    engine::GameObject::Destroy(go);
}

TEST_F(ButtonMethodTest, AnUnknownMethodIsAnErrorNamingTheViewTheButtonAndTheMethod) {
    auto* go = engine::GameObject::CreateUI("UIMethod");
    auto* view = go->AddComponent<MethodView>();
    AddButton(go, "btn_Claim", "OnClaim", "");
    // The exception is caught by hand because its text matters: the view, the button's path and
    // the method must all be in it. It comes from binding, before any press.
    try {
        view->OnBindInternal(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("MethodView"), std::string::npos) << what;
        EXPECT_NE(what.find("Panel/btn_Claim"), std::string::npos) << what;
        EXPECT_NE(what.find("OnClaim"), std::string::npos) << what;
    }
    engine::GameObject::Destroy(go);
}

}  // namespace

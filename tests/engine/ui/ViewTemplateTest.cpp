/*
 * Builds objects from JSON view templates and checks the outcome, both for a sound tree and for a
 * series of broken ones. The fixture registers two component types, each with a function that
 * reads its properties from the template; building a view then creates the objects, fills in
 * values and references, and only after that runs the hooks. Errors have to name the template and
 * the place, and must leave no objects in the scene. The last test covers the rules for
 * registering names.
 */
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ViewTemplate.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// A type of its own, so that it can have its own registered name and a reference can ask for it
// more narrowly than for any Graphic.
class TestGraphic : public Graphic {};

// A view component as the game writes them: references by path, read
// before any hook runs.
class TestView : public Component {
public:
    GameObject* playButton = nullptr;
    Ref<RectTransform> panel;
    std::vector<Graphic*> stars;
    TestGraphic* optional = nullptr;
    float speed = 0;
    std::string title;
    bool referencesSetInAwake = false;

protected:
    // Notes what was already set when the hook ran, since checking after the build could not show
    // the order. The optional reference is left out because it may be null.
    void Awake() override { referencesSetInAwake = playButton && panel && stars.size() == 2 && stars[1]; }
};

class ViewTemplateTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        auto& registry = ComponentRegistry::Instance();
        // The registry is shared and this runs before each test, so the same pair is registered
        // again and again; that is allowed, as the last test shows. The function also settles
        // which properties exist: a key it does not read, such as "sped", is an error.
        registry.Register<TestView>("TestView", [](TestView& v, TemplateProps& p) {
            p.Reference("playButton", v.playButton);
            p.Reference("panel", v.panel);
            p.References("stars", v.stars);
            p.Reference("optional", v.optional);
            p.Read("speed", v.speed);
            p.Read("title", v.title);
        });
        registry.Register<TestGraphic>("TestGraphic", [](TestGraphic& g, TemplateProps& p) {
            Color c;
            // The colour is set only if the template gives one, so a node without it keeps the
            // graphic's default.
            if (p.Read("color", c)) g.SetColor(c);
        });
    }

    // Holds the special cases together: an inactive branch with references into it, a null
    // reference, a disabled component, nodes without a "rect", and one node with a plain
    // transform.
    static nlohmann::json Tree() {
        return nlohmann::json::parse(R"({
          "name": "UITest",
          "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
          "components": [
            {"type": "CanvasGroup", "alpha": 0.5},
            {"type": "TestView", "playButton": "Panel/btn_Play", "panel": "Panel",
             "stars": ["Panel/Stars/Star1", "Panel/Stars/Star2"], "optional": null,
             "speed": 2.5, "title": "标题"}
          ],
          "children": [
            {"name": "Panel", "active": false,
             "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                      "pos": [0, -20], "size": [600, 300], "scale": 0.5, "rotation": 10},
             "children": [
               {"name": "btn_Play", "components": [{"type": "TestGraphic", "color": "#FF000080"}]},
               {"name": "Stars", "children": [
                 {"name": "Star1", "components": [{"type": "TestGraphic"}]},
                 {"name": "Star2", "components": [{"type": "TestGraphic", "enabled": false}]}
               ]}
             ]},
            {"name": "World", "transform": {"position": [1, 2, 3]}}
          ]
        })");
    }
};

TEST_F(ViewTemplateTest, BuildsObjectsComponentsAndReferences) {
    auto* parent = GameObject::CreateUI("Parent");
    // The root's anchors span its parent and its own size is 0, so it must come out exactly as
    // large as this.
    parent->GetRectTransform()->SetSizeDelta({1000, 2000});
    ViewTemplate view(Tree(), "UI/UITest");
    // Answered from the template alone, before any object exists.
    EXPECT_TRUE(view.RootHasComponent<TestView>());
    EXPECT_FALSE(view.RootHasComponent<TestGraphic>());

    GameObject* root = view.Instantiate(parent->GetTransform());
    EXPECT_EQ(root->Name(), "UITest");
    EXPECT_EQ(root->Parent(), parent);
    EXPECT_EQ(root->GetRectTransform()->GetRect().size(), (Vector2{1000, 2000}));
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->Alpha(), 0.5f);

    auto* v = root->GetComponent<TestView>();
    ASSERT_NE(v, nullptr);
    // The button and the stars lie below the inactive panel, so references must be found there as
    // well.
    EXPECT_TRUE(v->referencesSetInAwake);
    Transform* panel = root->GetTransform()->Find("Panel");
    EXPECT_EQ(v->panel, panel);
    EXPECT_EQ(v->playButton, panel->Find("btn_Play")->GetGameObject());
    EXPECT_EQ(v->stars[0]->GetGameObject(), panel->Find("Stars/Star1")->GetGameObject());
    EXPECT_EQ(v->optional, nullptr);
    EXPECT_EQ(v->speed, 2.5f);
    EXPECT_EQ(v->title, "标题");

    EXPECT_FALSE(panel->GetGameObject()->ActiveSelf());
    auto* rect = static_cast<RectTransform*>(panel);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{0, -20}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{600, 300}));
    EXPECT_EQ(rect->Pivot(), (Vector2{0.5f, 1}));
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(rect->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(rect->LocalEulerAngles().z, 10);
    auto* button = v->playButton->GetComponent<TestGraphic>();
    // The last two hex digits are the alpha: 80 is 128, out of 255.
    EXPECT_EQ(button->GetColor(), (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_NE(v->playButton->GetRectTransform(), nullptr) << "children of rectangles are rectangles";
    // A disabled component can still be the target of a reference; it merely stays disabled.
    EXPECT_FALSE(v->stars[1]->Enabled());

    GameObject* world = root->GetTransform()->Find("World")->GetGameObject();
    // A "transform" key makes a plain transform, even below a rectangle.
    EXPECT_EQ(world->GetRectTransform(), nullptr);
    EXPECT_EQ(world->GetTransform()->LocalPosition(), (Vector3{1, 2, 3}));

    // Every instance is its own.
    GameObject* second = Instantiate(view.Tree());
    // Paths are looked up inside the new copy, so its panel is not the first instance's.
    EXPECT_NE(second->GetComponent<TestView>()->panel, v->panel);
    EXPECT_EQ(second->Parent(), nullptr);
}

TEST_F(ViewTemplateTest, ABadTemplateSaysWhereAndLeavesNothing) {
    // The message is a fragment to look for in the error text, not the whole of it.
    struct Case {
        const char* name;
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"unknown type", R"({"name": "V", "children": [{"name": "A", "components": [{"type": "Imag"}]}]})",
         R"(node "V/A": unknown component type "Imag")"},
        {"unknown property", R"({"name": "V", "components": [{"type": "TestView", "sped": 1}]})",
         R"(TestView: unknown property "sped")"},
        {"wrong value", R"({"name": "V", "components": [{"type": "TestView", "speed": "fast"}]})",
         R"(TestView: property "speed": expected a number)"},
        {"missing target", R"({"name": "V", "components": [{"type": "TestView", "panel": "Nowhere"}]})",
         R"(TestView.panel: no object at "Nowhere")"},
        {"wrong target", R"({"name": "V", "components": [{"type": "TestView", "optional": ""}]})",
         R"(TestView.optional: no TestGraphic on "")"},
        {"wrong target in a list", R"({"name": "V", "components": [{"type": "TestView", "stars": [""]}]})",
         R"(TestView.stars[0]: no Graphic on "")"},
        {"unknown node key", R"({"name": "V", "childs": []})", R"(unknown key "childs")"},
        {"unknown rect key", R"({"name": "V", "rect": {"position": [0, 0]}})", R"(unknown rect key "position")"},
        {"bad vector", R"({"name": "V", "rect": {"size": [1]}})", R"(expected [x, y])"},
        {"bad colour", R"({"name": "V", "components": [{"type": "TestGraphic", "color": "#12345"}]})",
         R"(TestGraphic: property "color")"},
        {"bad setter value", R"({"name": "V", "components": [{"type": "Canvas", "scaleFactor": 0}]})",
         R"(Canvas: a canvas scale factor must be positive)"},
    };
    for (const auto& c : cases) {
        try {
            // The error may come from the constructor or from the build; both lie inside the try,
            // so the test does not depend on which one finds it.
            ViewTemplate(nlohmann::json::parse(c.json), "UI/Bad").Instantiate();
            // Records the failure without leaving the loop, so the other cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("view template \"UI/Bad\""), std::string::npos) << c.name;
        }
        // Checked after each case: whatever was built before the error must be gone again.
        // Leftovers would also make the following cases fail.
        EXPECT_EQ(Scene::Instance().RootCount(), 0) << c.name;
    }
    try {
        // Text that is not JSON at all must give the same type of error as a bad template, with
        // the view's name in it.
        ViewTemplate::Parse("{\"name\": ", "UI/Broken");
        ADD_FAILURE() << "broken JSON parsed";
    } catch (const TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("view template \"UI/Broken\" is not valid JSON"), std::string::npos);
    }
}

TEST_F(ViewTemplateTest, RegistryRefusesClashingNames) {
    auto& registry = ComponentRegistry::Instance();
    EXPECT_NE(registry.Find("Canvas"), nullptr);
    EXPECT_EQ(*registry.NameOf<Canvas>(), "Canvas");
    // The name already belongs to another type.
    EXPECT_THROW(registry.Register<TestGraphic>("TestView"), std::logic_error);
    // The type already has another name; one type under two names would leave NameOf without a
    // single answer.
    EXPECT_THROW(registry.Register<TestGraphic>("OtherName"), std::logic_error);
    // Repeating the same pair is fine, and the fixture's set-up relies on it.
    EXPECT_NO_THROW(registry.Register<TestGraphic>("TestGraphic"));
}

}  // namespace

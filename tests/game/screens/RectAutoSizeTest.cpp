/*
 * Checks that RectAutoSize fits its rectangle around the level view's board and prompter, allowing
 * for its own scale, and does nothing without a level view above it.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/screens/RectAutoSize.h"
#include "game/screens/UILevelMainView.h"
#include "game/ui/UIFixture.h"

using namespace engine;

namespace {

class RectAutoSizeTest : public qmtest::UIFixture {};

TEST_F(RectAutoSizeTest, CoversTheBoardAndThePrompter) {
    auto* view = GameObject::CreateUI("UILevelMain");
    auto* levelView = view->AddComponent<UILevelMainView>();
    auto* board = GameObject::CreateUI("Board", view->GetTransform());
    board->GetRectTransform()->SetSizeDelta({400, 400});
    board->GetRectTransform()->SetAnchoredPosition({0, -100});
    auto* prompter = GameObject::CreateUI("Prompter", view->GetTransform());
    prompter->GetRectTransform()->SetSizeDelta({600, 100});
    prompter->GetRectTransform()->SetAnchoredPosition({0, 200});
    levelView->BoardRenderer = board->GetTransform();
    levelView->PrompterRenderer = prompter->GetTransform();
    auto* holder = GameObject::CreateUI("Bounds", view->GetTransform());
    // The scale is not 1, so the size must be divided by it to cover the same area.
    holder->GetRectTransform()->SetLocalScale({2, 2, 1});
    auto* autoSize = holder->AddComponent<RectAutoSize>();

    autoSize->UpdateRectBounds();
    // Board y -300..100, prompter y 150..250 and x -300..300.
    EXPECT_EQ(holder->GetRectTransform()->AnchoredPosition(), Vector2(0, -25));
    // Together the two span y -300 to 250, which is 550 high with its centre at -25, and the
    // prompter alone sets the width of 600. Divided by the scale of 2, that is 300 by 275.
    EXPECT_EQ(holder->GetRectTransform()->SizeDelta(), Vector2(300, 275));

    auto* outside = GameObject::CreateUI("Elsewhere")->AddComponent<RectAutoSize>();
    outside->UpdateRectBounds();  // no level view above: nothing
    // A new UI object's size of 100 by 100 is left as it was.
    EXPECT_EQ(outside->GetRectTransform()->SizeDelta(), Vector2(100, 100));
}

}  // namespace

/*
 * Drives a scroll rect and the virtual list built on it through whole player frames, with scripted
 * swipes in place of a finger. The fixture builds one canvas from a JSON template, and the tests
 * read the result from the content's anchored position: 0 is the top, and a larger y means the
 * content has moved up. Most expected numbers follow from the fixture's sizes, so a change to the
 * screen, the viewport or the content means working them out again.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/ViewTemplate.h"
#include "engine/ui/VirtualList.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// A 200 x 400 viewport in the middle of a 1000 x 2000 screen (x 400..600,
// y 800..1200), with a 200 x 1000 content whose top starts at the view's top.
class ScrollTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(1000, 2000);
        // The scroll rect finds its content by a path from the template's root, so renaming a node
        // means changing that path too.
        root = Instantiate(nlohmann::json::parse(R"({
          "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
          "children": [
            {"name": "Scroll", "rect": {"size": [200, 400]},
             "components": [{"type": "Image"}, {"type": "RectMask2D"},
                            {"type": "ScrollRect", "content": "Scroll/Content", "horizontal": false}],
             "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                       "size": [0, 1000]}}]}
          ]})"));
        scroll = root->GetTransform()->Find("Scroll")->GetGameObject()->GetComponent<ScrollRect>();
        content = scroll->Content();
    }
    GameObject* root = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, NormalisedPositionsMapToTheContentsEnds) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0);
    // Position 1 is the top and 0 the bottom. Content of 1000 in a view of 400 can travel 600, so
    // 0 gives y 600 and 0.5 gives 300.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.5f);

    std::vector<float> seen;
    scroll->OnValueChanged.Add([&](Vector2 v) { seen.push_back(v.y); });
    Tween t = scroll->DOVerticalNormalizedPos(0.0f, 0.5f).SetEase(Ease::Linear);
    // 15 frames of 0.02 are 0.3 s of a 0.5 s tween from 0.5 to 0, which leaves 0.5 * (1 - 0.6) =
    // 0.2. The tolerance equals one frame's movement.
    Frames(15, 0.02);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.2f, 0.02f);
    Frames(20, 0.02);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_FALSE(t.IsActive());
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.0f);

    // A tween outliving its scroll rect does no harm.
    scroll->DOVerticalNormalizedPos(1.0f, 1.0f);
    Object::Destroy(root);
    Frames(5);
}

TEST_F(ScrollTest, DraggingScrollsAndTheElasticEdgeSpringsBack) {
    // Without inertia the content stops where the finger lets go, so the full 200 can be checked.
    scroll->SetInertia(false);
    ScriptedInput::Swipe({500, 900}, {500, 1100}, 0.2);  // finger up 200: content up 200
    // 12 frames make 0.24 s, enough for the whole 0.2 s swipe.
    Frames(12, 0.02);
    EXPECT_NEAR(content->AnchoredPosition().y, 200.0f, 0.01f);
    scroll->SetInertia(true);

    ScriptedInput::Swipe({500, 1100}, {500, 800}, 0.2);  // down 300: 100 past the top
    Frames(11, 0.02);
    EXPECT_GT(content->AnchoredPosition().y, -100.0f);  // resisted
    EXPECT_LT(content->AnchoredPosition().y, 0.0f);
    // Two more seconds give the spring time to settle at the top edge.
    Frames(100, 0.02);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);

    // The same swipe now starts from the top, so the whole 300 is refused and y stays at 0.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    ScriptedInput::Swipe({500, 1100}, {500, 800}, 0.2);
    Frames(11, 0.02);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.01f);
}

TEST_F(ScrollTest, VirtualListMakesOnlyTheRowsInViewAndReusesThem) {
    auto* row = GameObject::CreateUI("Row", content);
    row->AddComponent<Image>();
    auto* list = scroll->GetGameObject()->AddComponent<VirtualList>();
    list->SetScrollRect(scroll);
    list->SetItemTemplate(row);
    list->SetItemSize(90);
    list->SetSpacing(10);
    std::vector<int> filled;
    list->OnItemUpdate = [&](GameObject*, int i) { filled.push_back(i); };
    list->SetTotalCount(1000);
    // Each row takes 90 + 10 = 100, but the last has no gap after it: 1000 * 100 - 10 = 99990.
    EXPECT_FLOAT_EQ(content->GetRect().height, 1000 * 100 - 10);
    // The view shows 0..400 of the content. Row 3 covers 300..390, and row 4 would start at 400,
    // just outside.
    EXPECT_EQ(list->VisibleIndexes(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
    // The template row is switched off; the rows on show are other objects.
    EXPECT_FALSE(row->ActiveSelf());

    // Rows sit one under another from the content's top.
    GameObject* second = list->ItemAt(1);
    ASSERT_NE(second, nullptr);
    Vector3 corners[4];
    second->GetRectTransform()->GetWorldCorners(corners);
    // Corner 1 is the top left and corner 0 the bottom left, in coordinates with y up. Row 1
    // covers 100..190 below the view's top at 1200.
    EXPECT_FLOAT_EQ(corners[1].y, 1200 - 100);
    EXPECT_FLOAT_EQ(corners[0].y, 1200 - 190);

    filled.clear();
    list->ScrollToIndex(500);
    EXPECT_EQ(list->VisibleIndexes(), (std::vector<int>{500, 501, 502, 503}));
    EXPECT_EQ(filled, (std::vector<int>{500, 501, 502, 503}));
    // Eight different rows have been shown by now, so the first ones must have been used again.
    EXPECT_LE(list->CreatedCount(), 5);

    // The list still stands at row 500 here, so shrinking it must also bring the view back to rows
    // that exist.
    list->SetTotalCount(2);
    EXPECT_EQ(list->VisibleIndexes(), (std::vector<int>{0, 1}));
    list->SetTotalCount(0);
    EXPECT_TRUE(list->VisibleIndexes().empty());
    list->SetTotalCount(50);
    Tween t = list->ScrollToIndex(49, 0.2f);
    Frames(20, 0.02);
    EXPECT_EQ(list->VisibleIndexes().back(), 49);
    // Row 49 cannot reach the view's top, as no rows follow it, so the scroll stops at the
    // content's end.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_LE(list->CreatedCount(), 6);
}

}  // namespace

/*
 * Checks where layout groups put their children and what sizes they and content size fitters
 * arrive at. A test builds a panel with a group, adds children with preferred or fixed sizes,
 * triggers a layout and reads the results back as rectangles measured from the panel's top-left
 * corner. The layout is run either by ForceRebuildLayoutImmediate or by stepping the player a
 * frame, since changing a property does not by itself give the test new rectangles to read. The
 * last test loads the same components from JSON.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/ViewTemplate.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

class LayoutTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(1000, 2000);
        canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
    }
    GameObject* Panel(Vector2 size) {
        auto* go = GameObject::CreateUI("Panel", canvas->GetTransform());
        go->GetRectTransform()->SetSizeDelta(size);
        return go;
    }
    // States the wanted size through a LayoutElement and leaves the RectTransform's own size
    // alone, so the resulting rectangle is the group's work.
    RectTransform* Item(GameObject* parent, float w, float h) {
        auto* go = GameObject::CreateUI("Item", parent->GetTransform());
        auto* e = go->AddComponent<LayoutElement>();
        e->SetPreferredWidth(w);
        e->SetPreferredHeight(h);
        return go->GetRectTransform();
    }
    // The child's rectangle in its parent's local space, measured from the
    // parent's top-left corner with y down (how layouts think).
    static Rect FromTopLeft(const RectTransform* child) {
        // The cast is unchecked: the child must sit directly under a RectTransform.
        auto* parent = static_cast<RectTransform*>(child->Parent());
        Rect pr = parent->GetRect();
        Vector3 p = child->LocalPosition();
        Rect r = child->GetRect();
        // LocalPosition is the child's pivot, so its rectangle's offset is added to reach the
        // edges. In a 400 x 100 panel with a centred pivot, a child whose left edge is at -190 and
        // top edge at 45 gives x = -190 + 200 = 10 and y = 50 - 45 = 5.
        return {p.x + r.x - pr.x, pr.yMax() - (p.y + r.yMax()), r.width, r.height};
    }
    Canvas* canvas = nullptr;
};

TEST_F(LayoutTest, HorizontalGroupPlacesAndSizesByPreferenceAlignmentAndExpansion) {
    GameObject* panel = Panel({400, 100});
    auto* group = panel->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    // With expansion off, the children keep their preferred sizes and the spare room stays empty.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* items[3] = {Item(panel, 50, 30), Item(panel, 100, 30), Item(panel, 50, 30)};

    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetRectTransform());
    EXPECT_EQ(FromTopLeft(items[0]), (Rect{10, 5, 50, 30}));
    // Left padding, first item and one gap: 10 + 50 + 20 = 80. The third item follows at 80 + 100
    // + 20 = 200.
    EXPECT_EQ(FromTopLeft(items[1]), (Rect{80, 5, 100, 30}));
    EXPECT_EQ(FromTopLeft(items[2]), (Rect{200, 5, 50, 30}));
    // Padding 10 + 10, items 50 + 100 + 50 and two gaps of 20 make 260. The height is the tallest
    // item plus padding, 30 + 5 + 5.
    EXPECT_EQ(group->PreferredWidth(), 260.0f);
    EXPECT_EQ(group->PreferredHeight(), 40.0f);

    group->SetChildAlignment(TextAnchor::MiddleCenter);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetRectTransform());
    // Half of the spare width goes before the first item: 10 + (400 - 260) / 2 = 80. Vertically,
    // 90 remain inside the padding, so y = 5 + (90 - 30) / 2 = 35.
    EXPECT_EQ(FromTopLeft(items[0]), (Rect{80, 35, 50, 30}));

    group->SetChildForceExpandWidth(true);
    group->SetChildForceExpandHeight(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetRectTransform());
    // The spare 140 is shared equally, not in proportion to preferred width, so each item grows by
    // about 46.67. Thirds are not exact in floating point, hence the tolerance.
    EXPECT_NEAR(FromTopLeft(items[1]).width, 100 + 140.0f / 3, 1e-3f);
    EXPECT_NEAR(FromTopLeft(items[2]).x, 400 - 10 - (50 + 140.0f / 3), 1e-3f);
    EXPECT_EQ(FromTopLeft(items[0]).height, 90.0f);

    // Inactive and ignoring children take no room.
    items[1]->GetGameObject()->SetActive(false);
    items[2]->GetGameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetRectTransform());
    // The one child left gets everything inside the padding, 400 - 10 - 10, and no spacing is
    // charged for the two that dropped out.
    EXPECT_EQ(FromTopLeft(items[0]).width, 380.0f);
}

TEST_F(LayoutTest, VerticalGroupWithoutSizeControlOnlyPlaces) {
    GameObject* panel = Panel({200, 400});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    // Without size control the children's own size deltas count, which is why they need no
    // LayoutElement here. The group just stacks them: the second starts at 40 + 10 = 50.
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    group->SetSpacing(10);
    auto* a = GameObject::CreateUI("A", panel->GetTransform())->GetRectTransform();
    a->SetSizeDelta({50, 40});
    auto* b = GameObject::CreateUI("B", panel->GetTransform())->GetRectTransform();
    b->SetSizeDelta({80, 60});
    Step();  // layouts also rebuild on their own before canvases draw
    EXPECT_EQ(FromTopLeft(a), (Rect{0, 0, 50, 40}));
    EXPECT_EQ(FromTopLeft(b), (Rect{0, 50, 80, 60}));
}

TEST_F(LayoutTest, GridFillsCellsFromItsStartCorner) {
    GameObject* panel = Panel({300, 300});
    auto* grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(GameObject::CreateUI("Cell", panel->GetTransform())->GetRectTransform());
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetRectTransform());
    EXPECT_EQ(FromTopLeft(cells[0]), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(FromTopLeft(cells[1]), (Rect{110, 0, 100, 50}));
    // Two fixed columns push the third cell into a second row, at y = 50 + 10 = 60.
    EXPECT_EQ(FromTopLeft(cells[2]), (Rect{0, 60, 100, 50}));
    // Two columns and one gap give 2 * 100 + 10 = 210; two rows and one gap give 2 * 50 + 10 =
    // 110.
    EXPECT_EQ(grid->PreferredWidth(), 210.0f);
    EXPECT_EQ(grid->PreferredHeight(), 110.0f);

    grid->SetStartCorner(GridLayoutGroup::Corner::LowerRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel->GetRectTransform());
    // The start corner is that of the 210 x 110 block of cells, not of the 300 x 300 panel. The
    // block stays at the panel's top left, the first cell moves to its lower right and the third
    // goes one row up.
    EXPECT_EQ(FromTopLeft(cells[0]), (Rect{110, 60, 100, 50}));
    EXPECT_EQ(FromTopLeft(cells[2]), (Rect{110, 0, 100, 50}));
}

TEST_F(LayoutTest, FitterFollowsContentUntilSwitchedOff) {
    GameObject* panel = Panel({200, 10});
    auto* group = panel->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(5);
    auto* fitter = panel->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i) Item(panel, 100, 30);
    Step();
    // Three items and two gaps: 3 * 30 + 2 * 5 = 100, replacing the initial height of 10.
    EXPECT_EQ(panel->GetRectTransform()->GetRect().height, 100.0f);

    fitter->SetEnabled(false);
    // The content now wants 4 * 30 + 3 * 5 = 135, but with the fitter off the panel must keep its
    // last height.
    Item(panel, 100, 30);
    Step();
    EXPECT_EQ(panel->GetRectTransform()->GetRect().height, 100.0f);
    // Nothing else changes before the next step, so switching the fitter on must be enough to
    // bring the height up to date.
    fitter->SetEnabled(true);
    Step();
    EXPECT_EQ(panel->GetRectTransform()->GetRect().height, 135.0f);
}

TEST_F(LayoutTest, FitterSizesATextToItsPreferredWidth) {
    GameObject* label = Panel({10, 40});
    auto* text = label->AddComponent<Text>();
    text->SetText("A longer label");
    text->SetFontSize(20);
    // Lets the line run past the narrow 10-unit rectangle instead of wrapping in it.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label->AddComponent<ContentSizeFitter>()->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::ForceRebuildLayoutImmediate(label->GetRectTransform());
    // Well above the starting width of 10, so the comparison below cannot pass on a rectangle that
    // was never resized.
    EXPECT_GT(text->PreferredWidth(), 50);
    EXPECT_EQ(label->GetRectTransform()->GetRect().width, text->PreferredWidth());
}

TEST_F(LayoutTest, TemplatesCarryLayouts) {
    GameObject* root = Instantiate(nlohmann::json::parse(R"({
      "name": "List", "rect": {"size": [300, 0]},
      "components": [
        {"type": "VerticalLayoutGroup", "padding": [0, 0, 10, 10], "spacing": 4, "childAlignment": "UpperCenter",
         "childForceExpandHeight": false, "childControlWidth": true},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
      "children": [
        {"name": "Row", "rect": {}, "components": [{"type": "LayoutElement", "preferredHeight": 50}]},
        {"name": "Row", "rect": {}, "components": [{"type": "LayoutElement", "preferredHeight": 50}]},
        {"name": "Grid", "rect": {}, "components": [{"type": "GridLayoutGroup", "cellSize": [40, 40],
          "constraint": "FixedRowCount", "constraintCount": 1, "startCorner": "UpperRight", "startAxis": "Vertical"}]}
      ]})"),
                                 canvas->GetTransform());
    // The list starts with height 0 and takes its height from the fitter. The grid has no
    // children, yet its fixed row count of 1 still reserves one 40-unit row.
    LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetRectTransform());
    // 10 + 50 + 4 + 50 + 4 + 40 (the grid's one row) + 10
    EXPECT_EQ(root->GetRectTransform()->GetRect().height, 168.0f);
    // Padding takes four numbers, as in the template above; a list of two is refused when the
    // template is instantiated.
    nlohmann::json bad = nlohmann::json::parse(R"({"name": "L", "rect": {},
        "components": [{"type": "HorizontalLayoutGroup", "padding": [1, 2]}]})");
    EXPECT_THROW(Instantiate(bad), TemplateError);
}

}  // namespace

/*
 * Checks that masks affect drawing and pointer hits alike. Each test instantiates a small canvas
 * from JSON, builds the draw list to see which commands carry a clip rectangle or holes, then
 * raycasts at chosen points and compares the names hit. Both halves use the same scene, so the
 * numbers expected in the draw list also explain which points should hit.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Masks.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/ViewTemplate.h"
#include "support/PlayerFixture.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

class MasksTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(1000, 2000);
    }
};

// Screen 1000 x 2000, overlay canvas: canvas units are pixels, the centre
// of the canvas is (500, 1000), draw-list y runs down.
TEST_F(MasksTest, RectMaskClipsDrawingAndPointers) {
    GameObject* root = Instantiate(nlohmann::json::parse(R"({
      "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Back", "rect": {"size": [1000, 2000]}, "components": [{"type": "Image"}]},
        {"name": "Viewport", "rect": {"size": [200, 200]}, "components": [{"type": "RectMask2D"}],
         "children": [{"name": "Content", "rect": {"size": [600, 100]}, "components": [{"type": "Image"}]}]}
      ]})"));
    (void)root;
    DrawList list;
    UIRenderer::Instance().Build(list);
    // The viewport carries just the mask and adds no command of its own, so the two commands are
    // Back and then Content.
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_FALSE(list.Commands()[0].clip);
    EXPECT_TRUE(list.Commands()[1].clip);
    // A 200 x 200 viewport around the centre (500, 1000) starts at 500 - 100 = 400 and 1000 - 100
    // = 900.
    EXPECT_EQ(list.Commands()[1].clipRect, (Rect{400, 900, 200, 200}));

    auto& es = EventSystem::Instance();
    // Names come front to back, the reverse of the drawing order. The point lies inside the
    // viewport, which spans x from 400 to 600.
    EXPECT_EQ(es.RaycastAllNames({550, 1000}), (Names{"Content", "Back"}));
    EXPECT_EQ(es.RaycastAllNames({750, 1000}), (Names{"Back"}));  // content, but clipped away
}

TEST_F(MasksTest, SoftMaskCutsHolesInItselfAndBelowAndLetsPointersThrough) {
    GameObject* root = Instantiate(nlohmann::json::parse(R"({
      "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}],
      "children": [
        {"name": "btn_Target", "rect": {"pos": [0, 0], "size": [100, 100]}, "components": [{"type": "Image"}]},
        {"name": "Shade", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
         "components": [{"type": "SoftMask", "color": "#00000080",
                         "holes": [{"target": "btn_Target", "shape": "Ellipse", "padding": [10, 10], "feather": 4}]}],
         "children": [{"name": "Arrow", "rect": {"size": [400, 400]}, "components": [{"type": "Image"}]}]}
      ]})"));
    auto* mask = root->GetTransform()->Find("Shade")->GetGameObject()->GetComponent<SoftMask>();
    ASSERT_EQ(mask->Holes().size(), 1u);
    // The template names the target by a string; after instantiation the hole must refer to the
    // actual sibling's transform.
    EXPECT_EQ(mask->Holes()[0].target.Get(), root->GetTransform()->Find("btn_Target"));

    DrawList list;
    UIRenderer::Instance().Build(list);
    ASSERT_EQ(list.Commands().size(), 3u);
    // Command 0 is the button, drawn before the mask and outside its subtree. Commands 1 and 2 are
    // the shade and its child, which share the hole.
    for (int i : {1, 2}) {
        const auto& holes = list.Commands()[static_cast<std::size_t>(i)].holes;
        ASSERT_EQ(holes.size(), 1u) << i;
        EXPECT_EQ(holes[0].shape, DrawHole::Shape::Ellipse);
        // The 100 x 100 target grows by the padding of 10 on each side to 120 x 120, so it starts
        // at 500 - 60 = 440 and 1000 - 60 = 940.
        EXPECT_EQ(holes[0].rect, (Rect{440, 940, 120, 120}));
        EXPECT_EQ(holes[0].feather, 4.0f);
    }
    EXPECT_TRUE(list.Commands()[0].holes.empty());

    auto& es = EventSystem::Instance();
    EXPECT_EQ(es.RaycastAllNames({500, 1000}), (Names{"btn_Target"}));
    // Off the centre by 48 on both axes with radii of 60: 0.8 * 0.8 + 0.8 * 0.8 = 1.28, which is
    // more than 1. The point is still inside the hole's bounding rectangle and the button, so it
    // tells an ellipse from a rectangle.
    EXPECT_EQ(es.RaycastAllNames({452, 1048}), (Names{"Arrow", "Shade", "btn_Target"}));  // outside the ellipse
    EXPECT_EQ(es.RaycastAllNames({100, 100}), (Names{"Shade"}));

    nlohmann::json bad = nlohmann::json::parse(R"({"name": "S", "rect": {},
        "components": [{"type": "SoftMask", "holes": [{"target": "", "shape": "Star"}]}]})");
    EXPECT_THROW(Instantiate(bad), TemplateError);
}

}  // namespace

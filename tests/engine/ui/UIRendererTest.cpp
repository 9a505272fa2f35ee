/*
 * Checks how the UI renderer turns canvases and graphics into a draw list: their order, pixel
 * positions, fading, clipping and reuse between frames. Boxes carry a number in their red channel,
 * which lets a test read the drawing order back from the finished commands. Build fills a list the
 * test owns, straight away, while a step fills the renderer's own frame list, which is where reuse
 * shows. The fixture's screen is 1000 x 2000, so an unmoved box of 100 x 100 covers x 450..550 and
 * y 950..1050.
 */
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IClipper.h"
#include "engine/ui/UIRenderer.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// A coloured box that counts its rebuilds.
class Box : public Graphic {
public:
    int builds = 0;

protected:
    void OnPopulateMesh(UIMesh& mesh) override {
        // Counted before the base class makes the actual quad, so the number stands for real calls
        // to build geometry.
        ++builds;
        Graphic::OnPopulateMesh(mesh);
    }
};

// Clips its children to its own rectangle and cuts one hole.
class TestClipper : public Component, public IClipper {
public:
    void ClipDescendants(ClipState& state, const UIDrawContext& ctx) const override {
        // Narrows the state it is given instead of replacing it, and adds a hole to those already
        // there, so nested clippers combine.
        state.Intersect(ctx.ScreenBounds(*GetRectTransform()));
        state.holes.push_back({DrawHole::Shape::Ellipse, {1, 2, 3, 4}, 0, 0});
    }
    // Clipping dereferences the object's rectangle transform, so the component declares that it
    // needs one.
    static constexpr bool kRequiresRectTransform = true;
};

// Commands are told apart by their red channel.
Color Tag(int n) { return {n / 100.0f, 0, 0, 1}; }
// Adding 0.5 before the cast rounds to the nearest number: a product just under 3 still reads as 3
// and not 2. Tests that set a colour by hand must keep the red value at n / 100 for this to work.
int TagOf(const DrawCommand& cmd) { return static_cast<int>(cmd.vertices[0].color.r * 100.0f + 0.5f); }

class UIRendererTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::SetSize(1000, 2000);
    }
    Canvas* MakeCanvas(const char* name, Transform* parent = nullptr) {
        return GameObject::CreateUI(name, parent)->AddComponent<Canvas>();
    }
    // The position is the offset of the box's centre from its parent's centre, with y up, whereas
    // the draw commands have y down.
    Box* MakeBox(int tag, Transform* parent, Vector2 position = {}, Vector2 size = {100, 100}) {
        auto* go = GameObject::CreateUI("Box" + std::to_string(tag), parent);
        go->GetRectTransform()->SetAnchoredPosition(position);
        go->GetRectTransform()->SetSizeDelta(size);
        auto* box = go->AddComponent<Box>();
        box->SetColor(Tag(tag));
        return box;
    }
    // Builds into a list of its own, so a test can ask for the order after any change without
    // stepping a frame.
    std::vector<int> Order() {
        DrawList list;
        UIRenderer::Instance().Build(list);
        std::vector<int> out;
        for (auto& c : list.Commands()) out.push_back(TagOf(c));
        return out;
    }
};

TEST_F(UIRendererTest, GraphicsDrawInHierarchyOrderInScreenPixels) {
    Canvas* canvas = MakeCanvas("Canvas");
    Box* back = MakeBox(1, canvas->GetTransform(), {-100, 200}, {200, 100});
    MakeBox(2, back->GetTransform());
    MakeBox(3, canvas->GetTransform());
    MakeBox(4, canvas->GetTransform())->GetGameObject()->SetActive(false);
    MakeBox(5, canvas->GetTransform())->SetEnabled(false);
    // Box 2 is a child of box 1 and comes right after it, before the next sibling. An inactive
    // object and a disabled component both leave the list.
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));

    // Box 1: 200 x 100 centred 100 left of and 200 above the screen's centre,
    // corners top-left, top-right, bottom-right, bottom-left, y down.
    Step();
    // The list filled by the step above, not the one Order() built.
    const auto& cmd = UIRenderer::Instance().Frame().Commands().front();
    ASSERT_EQ(cmd.vertices.size(), 4u);
    ASSERT_EQ(cmd.indices.size(), 6u);
    // The centre is at x 500 - 100 = 400 and, with y down, 1000 - 200 = 800. Half of 200 x 100 on
    // each side gives x 300..500 and y 750..850. The vertices start at the bottom left and go by
    // the top left to the top right.
    EXPECT_EQ(cmd.vertices[0].position, (Vector2{300, 850}));  // bottom-left
    EXPECT_EQ(cmd.vertices[1].position, (Vector2{300, 750}));  // top-left
    EXPECT_EQ(cmd.vertices[2].position, (Vector2{500, 750}));  // top-right
    // Texture coordinates run down as the pixels do, so the top left is (0, 0).
    EXPECT_EQ(cmd.vertices[1].uv, (Vector2{0, 0}));
    EXPECT_EQ(cmd.vertices[0].uv, (Vector2{0, 1}));
    EXPECT_FALSE(cmd.clip);
}

TEST_F(UIRendererTest, CanvasesDrawBySortingOrder) {
    // Hierarchy order: A (order 5) with a nested canvas of its own sorting
    // (order 999) and an inline nested canvas; then B (order 0); then a
    // camera canvas C, which draws below every overlay canvas.
    Canvas* a = MakeCanvas("A");
    a->SetSortingOrder(5);
    MakeBox(1, a->GetTransform());
    Canvas* top = MakeCanvas("Top", a->GetTransform());
    top->SetOverrideSorting(true);
    top->SetSortingOrder(999);
    MakeBox(2, top->GetTransform());
    Canvas* inline_ = MakeCanvas("Inline", a->GetTransform());
    inline_->SetSortingOrder(-50);  // ignored without its own sorting
    MakeBox(3, inline_->GetTransform());
    MakeBox(4, a->GetTransform());
    Canvas* b = MakeCanvas("B");
    MakeBox(5, b->GetTransform());
    Canvas* c = MakeCanvas("C");
    c->SetSortingOrder(100);
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    c->SetRenderMode(RenderMode::ScreenSpaceCamera);
    c->SetWorldCamera(camera);
    MakeBox(6, c->GetTransform());
    // C comes first although its order of 100 beats A's 5, because the render mode counts before
    // the sorting order. B (0) and A (5) follow, with box 3 staying in its place inside A. The 999
    // takes box 2 out of A to the very end.
    EXPECT_EQ(Order(), (std::vector<int>{6, 5, 1, 3, 4, 2}));

    b->SetSortingOrder(5);  // a tie keeps hierarchy order
    EXPECT_EQ(Order(), (std::vector<int>{6, 1, 3, 4, 5, 2}));
    inline_->SetEnabled(false);  // a disabled canvas hides what it holds
    EXPECT_EQ(Order(), (std::vector<int>{6, 1, 4, 5, 2}));
    // Switching A off also removes box 2, as its canvas sorts by itself but still lives below A.
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(Order(), (std::vector<int>{6, 5}));
}

TEST_F(UIRendererTest, CanvasGroupAlphaFadesWhatIsDrawn) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* group = canvas->GetGameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    Box* box = MakeBox(1, canvas->GetTransform());
    // Red stays at 0.01, the number 1, while the box gets an alpha of its own.
    box->SetColor({0.01f, 0, 0, 0.8f});
    Canvas* top = MakeCanvas("Top", canvas->GetTransform());
    top->SetOverrideSorting(true);
    MakeBox(2, top->GetTransform());

    DrawList list;
    UIRenderer::Instance().Build(list);
    ASSERT_EQ(list.Commands().size(), 2u);
    // The box's alpha times the group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(list.Commands()[0].vertices[0].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list.Commands()[1].vertices[0].color.a, 0.5f) << "groups above a sorting canvas still fade it";

    group->SetAlpha(0);
    // At alpha 0 the commands are left out altogether, not queued as invisible ones.
    EXPECT_TRUE(Order().empty());
    int visited = 0;
    UIRenderer::Instance().VisitGraphics([&](Graphic&, const UIDrawContext& ctx) {
        ++visited;
        EXPECT_EQ(ctx.alpha, 0.0f);
    });
    EXPECT_EQ(visited, 2) << "raycasters still see invisible graphics";
}

TEST_F(UIRendererTest, WhatCannotShowGivesNoCommandYetIsStillVisited) {
    // Screen 1000 x 2000; boxes of 100 x 100 placed from its centre.
    Canvas* canvas = MakeCanvas("Canvas");
    MakeBox(1, canvas->GetTransform());
    Box* clear = MakeBox(2, canvas->GetTransform());
    clear->SetColor({0.02f, 0, 0, 0});
    MakeBox(3, canvas->GetTransform(), {-600, 0});   // left of the screen
    MakeBox(4, canvas->GetTransform(), {0, 1100});   // above it
    MakeBox(5, canvas->GetTransform(), {490, 990});  // half on it
    // Box 2 has alpha 0. Box 3 covers x -150..-50 and box 4 covers y -150..-50, both off the
    // screen. Box 5 covers x 940..1040 and y -40..60, so a part of it shows and it is kept.
    EXPECT_EQ(Order(), (std::vector<int>{1, 5}));
    int visited = 0;
    UIRenderer::Instance().VisitGraphics([&](Graphic&, const UIDrawContext&) { ++visited; });
    EXPECT_EQ(visited, 5) << "raycasters still see what is not drawn";
}

TEST_F(UIRendererTest, GeometryIsRebuiltOnlyWhenDirtyOrResized) {
    Canvas* canvas = MakeCanvas("Canvas");
    Box* box = MakeBox(1, canvas->GetTransform());
    Step();
    Step();
    // Two frames but one build: the second frame uses the first one's geometry.
    EXPECT_EQ(box->builds, 1);
    box->GetRectTransform()->SetAnchoredPosition({50, 0});  // moving needs no rebuild
    Step();
    EXPECT_EQ(box->builds, 1);
    // The old geometry at its new place: centre 550, less half the width, gives 500.
    EXPECT_EQ(UIRenderer::Instance().Frame().Commands()[0].vertices[1].position.x, 500);
    box->SetColor(Tag(2));
    Step();
    // The colour is stored in the vertices, so changing it needs new geometry.
    EXPECT_EQ(box->builds, 2);
    box->GetRectTransform()->SetSizeDelta({10, 10});
    Step();
    EXPECT_EQ(box->builds, 3);
    Screen::SetSize(800, 1000);  // a stretched box resizes with the screen
    // Both anchors change before a single step, so together they cost one rebuild. The taller
    // screen then stretches the box again, which brings the count from 3 to 5.
    box->GetRectTransform()->SetAnchorMax({1, 1});
    box->GetRectTransform()->SetAnchorMin({0, 0});
    Step();
    Screen::SetSize(800, 1200);
    Step();
    EXPECT_EQ(box->builds, 5);
}

TEST_F(UIRendererTest, ClippersNarrowTheirDescendants) {
    Canvas* canvas = MakeCanvas("Canvas");
    Box* mask = MakeBox(1, canvas->GetTransform(), {0, 0}, {200, 400});
    // Sits on the same object as box 1, which shows that a clipper affects what is below it and
    // not its own object.
    mask->GetGameObject()->AddComponent<TestClipper>();
    Box* inner = MakeBox(2, mask->GetTransform());
    auto* nested = inner->GetGameObject()->AddComponent<TestClipper>();
    inner->GetRectTransform()->SetAnchoredPosition({-80, 0});
    MakeBox(3, inner->GetTransform());
    DrawList list;
    UIRenderer::Instance().Build(list);
    ASSERT_EQ(list.Commands().size(), 3u);
    EXPECT_FALSE(list.Commands()[0].clip) << "a clipper leaves its own graphics alone";
    EXPECT_TRUE(list.Commands()[1].clip);
    // The mask of 200 x 400 around (500, 1000) starts at x 400, y 800. Box 2 has this clip alone,
    // as its own clipper starts with its children.
    EXPECT_EQ(list.Commands()[1].clipRect, (Rect{400, 800, 200, 400}));
    EXPECT_EQ(list.Commands()[1].holes.size(), 1u);
    // Box 3 lies in both: 100 x 100 at x 370..470, cut at the mask's left edge.
    EXPECT_EQ(list.Commands()[2].clipRect, (Rect{400, 950, 70, 100}));
    // One hole from each of the two clippers above box 3.
    EXPECT_EQ(list.Commands()[2].holes.size(), 2u);

    // With the inner clipper off, box 2 at x 50..150 and its child simply lie outside a mask that
    // starts at 400. Switched on again below, it makes the clip itself empty, which is a separate
    // case with the same result.
    nested->SetEnabled(false);
    inner->GetRectTransform()->SetAnchoredPosition({-400, 0});  // wholly outside the mask
    UIRenderer::Instance().Build(list);
    EXPECT_EQ(list.Commands().size(), 1u) << "nothing is queued outside its mask";
    nested->SetEnabled(true);
    UIRenderer::Instance().Build(list);
    EXPECT_EQ(list.Commands().size(), 1u) << "nothing is queued for an empty clip";
}

TEST_F(UIRendererTest, AnUnchangedSceneKeepsItsListAndAMoveRenewsWhatMovedAlone) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeBox(1, canvas->GetTransform(), {-200, 0});
    Box* moving = MakeBox(2, canvas->GetTransform(), {200, 0});
    Step();
    // A reference to the renderer's own list, which later steps update in place. The revision and
    // the stamps are therefore copied now, to have something to compare with.
    const DrawList& frame = UIRenderer::Instance().Frame();
    ASSERT_EQ(frame.Commands().size(), 2u);
    const std::uint64_t revision = frame.Revision();
    const std::uint64_t still = frame.Commands()[0].stamp, moved = frame.Commands()[1].stamp;
    moving->GetRectTransform()->SetAnchoredPosition({200, 0});  // the same value changes nothing
    Step();
    Step();
    EXPECT_EQ(frame.Revision(), revision) << "nothing changed: the list stands";
    moving->GetRectTransform()->SetAnchoredPosition({210, 0});
    Step();
    EXPECT_NE(frame.Revision(), revision);
    EXPECT_EQ(frame.Commands()[0].stamp, still) << "what stayed keeps its commands";
    EXPECT_NE(frame.Commands()[1].stamp, moved);
    // The new centre is 500 + 210 = 710, less half the width: 660.
    EXPECT_EQ(frame.Commands()[1].vertices[0].position.x, 660);
    EXPECT_EQ(moving->builds, 1) << "a move maps the same geometry again";
    // Every other change shows too.
    moving->GetGameObject()->SetActive(false);
    Step();
    EXPECT_EQ(Order(), (std::vector<int>{1}));
    EXPECT_EQ(frame.Commands().size(), 1u);
    moving->GetGameObject()->SetActive(true);
    moving->SetMaterial(UIMaterial::Grey);
    Step();
    ASSERT_EQ(frame.Commands().size(), 2u);
    // The object came back and changed its material in the same frame, and the new command must
    // show both.
    EXPECT_TRUE(frame.Commands()[1].grey);
    canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Step();
    // Box 1 itself was not touched, so this shows that a change in a group above reaches commands
    // that could otherwise be kept.
    EXPECT_FLOAT_EQ(frame.Commands()[0].vertices[0].color.a, 0.5f);
}

TEST_F(UIRendererTest, TheFramesDrawListIsFilledInTheRenderPhase) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeBox(1, canvas->GetTransform());
    int layouts = 0, ready = 0;
    auto layout = Canvas::WillRenderCanvases().Add([&] { ++layouts; });
    auto frame = UIRenderer::Instance().OnFrameReady.Add([&](const DrawList& list) {
        ++ready;
        EXPECT_EQ(list.Commands().size(), 1u);
        // Each frame raises the layout count first and the ready count second, so they are equal
        // here. If the draw came first, the first frame would compare 0 with 1.
        EXPECT_EQ(layouts, ready) << "layout runs before the draw";
    });
    Step();
    Step();
    EXPECT_EQ(ready, 2);
    Canvas::ForceUpdateCanvases();
    // Two frames made two layouts; the forced update runs a third at once, outside a frame.
    EXPECT_EQ(layouts, 3);
    // Both events outlive this test, and the handlers capture its locals by reference, so they
    // have to be removed here.
    Canvas::WillRenderCanvases().Remove(layout);
    UIRenderer::Instance().OnFrameReady.Remove(frame);
}

}  // namespace

/*
 * Checks how a RectTransform derives its rectangle and position from anchors, pivot, anchored
 * position and size delta, and how each of these can be recovered from the others. The fixture
 * makes one 400 x 300 parent and Child adds rectangles beneath it. Since that parent starts at the
 * origin without scale, its local coordinates equal world coordinates until a test moves it.
 */
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// A 400 x 300 parent centred on its pivot: its rectangle is (-200, -150).
class RectTransformTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        parent = GameObject::CreateUI("Parent")->GetRectTransform();
        parent->SetSizeDelta({400, 300});
    }
    // Sets only anchors and pivot; position and size are left for the caller, since their meaning
    // depends on those three.
    RectTransform* Child(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot) {
        auto* r = GameObject::CreateUI("Child", parent)->GetRectTransform();
        r->SetAnchorMin(anchorMin);
        r->SetAnchorMax(anchorMax);
        r->SetPivot(pivot);
        return r;
    }
    RectTransform* parent = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// Size is the parent's size times the anchor span, plus the size delta; the rectangle starts at
// minus size times pivot. The local position is the anchor point picked by the pivot, plus the
// anchored position. For "bottom bar": width 400 - 40 = 360, height 0 + 60, left edge -180, and y
// = -150 + 30 = -120.
TEST_F(RectTransformTest, LayoutFollowsAnchorsPivotAndOffsets) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect rect;
        Vector2 local;
    };
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {0, 0}},
        {"inset by 10", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {0, 0, 380, 280}, {-190, -140}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}, {0, -20, 50, 20}, {-195, 145}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-40, 60}, {-180, 0, 360, 60}, {0, -120}},
        {"right edge", {1, .5f}, {1, .5f}, {1, 1}, {-10, 0}, {80, 40}, {-80, -40, 80, 40}, {190, 0}},
    };
    for (const auto& c : cases) {
        auto* r = Child(c.anchorMin, c.anchorMax, c.pivot);
        r->SetAnchoredPosition(c.position);
        r->SetSizeDelta(c.size);
        EXPECT_EQ(r->GetRect(), c.rect) << c.name;
        ExpectNear(r->LocalPosition(), Vector3(c.local), c.name);
        // The lower offset is the anchored position less the pivot's share of the size delta.
        // "bottom bar" gives (0 + 20, 30 - 0) = (20, 30).
        EXPECT_EQ(r->OffsetMin(), c.position - Vector2::Scale(c.size, c.pivot)) << c.name;

        // The offsets alone rebuild the same placement.
        auto* twin = Child(c.anchorMin, c.anchorMax, c.pivot);
        twin->SetOffsetMin(r->OffsetMin());
        twin->SetOffsetMax(r->OffsetMax());
        // The way back for "bottom bar": offsets (20, 30) and (-20, 90) differ by (-40, 60), the
        // size delta, and the pivot's share of it added to the lower offset gives (0, 30). Setting
        // one offset must leave the other where it was.
        EXPECT_EQ(twin->AnchoredPosition(), c.position) << c.name;
        EXPECT_EQ(twin->SizeDelta(), c.size) << c.name;

        // Setting the local position moves the anchored position back.
        twin->SetLocalPosition({c.local.x + 1, c.local.y + 2, 3});
        // Anchors and size stay put, so the shift of (1, 2) goes wholly into the anchored
        // position, which has no z.
        EXPECT_EQ(twin->AnchoredPosition(), c.position + Vector2(1, 2)) << c.name;
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSize) {
    auto* r = Child({0, 0}, {1, 1}, {.5f, .5f});
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    // The offsets are margins from the parent's edges here: 400 - 10 - 30 = 360 and 300 - 20 - 40
    // = 240. They stay fixed when the parent grows, so the child grows by the same 100.
    EXPECT_EQ(r->GetRect().size(), (Vector2{360, 240}));
    parent->SetSizeDelta({500, 400});
    EXPECT_EQ(r->GetRect().size(), (Vector2{460, 340}));
    EXPECT_EQ(r->OffsetMin(), (Vector2{10, 20}));

    r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_EQ(r->GetRect().width, 100);
    // The size delta is relative to the stretched anchors: a width of 100 in a parent 500 wide
    // needs 100 - 500 = -400.
    EXPECT_EQ(r->SizeDelta().x, -400);
}

TEST_F(RectTransformTest, InsetFromEachParentEdge) {
    struct Case {
        RectTransform::Edge edge;
        const char* name;
    };
    for (auto c : {Case{RectTransform::Edge::Left, "left"}, Case{RectTransform::Edge::Right, "right"},
                   Case{RectTransform::Edge::Top, "top"}, Case{RectTransform::Edge::Bottom, "bottom"}}) {
        // The uneven pivot makes a mix-up of pivot and edge visible, which a centred one could
        // hide.
        auto* r = Child({.5f, .5f}, {.5f, .5f}, {.3f, .7f});
        r->SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        Vector3 corners[4];
        r->GetWorldCorners(corners);
        // Corners run from bottom-left by way of top-left and top-right to bottom-right, so 0 and
        // 2 hold the four extremes.
        float left = corners[0].x, bottom = corners[0].y, right = corners[2].x, top = corners[2].y;
        switch (c.edge) {
            case RectTransform::Edge::Left:
                // The parent's left edge is at -200, and an inset of 10 goes inwards to -190. For
                // the right and top edges inwards means subtracting, giving 200 - 10 = 190 and 150
                // - 10 = 140.
                EXPECT_NEAR(left, -190, 1e-3f) << c.name;
                EXPECT_NEAR(right - left, 50, 1e-3f) << c.name;
                break;
            case RectTransform::Edge::Right:
                EXPECT_NEAR(right, 190, 1e-3f) << c.name;
                EXPECT_NEAR(right - left, 50, 1e-3f) << c.name;
                break;
            case RectTransform::Edge::Top:
                EXPECT_NEAR(top, 140, 1e-3f) << c.name;
                EXPECT_NEAR(top - bottom, 50, 1e-3f) << c.name;
                break;
            case RectTransform::Edge::Bottom:
                EXPECT_NEAR(bottom, -140, 1e-3f) << c.name;
                EXPECT_NEAR(top - bottom, 50, 1e-3f) << c.name;
                break;
        }
    }
}

TEST_F(RectTransformTest, WorldCornersAndPointsGoThroughTheParents) {
    parent->SetLocalPosition({1000, 500, 0});
    parent->SetLocalScale({2, 2, 1});
    auto* r = Child({0, 0}, {0, 0}, {0, 0});
    r->SetSizeDelta({10, 20});
    Vector3 corners[4];
    r->GetWorldCorners(corners);
    // Bottom-left at the parent's lower-left corner: 1000 - 2 * 200.
    ExpectNear(corners[0], {600, 200, 0}, "bottom-left");
    ExpectNear(corners[1], {600, 240, 0}, "top-left");
    // The 10 x 20 rectangle is doubled by the parent's scale, so the far corner is (600 + 20, 200
    // + 40).
    ExpectNear(corners[2], {620, 240, 0}, "top-right");
    ExpectNear(corners[3], {620, 200, 0}, "bottom-right");

    r->SetLocalEulerAngles({0, 0, 90});
    Vector3 p{3, 4, 0};
    ExpectNear(r->InverseTransformPoint(r->TransformPoint(p)), p, "round trip");
    // Subtracting the transformed origin leaves only direction and length: the x axis points up
    // after the turn and is doubled by the parent.
    ExpectNear(r->TransformPoint({1, 0, 0}) - r->TransformPoint({0, 0, 0}), {0, 2, 0}, "turned a quarter");
    EXPECT_NEAR(r->EulerAngles().z, 90, 1e-3f);
}

}  // namespace

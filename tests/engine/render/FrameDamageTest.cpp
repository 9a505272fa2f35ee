/*
 * Checks that the rectangles FrameDamage reports between two draw lists cover what changed, spare
 * what did not, and are enough to bring a kept frame up to date. Some tests pass lists straight to
 * Update; others Present them to a HeadlessRenderer that lives across frames and compare its
 * picture, with no difference allowed, to one drawn without such shortcuts. FrameDamage remembers
 * the frame of the last Update, so the first call only sets the baseline and the order of calls
 * matters.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/Rasterizer.h"
#include "support/ScreenshotCheck.h"

using namespace engine;

namespace {

// The coordinates written out in the cases below assume this size.
constexpr int kW = 200, kH = 120;

DrawCommand& Quad(DrawList& list, Rect r, Color color, TexturePtr texture = nullptr) {
    // Corners run round the rectangle from its minimum corner. Rect holds position and size while
    // PixelRect holds two edges, so {120, 20, 40, 40} here becomes {120, 20, 160, 60} as damage.
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    return list.AddQuad(corners, {0, 0}, {1, 1}, color, std::move(texture));
}

TexturePtr Picture() {
    auto t = std::make_shared<Texture>(4, 4);
    // Red steps by 16 from 0 to 240, so no two texels are alike, and full alpha keeps the picture
    // opaque.
    for (int i = 0; i < 16; ++i) t->MutablePixels()[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i * 16), 90, 200, 255};
    return t;
}

// A small screen: a background, a panel, a picture and a translucent badge.
DrawList Screen(const TexturePtr& picture) {
    // The order is relied on: tests reach the panel as Commands()[1] and the badge as
    // Commands()[3], so a quad added before them shifts those indices.
    DrawList list;
    Quad(list, {0, 0, kW, kH}, Color(0.1f, 0.2f, 0.4f, 1));
    Quad(list, {10, 10, 80, 50}, Color(0.9f, 0.9f, 0.8f, 1));
    Quad(list, {120, 20, 40, 40}, Color::White(), picture);
    Quad(list, {30, 70, 30, 30}, Color(1, 0.5f, 0, 0.6f));
    return list;
}

// True only when a single rectangle holds r whole; two that cover it between them do not count.
bool Contains(const std::vector<PixelRect>& rects, const PixelRect& r) {
    for (const PixelRect& d : rects) {
        if (d.x0 <= r.x0 && d.y0 <= r.y0 && d.x1 >= r.x1 && d.y1 >= r.y1) return true;
    }
    return false;
}

// A shared part is enough here, so sparing a place means no rectangle reaches into it at all.
bool Touches(const std::vector<PixelRect>& rects, const PixelRect& r) {
    for (const PixelRect& d : rects) {
        if (d.Overlaps(r)) return true;
    }
    return false;
}

}  // namespace

TEST(FrameDamageTest, FirstFrameAndNewSizesAreWholeUnchangedFramesAreNothing) {
    const TexturePtr picture = Picture();
    FrameDamage damage;
    EXPECT_EQ(damage.Update(Screen(picture), kW, kH), (std::vector<PixelRect>{{0, 0, kW, kH}}));
    EXPECT_TRUE(damage.Update(Screen(picture), kW, kH).empty());
    // One more row is a new size, and the whole frame is due, not just the added row.
    EXPECT_EQ(damage.Update(Screen(picture), kW, kH + 1), (std::vector<PixelRect>{{0, 0, kW, kH + 1}}));
    // Reset drops the baseline: list and size equal those of the Update before, yet everything is
    // due again.
    damage.Reset();
    EXPECT_EQ(damage.Update(Screen(picture), kW, kH + 1), (std::vector<PixelRect>{{0, 0, kW, kH + 1}}));
    // The same bytes again, though a copy of the list.
    DrawList copy = Screen(picture);
    EXPECT_TRUE(damage.Update(copy, kW, kH + 1).empty());
}

TEST(FrameDamageTest, OnlyWhatChangedIsDamaged) {
    const TexturePtr picture = Picture();
    // Both are places on the unchanged screen. A badge that moves must damage where it was as well
    // as where it lands: x 30 to 60 plus 100 gives {130, 70, 160, 100}.
    const PixelRect panel = Rasterizer::Bounds(Screen(picture).Commands()[1], kW, kH);
    const PixelRect badge = Rasterizer::Bounds(Screen(picture).Commands()[3], kW, kH);
    struct Case {
        const char* name;
        std::function<void(DrawList&)> change;
        std::vector<PixelRect> damaged;  // each inside the damage
        std::vector<PixelRect> spared;   // none touched by it
    };
    const Case cases[] = {
        {"the badge moves", [](DrawList& l) { for (auto& v : l.Commands()[3].vertices) v.position.x += 100; },
         {badge, {130, 70, 160, 100}}, {panel}},
        {"the panel's colour", [](DrawList& l) { for (auto& v : l.Commands()[1].vertices) v.color.g = 0.5f; }, {panel}, {badge}},
        {"a toast comes in between", [](DrawList& l) {
             // Inserting at index 2 pushes the picture and the badge one place back. Only the
             // toast's own area should be damaged, so comparing commands index by index would
             // report too much.
             DrawList toast;
             Quad(toast, {140, 90, 50, 20}, Color(0, 0, 0, 0.7f));
             l.Commands().insert(l.Commands().begin() + 2, toast.Commands()[0]);
         },
         {{140, 90, 190, 110}}, {panel, badge}},
        {"the panel goes", [](DrawList& l) { l.Commands().erase(l.Commands().begin() + 1); }, {panel}, {badge}},
        {"the picture's pixels change", [&](DrawList&) { picture->SetPixel(0, 0, {1, 2, 3, 255}); }, {{120, 20, 160, 60}}, {panel, badge}},
        {"a clip appears", [](DrawList& l) {
             // The clip leaves 10 x 10 pixels of a 30 x 30 badge, and the rest loses its colour,
             // so the whole old badge is damaged.
             l.Commands()[3].clip = true;
             l.Commands()[3].clipRect = {30, 70, 10, 10};
         },
         {badge}, {panel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case, so the change is measured against the plain screen and not
        // against the previous case.
        FrameDamage damage;
        damage.Update(Screen(picture), kW, kH);
        DrawList next = Screen(picture);
        // In the picture case this leaves the list alone and edits the texture both lists share.
        // The commands are then equal, and the damage has to come from noticing that the texels
        // changed.
        c.change(next);
        const auto& rects = damage.Update(next, kW, kH);
        ASSERT_FALSE(rects.empty());
        EXPECT_LE(rects.size(), FrameDamage::MaxRects);
        for (const PixelRect& r : c.damaged) EXPECT_TRUE(Contains(rects, r)) << r.x0 << "," << r.y0;
        for (const PixelRect& r : c.spared) EXPECT_FALSE(Touches(rects, r)) << r.x0 << "," << r.y0;
    }
}

TEST(FrameDamageTest, RedrawingTheDamageGivesTheWholeRedrawsPixels) {
    // Frames of many small moving things: drawn by damage alone they must
    // stay the picture a full redraw gives, frame after frame.
    const TexturePtr picture = Picture();
    // Lives through all 40 frames, so a pixel missed in one frame stays wrong and shows up in a
    // later comparison.
    HeadlessRenderer kept(kW, kH);
    for (int frame = 0; frame < 40; ++frame) {
        DrawList list = Screen(picture);
        for (int i = 0; i < 9; ++i) {
            if ((frame + i) % 4 == 0) continue;  // some come and go
            // Runs from -20.5 to 218.5, so quads slide in and out over both sides, and the
            // fraction puts edges off the pixel grid. For i = 1 in frame 0 it is 37 - 20.5 = 16.5.
            float x = static_cast<float>((i * 37 + frame * (i + 1) * 3) % (kW + 40)) - 20.5f;
            float y = static_cast<float>((i * 23 + frame * 2) % (kH + 20)) - 10.25f;
            Quad(list, {x, y, 12.5f + i, 9.75f}, Color(0.1f * i, 0.9f, 0.3f, 0.35f + 0.07f * i), i % 2 ? picture : nullptr);
        }
        // Edits the texture in frames 3, 10, 17 and so on. The odd-numbered quads use it as well
        // as the screen, so each place showing it must be redrawn.
        if (frame % 7 == 3) picture->SetPixel(frame % 4, 1, {static_cast<std::uint8_t>(frame * 5), 0, 0, 255});
        kept.Present(list);
        HeadlessRenderer fresh(kW, kH);
        fresh.Present(list);
        ASSERT_TRUE(qmtest::SameImage(*kept.FrameTexture(), *fresh.FrameTexture(), 0, "damage-frame-" + std::to_string(frame)));
    }
}

TEST(FrameDamageTest, AChangeUnderAPictureThatHidesItDamagesNothing) {
    // A screen fading in under a loading picture that covers it: nothing
    // shows until the picture goes. Over it, or beside it, a change shows.
    auto opaque = std::make_shared<Texture>(8, 8, Color32{40, 160, 90, 255});
    auto screen = [&](float fade, Rect badge, bool coverFirst) {
        DrawList list;
        if (coverFirst) Quad(list, {0, 0, kW, kH}, Color::White(), opaque);
        // Reaches 4 pixels past every edge. Picture() makes a new texture on each call, so this
        // quad differs between two lists by its texture as well as its colour.
        Quad(list, {-4, -4, kW + 8, kH + 8}, Color(fade, fade, fade, 1), Picture());
        if (!coverFirst) Quad(list, {0, 0, kW, kH}, Color::White(), opaque);
        Quad(list, badge, Color(1, 0.5f, 0, 0.6f));
        return list;
    };
    struct Case {
        const char* name;
        bool coverFirst;
        Rect before, after;
        // Whether the second Update must report anything at all.
        bool damaged;
    };
    const Case cases[] = {
        {"fading under the picture", false, {30, 70, 30, 30}, {30, 70, 30, 30}, false},
        {"fading over the picture", true, {30, 70, 30, 30}, {30, 70, 30, 30}, true},
        {"fading under, a badge moving over", false, {30, 70, 30, 30}, {34, 70, 30, 30}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameDamage damage;
        damage.Update(screen(0.2f, c.before, c.coverFirst), kW, kH);
        const auto& rects = damage.Update(screen(0.6f, c.after, c.coverFirst), kW, kH);
        EXPECT_EQ(!rects.empty(), c.damaged);
        if (!c.coverFirst && c.damaged) {
            // An area the fading quad fills but the badge never enters: the badge stays within x
            // 30 to 64 and y 70 to 100. Damage here would mean the hidden fade leaked into the
            // result.
            EXPECT_FALSE(Touches(rects, {100, 0, 200, 60})) << "only the badge's place";
        }
        // Reporting no damage is right only if the kept pixels still match, so the same two
        // screens are also drawn.
        HeadlessRenderer kept(kW, kH);
        kept.Present(screen(0.2f, c.before, c.coverFirst));
        kept.Present(screen(0.6f, c.after, c.coverFirst));
        HeadlessRenderer fresh(kW, kH);
        fresh.Present(screen(0.6f, c.after, c.coverFirst));
        EXPECT_TRUE(qmtest::SameImage(*kept.FrameTexture(), *fresh.FrameTexture(), 0, c.name));
    }
}

TEST(FrameDamageTest, FramesDrawnOnlyWhenLookedAtGiveEveryFramesPixels) {
    // Drawn on demand, frames nobody reads are only kept as lists; the
    // picture read at any frame is the one drawing every frame gives.
    const TexturePtr picture = Picture();
    HeadlessRenderer every(kW, kH);
    HeadlessRenderer onDemand(kW, kH);
    onDemand.SetDrawOnDemand(true);
    for (int frame = 0; frame < 30; ++frame) {
        DrawList list = Screen(picture);
        for (int i = 0; i < 5; ++i) {
            float x = static_cast<float>((i * 41 + frame * (i + 2) * 5) % (kW + 30)) - 15.5f;
            Quad(list, {x, 8.25f + 9 * i, 14.5f, 7.75f}, Color(0.2f * i, 0.5f, 0.8f, 0.4f + 0.1f * i), i % 2 ? picture : nullptr);
        }
        // Of the frames edited (2, 7, 12, 17, 22 and 27), 2, 17 and 22 are not read, so those
        // changes must survive until a later read.
        if (frame % 5 == 2) picture->SetPixel(frame % 3, 2, {0, static_cast<std::uint8_t>(frame * 7), 0, 255});
        every.Present(list);
        onDemand.Present(list);
        // Reads come both after runs of unread frames, such as 0 to 2, and in consecutive frames,
        // 11 to 13.
        if (frame % 4 == 3 || frame == 12 || frame == 13) {
            ASSERT_TRUE(qmtest::SameImage(*onDemand.FrameTexture(), *every.FrameTexture(), 0, "on-demand-" + std::to_string(frame)));
        }
    }
    // Asked again without a new frame, the picture stands.
    const Texture shown = *onDemand.FrameTexture();
    EXPECT_TRUE(qmtest::SameImage(*onDemand.FrameTexture(), shown, 0, "on-demand-again"));
}

TEST(FrameDamageTest, AFrameWrittenByAnyoneElseIsDrawnWhole) {
    const TexturePtr picture = Picture();
    HeadlessRenderer renderer(kW, kH);
    renderer.Present(Screen(picture));
    renderer.Present(Screen(picture));
    EXPECT_FALSE(renderer.FrameChanged());
    // Written straight into the renderer's own frame. The next list equals the last, so comparing
    // lists alone would find no damage and leave this pixel standing.
    renderer.FrameTexture()->SetPixel(5, 5, {255, 0, 255, 255});
    renderer.Present(Screen(picture));
    EXPECT_TRUE(renderer.FrameChanged());
    HeadlessRenderer fresh(kW, kH);
    fresh.Present(Screen(picture));
    EXPECT_TRUE(qmtest::SameImage(*renderer.FrameTexture(), *fresh.FrameTexture(), 0, "overwritten"));
}

TEST(FrameDamageTest, AFrameIsLeftUnclearedOnlyUnderAPictureThatHidesIt) {
    // Drawn over a stale frame, each screen must come out as on a cleared
    // one: only where the first picture hides everything under it may the
    // clearing be left out.
    auto opaque = std::make_shared<Texture>(8, 8, Color32{40, 160, 90, 255});
    auto holed = std::make_shared<Texture>(*opaque);
    // A single texel with alpha 120 is enough to let the old frame through.
    holed->SetPixel(5, 2, {200, 10, 10, 120});
    struct Case {
        const char* name;
        TexturePtr picture;
        Rect rect;
        Color color;
    };
    // Only the first and last cases hide everything. In the third the picture ends at y = 119.2,
    // short of the last row's centre at 119.5, so that row would keep the stale colour if it were
    // not cleared.
    const Case cases[] = {
        {"opaque picture over the screen", opaque, {0, 0, kW, kH}, Color::White()},
        {"one translucent texel", holed, {0, 0, kW, kH}, Color::White()},
        {"a pixel short of the edge", opaque, {0, 0, kW, kH - 0.8f}, Color::White()},
        {"tinted translucent", opaque, {0, 0, kW, kH}, Color(1, 1, 1, 0.5f)},
        {"translucent fill", nullptr, {-5, -5, kW + 10, kH + 10}, Color(0.2f, 0.4f, 0.6f, 0.7f)},
        {"opaque fill", nullptr, {-5, -5, kW + 10, kH + 10}, Color(0.2f, 0.4f, 0.6f, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList stale;
        Quad(stale, {0, 0, kW, kH}, Color(1, 0, 1, 1));
        DrawList screen;
        Quad(screen, c.rect, c.color, c.picture);
        Quad(screen, {20, 20, 30, 30}, Color(0, 0, 0, 0.5f));
        HeadlessRenderer kept(kW, kH);
        kept.Present(stale);
        // Has the next Present draw the whole frame while the magenta pixels are still in it.
        kept.Invalidate();
        kept.Present(screen);
        HeadlessRenderer fresh(kW, kH);
        fresh.Present(screen);
        EXPECT_TRUE(qmtest::SameImage(*kept.FrameTexture(), *fresh.FrameTexture(), 0, c.name));
    }
}

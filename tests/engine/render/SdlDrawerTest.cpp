/*
 * Compares SdlDrawer, drawing through SDL's software renderer into a memory surface, with
 * HeadlessRenderer given the same draw list. Sample supplies a list that mixes blending, clipping,
 * textures and holes. Two frames go through one drawer, and each is copied from the surface into a
 * Texture for a comparison that tolerates small differences.
 */
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/SdlDrawer.h"
#include "support/ScreenshotCheck.h"

using namespace engine;

namespace {

constexpr int kW = 120, kH = 90;

// Returns the command just added so that callers can set its flags. Sample finishes with each
// reference before adding the next quad, so it does not depend on references surviving the growth
// of the list.
DrawCommand& Quad(DrawList& list, Rect r, Color color, TexturePtr texture = nullptr) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    return list.AddQuad(corners, {0, 0}, {1, 1}, color, std::move(texture));
}

// What a screen draws: fills, a tinted picture, glyph coverage, a clip, an
// additive glow, a grey button and a dimming layer with a hole.
DrawList Sample() {
    auto picture = std::make_shared<Texture>(16, 16);
    auto glyph = std::make_shared<Texture>(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            picture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 128, 255});
            // A cross made of columns 6 to 10 and rows 4 to 6. Its colour is black throughout, so
            // drawing it as an ordinary picture instead of as coverage would lose the red tint.
            glyph->SetPixel(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::abs(x - 8) < 3 || std::abs(y - 5) < 2 ? 255 : 0)});
        }
    }
    DrawList list;
    Quad(list, {0, 0, kW, kH}, Color(0.1f, 0.2f, 0.45f, 1));
    Quad(list, {8, 8, 64, 48}, Color(1, 0.9f, 0.8f, 1), picture);
    Quad(list, {80, 10, 32, 32}, Color(0.9f, 0.2f, 0.1f, 1), glyph).alphaTexture = true;
    DrawCommand& clipped = Quad(list, {60, 50, 50, 30}, Color(0.2f, 0.8f, 0.3f, 0.7f));
    clipped.clip = true;
    // Trims the quad, which spans (60, 50) to (110, 80), to the area from (70, 55) to (100, 75).
    clipped.clipRect = {70, 55, 30, 20};
    Quad(list, {20, 40, 40, 40}, Color(0.5f, 0.4f, 0.1f, 0.8f)).blend = BlendMode::Additive;
    Quad(list, {4, 62, 30, 20}, Color(0.2f, 0.6f, 1, 1), picture).grey = true;
    DrawCommand& dim = Quad(list, {0, 0, kW, kH}, Color(0, 0, 0, 0.5f));
    dim.holes.push_back({DrawHole::Shape::Ellipse, {30, 20, 40, 30}, 0, 4});
    return list;
}

}  // namespace

TEST(SdlDrawerTest, SdlsSoftwareRendererDrawsNearlyTheRasterisersPixels) {
    // RGBA32 means the byte order R, G, B, A on any machine, which the memcpy into Color32 below
    // relies on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    HeadlessRenderer headless(kW, kH);
    headless.Present(Sample());
    {
        // Lives in its own scope so that it is gone before the renderer it draws with is
        // destroyed.
        SdlDrawer drawer(renderer);
        for (int frame = 0; frame < 2; ++frame) {  // the second from what the first uploaded
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            drawer.Draw(Sample(), kW, kH, {0, 0, kW, kH});
            // SDL may batch draw calls; without the flush the surface could still lack some of
            // them when it is read.
            SDL_RenderFlush(renderer);
            Texture shown(kW, kH);
            SDL_LockSurface(surface);
            for (int y = 0; y < kH; ++y) {
                // Copied row by row because the surface's pitch may be larger than the kW * 4 =
                // 480 bytes of pixels in a row.
                std::memcpy(shown.MutablePixels().data() + static_cast<std::size_t>(y) * kW,
                            static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch, kW * 4);
            }
            SDL_UnlockSurface(surface);
            // Only the colours are to be compared, so the alpha left in the surface is
            // overwritten.
            for (Color32& c : shown.MutablePixels()) c.a = 255;
            // Edges fall by other rules and SDL's grey is not ours: a few
            // pixels may differ, the picture may not.
            EXPECT_TRUE(qmtest::NearlySameImage(shown, *headless.FrameTexture(), 10, 0.04, "sdl-drawer")) << "frame " << frame;
        }
        EXPECT_GE(drawer.TextureCount(), 3u) << "pictures stay uploaded";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

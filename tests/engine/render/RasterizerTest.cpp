#include <cmath>
#include <limits>

#include "engine/render/Rasterizer.h"
#include "support/ScreenshotCheck.h"

using namespace engine;

namespace {

constexpr Color32 kBlack{0, 0, 0, 255};

std::uint8_t Q(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

DrawCommand& Quad(DrawList& list, Rect r, Color color, TexturePtr texture = nullptr) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    return list.AddQuad(corners, {0, 0}, {1, 1}, color, std::move(texture));
}

Texture Draw(const DrawList& list, int w, int h, Color32 background = kBlack) {
    Texture target(w, h, background);
    Rasterizer::Draw(list, target);
    return target;
}

// The pixels a rectangle covers by the centre rule: [ceil(a - 0.5), ceil(b - 0.5)).
Texture FilledRect(int w, int h, Color32 background, int x0, int y0, int x1, int y1, Color32 fill) {
    Texture t(w, h, background);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) t.SetPixel(x, y, fill);
    return t;
}

}  // namespace

TEST(RasterizerTest, SolidQuadCoversExactlyItsPixels) {
    struct Case {
        Rect rect;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {{2, 3, 5, 6}, 2, 3, 7, 9},              // on pixel edges
        {{2.5f, 3.5f, 4, 5}, 2, 3, 6, 8},        // on pixel centres: left and top drawn, right and bottom not
        {{2.3f, 3.7f, 4.1f, 2.6f}, 2, 4, 6, 6},  // anywhere between
        {{-5, -5, 8, 7}, 0, 0, 3, 2},            // reaching off the target
        {{4.6f, 4.6f, 0.3f, 0.3f}, 0, 0, 0, 0},  // around no centre at all
    };
    for (const Case& c : cases) {
        DrawList list;
        Quad(list, c.rect, Color(1, 0, 0, 1));
        Texture expected = FilledRect(12, 10, kBlack, c.x0, c.y0, c.x1, c.y1, {255, 0, 0, 255});
        EXPECT_TRUE(qmtest::SameImage(Draw(list, 12, 10), expected)) << c.rect.x << ", " << c.rect.y;
    }
}

TEST(RasterizerTest, TrianglesSharingAnEdgeDrawEachPixelOnce) {
    // Half-alpha white over black: a pixel drawn twice would read 191, a gap 0.
    struct Case {
        const char* name;
        Vector2 corners[4];
        std::vector<std::uint32_t> indices;
    };
    const Case cases[] = {
        {"axis quad", {{1, 1}, {9, 1}, {9, 7}, {1, 7}}, {0, 1, 2, 0, 2, 3}},
        {"diagonal through centres", {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {0, 1, 2, 0, 2, 3}},
        {"anti-diagonal through centres", {{2, 2}, {10, 2}, {10, 10}, {2, 10}}, {0, 1, 3, 1, 2, 3}},
        {"other diagonal, other winding", {{1, 1}, {9, 1}, {9, 7}, {1, 7}}, {0, 3, 1, 1, 3, 2}},
        {"rotated quad", {{5.2f, 0.3f}, {11.1f, 5.4f}, {6.3f, 11.6f}, {0.4f, 6.1f}}, {0, 1, 2, 0, 2, 3}},
        {"sliver", {{0.1f, 2.0f}, {11.9f, 2.2f}, {11.9f, 9.3f}, {0.1f, 2.1f}}, {0, 1, 2, 0, 2, 3}},
    };
    for (const Case& c : cases) {
        DrawCommand cmd;
        for (const Vector2& p : c.corners) cmd.vertices.push_back({p, {0, 0}, Color(1, 1, 1, 0.5f)});
        cmd.indices = c.indices;
        DrawList both;
        both.Add(cmd);
        Texture drawn = Draw(both, 12, 12);

        // Each triangle alone, opaque, marks the pixels it owns.
        Texture owners(12, 12, {0, 0, 0, 255});
        for (int t = 0; t < 2; ++t) {
            DrawCommand one = cmd;
            one.indices.assign(c.indices.begin() + t * 3, c.indices.begin() + t * 3 + 3);
            for (auto& v : one.vertices) v.color = t == 0 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
            one.blend = BlendMode::Additive;
            Texture alone(12, 12, {0, 0, 0, 255});
            Rasterizer::Draw(one, alone);
            for (int i = 0; i < 144; ++i) {
                Color32& o = owners.MutablePixels()[i];
                const Color32& a = alone.Pixels()[i];
                o.r = std::max(o.r, a.r);
                o.b = std::max(o.b, a.b);
            }
        }
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                Color32 o = owners.GetPixel(x, y);
                ASSERT_FALSE(o.r && o.b) << c.name << ": both triangles drew (" << x << ", " << y << ")";
                Color32 d = drawn.GetPixel(x, y);
                std::uint8_t want = (o.r || o.b) ? 128 : 0;
                ASSERT_EQ(d, (Color32{want, want, want, 255})) << c.name << " at (" << x << ", " << y << ")";
                // Pixels well inside the quad belong to one of the two.
                Vector2 p{x + 0.5f, y + 0.5f};
                bool inside = true;
                for (int i = 0; i < 4; ++i) {
                    Vector2 a = c.corners[i], b = c.corners[(i + 1) % 4];
                    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                    float len = Vector2::Distance(a, b);
                    inside = inside && cross / len > 0.01f;
                }
                if (inside) {
                    ASSERT_TRUE(o.r || o.b) << c.name << ": gap at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST(RasterizerTest, ClipRectKeepsThePixelsWhoseCentresItHolds) {
    DrawList list;
    auto& cmd = Quad(list, {0, 0, 12, 10}, Color(0, 1, 0, 1));
    cmd.clip = true;
    cmd.clipRect = {3, 2.5f, 4.4f, 5};  // x [3, 7.4) -> 3..6, y [2.5, 7.5) -> 2..6
    EXPECT_TRUE(qmtest::SameImage(Draw(list, 12, 10), FilledRect(12, 10, kBlack, 3, 2, 7, 7, {0, 255, 0, 255})));

    cmd.clipRect = {20, 20, 5, 5};  // off the target
    EXPECT_TRUE(qmtest::SameImage(Draw(list, 12, 10), Texture(12, 10, kBlack)));
}

TEST(RasterizerTest, VertexColoursInterpolateAcrossTheTriangle) {
    DrawCommand cmd;
    cmd.vertices = {{{0, 0}, {}, Color(0, 0, 0, 1)}, {{4, 0}, {}, Color(1, 1, 1, 1)}, {{4, 1}, {}, Color(1, 1, 1, 1)},
                    {{0, 1}, {}, Color(0, 0, 0, 1)}};
    cmd.indices = {0, 1, 2, 0, 2, 3};
    DrawList list;
    list.Add(cmd);
    Texture out = Draw(list, 4, 1);
    // Centres at 1/8, 3/8, 5/8, 7/8 of the way.
    const std::uint8_t want[4] = {Q(0.125f), Q(0.375f), Q(0.625f), Q(0.875f)};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.GetPixel(x, 0), (Color32{want[x], want[x], want[x], 255})) << x;
}

TEST(RasterizerTest, TextureIsSampledAndTintedByTheVertexColour) {
    auto tex = std::make_shared<Texture>(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(100 * y), 200, 255});

    // Texel for pixel at one to one.
    DrawList list;
    Quad(list, {2, 1, 4, 3}, Color::White(), tex);
    Texture out = Draw(list, 8, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(out.GetPixel(2 + x, 1 + y), tex->GetPixel(x, y)) << x << ", " << y;
    EXPECT_EQ(out.GetPixel(1, 1), kBlack);

    // Scaled up twice, the pixels between two texel centres mix them; the
    // colour multiplies.
    DrawList scaled;
    Quad(scaled, {0, 0, 8, 6}, Color(1, 0.5f, 1, 1), tex);
    Texture big = Draw(scaled, 8, 6);
    // Pixel 2's centre (2.5 of 8) samples texel x = 0.75: a quarter of texel 0, three of texel 1.
    EXPECT_EQ(big.GetPixel(2, 0).r, Q((0.25f * 0 + 0.75f * 60) / 255.0f));
    EXPECT_EQ(big.GetPixel(0, 0).r, 0);  // clamped at the edge
    EXPECT_EQ(big.GetPixel(0, 5).g, Q(200 / 255.0f * 0.5f));
}

TEST(RasterizerTest, AlphaBlendingIsStraightOver) {
    // Onto a transparent target the colour stays, not darkened by alpha.
    DrawList list;
    Quad(list, {0, 0, 1, 1}, Color(1, 0, 0, 0.5f));
    Texture out = Draw(list, 1, 1, {0, 0, 0, 0});
    EXPECT_EQ(out.GetPixel(0, 0), (Color32{255, 0, 0, 128}));

    Quad(list, {0, 0, 1, 1}, Color(0, 0, 1, 0.5f));
    out = Draw(list, 1, 1, {0, 0, 0, 0});
    // Alpha 0.5 + da * 0.5, da being the 128 stored by the first; red
    // keeps da * 0.5 of it, blue 0.5.
    const float da = 128 / 255.0f, outA = 0.5f + da * 0.5f;
    EXPECT_EQ(out.GetPixel(0, 0), (Color32{Q(da * 0.5f / outA), 0, Q(0.5f / outA), Q(outA)}));

    // Fully transparent draws change nothing.
    DrawList none;
    Quad(none, {0, 0, 1, 1}, Color(1, 1, 1, 0));
    EXPECT_EQ(Draw(none, 1, 1, {10, 20, 30, 40}).GetPixel(0, 0), (Color32{10, 20, 30, 40}));
}

TEST(RasterizerTest, AdditiveBlendingAddsAndSaturates) {
    DrawList list;
    auto& cmd = Quad(list, {0, 0, 2, 1}, Color(0.5f, 0.5f, 0.5f, 0.5f));
    cmd.blend = BlendMode::Additive;
    Texture target(2, 1, {100, 50, 0, 255});
    target.SetPixel(1, 0, {200, 250, 10, 255});
    Rasterizer::Draw(list, target);
    const std::uint8_t add = static_cast<std::uint8_t>(0.25f * 255);  // 63.75 on top
    EXPECT_EQ(target.GetPixel(0, 0), (Color32{Q((100 + 63.75f) / 255), Q((50 + 63.75f) / 255), Q(63.75f / 255), 255})) << add;
    EXPECT_EQ(target.GetPixel(1, 0), (Color32{255, 255, Q((10 + 63.75f) / 255), 255}));
}

TEST(RasterizerTest, GreyTakesTheLumaOfTheFinalColour) {
    DrawList list;
    auto& cmd = Quad(list, {0, 0, 1, 1}, Color(1, 0, 0, 1));
    cmd.grey = true;
    auto& tinted = Quad(list, {1, 0, 1, 1}, Color(0.5f, 1, 1, 1), std::make_shared<Texture>(1, 1, Color32{255, 0, 255, 255}));
    tinted.grey = true;
    Texture out = Draw(list, 2, 1);
    EXPECT_EQ(out.GetPixel(0, 0), (Color32{Q(0.299f), Q(0.299f), Q(0.299f), 255}));
    const std::uint8_t l = Q(0.299f * 0.5f + 0.114f);  // texel (1, 0, 1) times (0.5, 1, 1)
    EXPECT_EQ(out.GetPixel(1, 0), (Color32{l, l, l, 255}));
}

TEST(RasterizerTest, AlphaTextureIsCoverageForTheVertexColour) {
    auto mask = std::make_shared<Texture>(3, 1);
    mask->SetPixel(0, 0, {0, 0, 255, 255});    // rgb of a mask means nothing
    mask->SetPixel(1, 0, {0, 255, 0, 128});
    mask->SetPixel(2, 0, {255, 255, 255, 0});
    DrawList list;
    auto& cmd = Quad(list, {0, 0, 3, 1}, Color(1, 0.5f, 0, 1), mask);
    cmd.alphaTexture = true;
    Texture out = Draw(list, 3, 1);
    EXPECT_EQ(out.GetPixel(0, 0), (Color32{255, 128, 0, 255}));
    EXPECT_EQ(out.GetPixel(1, 0), (Color32{Q(128 / 255.0f), Q(0.5f * 128 / 255.0f), 0, 255}));
    EXPECT_EQ(out.GetPixel(2, 0), kBlack);
}

TEST(RasterizerTest, HolesCutTheCommandAway) {
    constexpr int W = 20, H = 12;
    auto draw = [&](DrawHole hole) {
        DrawList list;
        Quad(list, {0, 0, W, H}, Color::White()).holes.push_back(hole);
        return Draw(list, W, H);
    };

    // A hard ellipse: black exactly where the centre falls inside.
    DrawHole ellipse;
    ellipse.shape = DrawHole::Shape::Ellipse;
    ellipse.rect = {2, 3, 14, 8};  // centre (9, 7), radii 7 and 4
    Texture out = draw(ellipse);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            float nx = (x + 0.5f - 9) / 7, ny = (y + 0.5f - 7) / 4;
            std::uint8_t want = nx * nx + ny * ny < 1 ? 0 : 255;
            ASSERT_EQ(out.GetPixel(x, y), (Color32{want, want, want, 255})) << x << ", " << y;
        }
    }

    // A feathered rect fades in over `feather` pixels inside its outline and
    // leaves everything outside alone.
    DrawHole soft;
    soft.rect = {4, 2, 12, 8};
    soft.feather = 3;
    out = draw(soft);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float inside = std::min({px - 4, 16 - px, py - 2, 10 - py});
            float coverage = inside <= 0 ? 0 : std::min(inside / 3, 1.0f);
            std::uint8_t want = Q(1 - coverage);
            ASSERT_EQ(out.GetPixel(x, y), (Color32{want, want, want, 255})) << x << ", " << y;
        }
    }

    // A rounded rect spares its corners and cuts its middle.
    DrawHole rounded;
    rounded.shape = DrawHole::Shape::RoundedRect;
    rounded.rect = {4, 2, 12, 8};
    rounded.cornerRadius = 4;
    out = draw(rounded);
    EXPECT_EQ(out.GetPixel(4, 2), (Color32{255, 255, 255, 255}));  // corner, outside the arc
    EXPECT_EQ(out.GetPixel(15, 9), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(out.GetPixel(10, 2), kBlack);                         // straight top edge
    EXPECT_EQ(out.GetPixel(5, 4), kBlack);                          // inside the arc
    EXPECT_EQ(out.GetPixel(3, 5), (Color32{255, 255, 255, 255}));  // outside the rect

    // Two holes multiply.
    DrawList list;
    auto& cmd = Quad(list, {0, 0, 1, 1}, Color::White());
    DrawHole half;
    half.rect = {0, 0, 2, 2};
    half.feather = 2;  // centre 0.5 inside: coverage 0.25
    cmd.holes = {half, half};
    EXPECT_EQ(Draw(list, 1, 1).GetPixel(0, 0).r, Q(0.75f * 0.75f));
}

TEST(RasterizerTest, BadGeometryIsSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    DrawCommand cmd;
    cmd.vertices = {{{0, 0}, {}, Color::White()}, {{nan, 0}, {}, Color::White()}, {{4, 4}, {}, Color::White()},
                    {{0, 4}, {}, Color::White()}, {{1e12f, 0}, {}, Color::White()}};
    cmd.indices = {0, 1, 2, 0, 9, 3, 0, 4, 3, 0, 2};  // NaN, missing vertex, too far, a stray pair
    DrawList list;
    list.Add(cmd);
    EXPECT_TRUE(qmtest::SameImage(Draw(list, 4, 4), Texture(4, 4, kBlack)));

    // Huge but sane triangles still draw what lies on the target.
    DrawCommand big;
    big.vertices = {{{-100000, -100000}, {}, Color::White()}, {{300000, -100000}, {}, Color::White()},
                    {{-100000, 300000}, {}, Color::White()}};
    big.indices = {0, 1, 2};
    DrawList bigList;
    bigList.Add(big);
    EXPECT_TRUE(qmtest::SameImage(Draw(bigList, 4, 4), Texture(4, 4, {255, 255, 255, 255})));
}

TEST(RasterizerTest, PixelsDoNotDependOnHowTheWorkIsSplit) {
    // Wide translucent gradients over a non-uniform opaque picture, textured
    // and not: cut into clip pieces of odd widths, and shared among threads,
    // they must come out the same as drawn whole.
    auto tex = std::make_shared<Texture>(7, 5);
    for (int i = 0; i < 35; ++i) tex->MutablePixels()[i] = {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(255 - i * 5), 90, 200};
    DrawList list;
    DrawCommand gradient;
    gradient.vertices = {{{-3.3f, 1.2f}, {0, 0}, Color(1, 0, 0, 0.2f)}, {{141.7f, 9.6f}, {1, 0}, Color(0, 1, 0, 0.9f)},
                         {{130.2f, 300.5f}, {1, 1}, Color(0, 0, 1, 0.6f)}, {{2.1f, 280.8f}, {0, 1}, Color(1, 1, 1, 0.4f)}};
    gradient.indices = {0, 1, 2, 0, 2, 3};
    list.Add(gradient);
    gradient.texture = tex;
    gradient.blend = BlendMode::Additive;
    list.Add(gradient);

    Texture background(137, 290);
    for (int y = 0; y < 290; ++y)
        for (int x = 0; x < 137; ++x) background.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 77, 255});

    Texture whole = background;
    Rasterizer::Draw(list, whole, 1);

    Texture threaded = background;
    Rasterizer::Draw(list, threaded, 3);
    EXPECT_TRUE(qmtest::SameImage(threaded, whole, 0, "split-threads"));

    Texture pieces = background;
    const float cuts[] = {0, 5, 71, 74, 137};
    for (int i = 0; i + 1 < 5; ++i) {
        DrawList piece = list;
        for (auto& cmd : piece.Commands()) {
            cmd.clip = true;
            cmd.clipRect = {cuts[i], 0, cuts[i + 1] - cuts[i], 290};
        }
        Rasterizer::Draw(piece, pieces, 1);
    }
    EXPECT_TRUE(qmtest::SameImage(pieces, whole, 0, "split-clips"));
}

namespace {

// A picture of flat patches with soft edges: blocks of equal texels, as a
// magnified panel or a glyph has, and blended texels between them.
TexturePtr Patches() {
    auto tex = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            auto a = static_cast<std::uint8_t>(inside ? 255 : (x + y) * 15);
            tex->SetPixel(x, y, {static_cast<std::uint8_t>(inside ? 200 : 40 * (x % 3)), 120, static_cast<std::uint8_t>(30 * y), a});
        }
    }
    return tex;
}

// A background of long runs of one colour broken by odd pixels, translucent
// in places (a render target), so repeated and changing destinations meet.
Texture Runs(int w, int h) {
    Texture t(w, h, {30, 60, 90, 255});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((x * 7 + y * 3) % 23 == 0) t.SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 200, 255});
            if (y > h / 2 && x % 17 == 3) t.SetPixel(x, y, {250, 10, 10, static_cast<std::uint8_t>(40 + x)});
        }
    }
    return t;
}

}  // namespace

TEST(RasterizerTest, FlatCommandsGiveTheSamePixelsDrawnWholeOrOnePixelAtATime) {
    // Drawn one column at a time, no pixel can take a result worked out for
    // its neighbour: the whole draw must match it exactly.
    const TexturePtr patches = Patches();
    struct Case {
        const char* name;
        Color color;
        bool textured, coverage, grey;
        BlendMode blend;
        Vector2 uv1;  // a small uv range: the picture magnified
    };
    const Case cases[] = {
        {"tinted magnified picture", Color(0.9f, 0.7f, 0.4f, 1), true, false, false, BlendMode::Alpha, {0.9f, 0.8f}},
        {"plain magnified picture", Color::White(), true, false, false, BlendMode::Alpha, {0.9f, 0.8f}},
        {"translucent tinted picture", Color(1, 1, 1, 0.6f), true, false, false, BlendMode::Alpha, {1, 1}},
        {"glyph coverage", Color(0.1f, 0.2f, 0.3f, 1), true, true, false, BlendMode::Alpha, {0.7f, 0.9f}},
        {"grey translucent coverage", Color(0.7f, 0.2f, 0.9f, 0.5f), true, true, true, BlendMode::Additive, {1, 1}},
        {"grey additive picture", Color(0.8f, 0.3f, 0.9f, 0.7f), true, false, true, BlendMode::Additive, {0.6f, 0.6f}},
        {"translucent fill", Color(0.2f, 0.9f, 0.5f, 0.45f), false, false, false, BlendMode::Alpha, {1, 1}},
        {"additive fill", Color(0.5f, 0.1f, 0.2f, 0.8f), false, false, false, BlendMode::Additive, {1, 1}},
    };
    constexpr int kW = 150, kH = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        const Vector2 corners[4] = {{-2.3f, 1.6f}, {147.2f, 1.6f}, {147.2f, 38.1f}, {-2.3f, 38.1f}};
        DrawCommand& cmd = list.AddQuad(corners, {0.05f, 0.1f}, c.uv1, c.color, c.textured ? patches : nullptr);
        cmd.alphaTexture = c.coverage;
        cmd.grey = c.grey;
        cmd.blend = c.blend;

        Texture whole = Runs(kW, kH);
        Rasterizer::Draw(list, whole, 1);
        Texture columns = Runs(kW, kH);
        for (int x = 0; x < kW; ++x) {
            DrawList one = list;
            one.Commands()[0].clip = true;
            one.Commands()[0].clipRect = {static_cast<float>(x), 0, 1, kH};
            Rasterizer::Draw(one, columns, 1);
        }
        EXPECT_TRUE(qmtest::SameImage(whole, columns, 0, c.name));
    }
}

TEST(RasterizerTest, DrawingAnAreaTouchesItAloneAndGivesTheWholeDrawsPixels) {
    DrawList list;
    Quad(list, {-4, -4, 140, 60}, Color(0.3f, 0.5f, 0.7f, 1), Patches());
    Quad(list, {10, 5, 90, 30}, Color(1, 0.5f, 0, 0.5f));
    list.Commands().back().blend = BlendMode::Additive;
    Texture whole = Runs(120, 50);
    Rasterizer::Draw(list, whole);
    const PixelRect area{17, 9, 83, 41};
    Texture part = Runs(120, 50);
    const Texture before = part;
    Rasterizer::Draw(list, part, area);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 120; ++x) {
            bool inside = x >= area.x0 && x < area.x1 && y >= area.y0 && y < area.y1;
            ASSERT_EQ(part.GetPixel(x, y), inside ? whole.GetPixel(x, y) : before.GetPixel(x, y)) << x << ", " << y;
        }
    }
}

TEST(RasterizerTest, BoundsHoldEveryPixelACommandDrawsAndNothingOfAnInvisibleOne) {
    struct Case {
        const char* name;
        Rect rect;
        float alpha;
        bool clip;
        Rect clipRect;
        bool empty;
    };
    const Case cases[] = {
        {"inside", {10.3f, 5.6f, 20, 7}, 1, false, {}, false},
        {"reaching off the target", {-30, 35, 60, 40}, 1, false, {}, false},
        {"fully transparent", {10, 10, 20, 20}, 0, false, {}, true},
        {"off the target", {70, 10, 20, 20}, 1, false, {}, true},
        {"outside its clip", {10, 10, 20, 20}, 1, true, {40, 0, 10, 10}, true},
        {"cut by its clip", {10, 10, 20, 20}, 1, true, {15, 0, 10, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        DrawCommand& cmd = Quad(list, c.rect, Color(1, 1, 1, c.alpha));
        cmd.clip = c.clip;
        cmd.clipRect = c.clipRect;
        const PixelRect b = Rasterizer::Bounds(cmd, 64, 48);
        EXPECT_EQ(b.Empty(), c.empty);
        // Drawn with full alpha, nothing lands outside the bounds.
        DrawList opaque = list;
        for (auto& v : opaque.Commands()[0].vertices) v.color.a = 1;
        Texture t = Draw(opaque, 64, 48);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (t.GetPixel(x, y) != kBlack && !c.empty) {
                    EXPECT_TRUE(x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) << x << ", " << y;
                }
            }
        }
    }
}

TEST(RasterizerTest, APictureDrawnOneTexelAPixelIsCopied) {
    auto picture = std::make_shared<Texture>(37, 9);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 37; ++x) {
            auto a = static_cast<std::uint8_t>(x % 5 == 0 ? 128 : (x % 7 == 0 ? 0 : 255));
            picture->SetPixel(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 28), 99, a});
        }
    }
    DrawList list;
    Quad(list, {3, 2, 37, 9}, Color::White(), picture);
    const Color32 back{20, 40, 60, 255};
    Texture t = Draw(list, 45, 14, back);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 37; ++x) {
            const Color32 texel = picture->GetPixel(x, y), got = t.GetPixel(x + 3, y + 2);
            if (texel.a == 255) {
                ASSERT_EQ(got, texel) << x << ", " << y;
            } else if (texel.a == 0) {
                ASSERT_EQ(got, back) << x << ", " << y;
            } else {
                const float a = texel.a / 255.0f;
                const Color32 want{Q(texel.r / 255.0f * a + back.r / 255.0f * (1 - a)), Q(texel.g / 255.0f * a + back.g / 255.0f * (1 - a)),
                                   Q(texel.b / 255.0f * a + back.b / 255.0f * (1 - a)), 255};
                ASSERT_LE(std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b), 3) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(t.GetPixel(2, 2), back);
    EXPECT_EQ(t.GetPixel(40, 10), back);
}

TEST(RasterizerTest, PixelsUnderALaterOpaqueRectangleComeOutAsDrawnOneCommandAtATime) {
    // Drawn one command at a time, every command draws all its pixels; the
    // list drawn at once may skip what a later one paints over.
    auto opaque = std::make_shared<Texture>(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) opaque->SetPixel(x, y, {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(50 * y), 70, 255});
    auto edged = std::make_shared<Texture>(*opaque);  // opaque but for one texel
    edged->SetPixel(5, 4, {9, 9, 9, 100});
    DrawList list;
    Quad(list, {-3, -2, 170, 130}, Color::White(), Patches());
    Quad(list, {5.5f, 4.2f, 90, 70}, Color(0.9f, 0.2f, 0.4f, 0.5f));
    Quad(list, {12.3f, 9.7f, 110, 80}, Color::White(), opaque);                  // a picture drawn larger
    Quad(list, {3.6f, 80.2f, 70, 40}, Color(0.3f, 0.8f, 0.5f, 1), opaque);       // tinted at full alpha
    Quad(list, {100.2f, 60, 60, 60}, Color(0.1f, 0.6f, 0.3f, 1));              // a plain fill
    Quad(list, {2, 70, 80, 55}, Color::White(), edged);                         // not opaque
    Quad(list, {20, 20, 50, 50}, Color(1, 1, 1, 0.5f), opaque);                 // translucent
    DrawCommand& clipped = Quad(list, {30, 40, 120, 70}, Color::White(), opaque);
    clipped.clip = true;
    clipped.clipRect = {50, 0, 40, 200};
    DrawCommand& flipped = Quad(list, {60, 5, 70, 60}, Color::White(), opaque);  // v running up
    for (auto& v : flipped.vertices) v.uv.y = 1 - v.uv.y;
    Quad(list, {0, 0, 160, 128}, Color(1, 1, 1, 0.25f), Patches());

    Texture oneByOne = Runs(160, 128);
    for (const DrawCommand& c : list.Commands()) Rasterizer::Draw(c, oneByOne);
    for (int threads : {1, 3}) {
        Texture atOnce = Runs(160, 128);
        Rasterizer::Draw(list, atOnce, threads);
        EXPECT_TRUE(qmtest::SameImage(atOnce, oneByOne, 0, "covers"));
        // An area that cuts the covering rectangles.
        Texture part = Runs(160, 128);
        Rasterizer::Draw(list, part, PixelRect{37, 23, 131, 101}, threads);
        for (int y = 23; y < 101; ++y)
            for (int x = 37; x < 131; ++x) ASSERT_EQ(part.GetPixel(x, y), oneByOne.GetPixel(x, y)) << x << ", " << y;
    }
}

TEST(RasterizerTest, APictureChangedBetweenDrawsIsDrawnAsItIsNow) {
    // Rows of a magnified picture are shared between rows of pixels: none
    // may outlive a change of its texels.
    auto picture = std::make_shared<Texture>(9, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x) picture->SetPixel(x, y, {static_cast<std::uint8_t>(25 * x), static_cast<std::uint8_t>(30 * y), 90, 255});
    DrawList list;
    Quad(list, {0, 0, 64, 40}, Color::White(), picture);
    Texture first = Draw(list, 64, 40);
    picture->SetPixel(4, 1, {255, 0, 255, 255});
    Texture second = Draw(list, 64, 40);
    DrawList fresh;
    Quad(fresh, {0, 0, 64, 40}, Color::White(), std::make_shared<Texture>(*picture));
    EXPECT_TRUE(qmtest::SameImage(second, Draw(fresh, 64, 40), 0, "changed picture"));
    EXPECT_NE(first.GetPixel(32, 39), second.GetPixel(32, 39));
}

TEST(RasterizerTest, APictureFillingTheTargetDrawnAgainAndAgainFollowsEveryChange) {
    // Pixels kept from one draw to the next must be the ones a fresh draw
    // gives, through changes of the texels and of the geometry.
    auto picture = std::make_shared<Texture>(13, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) picture->SetPixel(x, y, {static_cast<std::uint8_t>(19 * x), static_cast<std::uint8_t>(23 * y), 77, 255});
    DrawList list;
    Quad(list, {-1.5f, 0.3f, 70, 50}, Color::White(), picture);
    Quad(list, {10, 10, 30, 20}, Color(0.2f, 0.4f, 0.9f, 0.5f));
    auto check = [&](const char* what) {
        Texture want = Runs(64, 48);
        for (const DrawCommand& c : list.Commands()) Rasterizer::Draw(c, want);
        for (int i = 0; i < 3; ++i) {
            Texture got = Runs(64, 48);
            Rasterizer::Draw(list, got);
            ASSERT_TRUE(qmtest::SameImage(got, want, 0, what)) << what << ", draw " << i;
        }
    };
    check("first");
    picture->SetPixel(6, 5, {255, 0, 255, 255});
    check("texel changed");
    for (auto& v : list.Commands()[0].vertices) v.position.x += 0.5f;
    check("moved");
    for (auto& v : list.Commands()[0].vertices) v.uv.y = 1 - v.uv.y;
    check("flipped");
}

namespace {

// Frame `f` of a run on a 64 x 48 target: drawn whole, or by two areas one
// after the other (every fourth), against its commands drawn one at a time.
bool SameAsOneByOne(const DrawList& list, int f, int threads, const std::string& what) {
    Texture want = Runs(64, 48);
    for (const DrawCommand& c : list.Commands()) Rasterizer::Draw(c, want);
    Texture got = Runs(64, 48);
    if (f % 4 == 1) {
        Rasterizer::Draw(list, got, PixelRect{0, 0, 64, 20}, threads);
        Rasterizer::Draw(list, got, PixelRect{0, 20, 64, 48}, threads);
    } else {
        Rasterizer::Draw(list, got, threads);
    }
    return qmtest::SameImage(got, want, 0, what);
}

}  // namespace

TEST(RasterizerTest, CommandsKeptUnderChangingOnesFollowEveryChange) {
    // Over a picture hiding the whole target, commands that stay the same
    // while later ones move are kept drawn: every frame must still be what
    // a fresh draw gives, through changes of the kept commands, of the
    // picture and of the list, drawn whole or by areas.
    auto picture = std::make_shared<Texture>(13, 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) picture->SetPixel(x, y, {static_cast<std::uint8_t>(19 * x), static_cast<std::uint8_t>(23 * y), 77, 255});
    const TexturePtr patches = Patches();
    auto frame = [&](int f) {
        DrawList list;
        Quad(list, {-1.5f, -0.5f, 70, 52}, Color::White(), picture);
        Quad(list, {4, 6, 50, 30}, f >= 9 && f < 12 ? Color(0.9f, 0.3f, 0.2f, 0.6f) : Color(0.2f, 0.4f, 0.9f, 0.5f), patches);
        if (f < 14 || f >= 17) Quad(list, {20.5f, 3, 30, 40}, Color(1, 1, 1, 0.8f), patches);
        DrawCommand& glyph = Quad(list, {8, 20, 40, 12}, Color(0.1f, 0.1f, 0.1f, 1), patches);
        glyph.alphaTexture = true;
        // What moves every frame.
        Quad(list, {static_cast<float>(f * 3 % 50), 10.25f + f % 7, 14, 9}, Color(0.8f, 0.9f, 0.1f, 0.7f), f % 2 ? patches : nullptr);
        if (f % 3 == 0) Quad(list, {30, static_cast<float>(f % 40), 20, 6}, Color(0, 0.5f, 0, 1));
        return list;
    };
    for (int f = 0; f < 24; ++f) {
        if (f == 6) picture->SetPixel(6, 5, {255, 0, 255, 255});
        if (f == 19) patches->SetPixel(3, 3, {10, 250, 10, 255});
        ASSERT_TRUE(SameAsOneByOne(frame(f), f, 0, "kept-" + std::to_string(f))) << "frame " << f;
    }
}

TEST(RasterizerTest, WhatCoversAnAreaWhateverWasThere) {
    auto opaque = std::make_shared<Texture>(4, 4, Color32{10, 200, 30, 255});
    auto edged = std::make_shared<Texture>(*opaque);
    edged->SetPixel(1, 1, {9, 9, 9, 100});
    struct Case {
        const char* name;
        Color color;
        TexturePtr texture;
        bool covers;
    } cases[] = {
        {"opaque fill", Color(0.2f, 0.3f, 0.4f, 1), nullptr, true},
        {"translucent fill", Color(0.2f, 0.3f, 0.4f, 0.99f), nullptr, false},
        {"opaque picture", Color::White(), opaque, true},
        {"opaque picture tinted", Color(0.16f, 0.27f, 0.22f, 1), opaque, true},
        {"opaque picture faded", Color(1, 1, 1, 0.5f), opaque, false},
        {"picture with a translucent texel", Color(0.5f, 0.5f, 0.5f, 1), edged, false},
    };
    const Texture target(80, 60);
    for (const Case& c : cases) {
        DrawList list;
        Quad(list, {5, 5, 70, 50}, c.color, c.texture);
        const DrawCommand& cmd = list.Commands().front();
        EXPECT_EQ(Rasterizer::Covers(cmd, PixelRect{10, 10, 70, 50}, 80, 60), c.covers) << c.name;
        EXPECT_EQ(Rasterizer::Covers(cmd, PixelRect{10, 10, 70, 50}, target), c.covers) << c.name << ", on a target";
        EXPECT_FALSE(Rasterizer::Covers(cmd, PixelRect{0, 10, 70, 50}, 80, 60)) << c.name << ", past its edge";
    }
}

TEST(RasterizerTest, AWindowKeptOverAChangingGameFollowsEveryChange) {
    // A tinted opaque window hiding most of the target, with what is drawn
    // over it kept while the game under it moves: every frame must still be
    // what a fresh draw gives, through changes over the window, of its
    // picture and of its place, drawn whole, by areas or by threads.
    auto glass = std::make_shared<Texture>(9, 7, Color32{200, 210, 220, 255});
    glass->SetPixel(4, 3, {90, 120, 250, 255});
    const TexturePtr patches = Patches();
    auto frame = [&](int f) {
        DrawList list;
        Quad(list, {-1, -1, 66, 50}, Color::White(), patches);
        // The game: moves every frame, partly beside the window.
        Quad(list, {static_cast<float>(f * 5 % 60), 4.5f + f % 9, 16, 11}, Color(0.8f, 0.9f, 0.1f, 0.7f), f % 2 ? patches : nullptr);
        const float dx = f >= 19 && f < 22 ? 0.5f : 0.0f;
        Quad(list, {3.25f + dx, 2.5f, 57, 41}, Color(0.16f, 0.27f, 0.22f, 1), glass);
        DrawCommand& text = Quad(list, {8, 6, 30, 9}, f >= 8 && f < 11 ? Color(1, 0.2f, 0.2f, 1) : Color(0.2f, 1, 0.3f, 1), patches);
        text.alphaTexture = true;
        if (f < 16 || f >= 18) Quad(list, {50, 30, 14, 10}, Color(1, 1, 1, 0.6f), patches);  // across the window's edge
        // A toast over the window now and then.
        if (f % 5 == 4) Quad(list, {10, static_cast<float>(f % 30), 20, 6}, Color(0, 0.5f, 0, 1));
        return list;
    };
    for (int f = 0; f < 26; ++f) {
        if (f == 13) glass->SetPixel(2, 2, {10, 10, 10, 255});
        ASSERT_TRUE(SameAsOneByOne(frame(f), f, f % 3 == 0 ? 3 : 1, "window-" + std::to_string(f))) << "frame " << f;
    }
}

TEST(RasterizerTest, KeptRowsGivenBackAfterLongUnreadAreDrawnAgainWhenRead) {
    // The pixels kept under a moving finger are drawn by rows as draws read
    // them, and rows no draw has read for long give their memory back: a
    // later draw of those rows, or of the whole, must still be what a fresh
    // draw gives, through a change of what is kept.
    auto picture = std::make_shared<Texture>(13, 41);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 13; ++x) picture->SetPixel(x, y, {static_cast<std::uint8_t>(19 * x), static_cast<std::uint8_t>(6 * y), 77, 255});
    const TexturePtr patches = Patches();
    auto frame = [&](int f, bool otherKept) {
        DrawList list;
        Quad(list, {-1.5f, -0.5f, 1100, 260}, Color::White(), picture);
        Quad(list, {40, 30, 900, 200}, otherKept ? Color(0.9f, 0.3f, 0.2f, 0.6f) : Color(0.2f, 0.4f, 0.9f, 0.5f), patches);
        Quad(list, {static_cast<float>(f % 900), 4.25f + f % 9, 60, 12}, Color(0.8f, 0.9f, 0.1f, 0.7f), f % 2 ? patches : nullptr);
        return list;
    };
    auto want = [&](const DrawList& list) {
        Texture t = Runs(1024, 256);
        for (const DrawCommand& c : list.Commands()) Rasterizer::Draw(c, t);
        return t;
    };
    Texture got = Runs(1024, 256);
    int f = 0;
    for (; f < 6; ++f) Rasterizer::Draw(frame(f, false), got);
    ASSERT_TRUE(qmtest::SameImage(got, want(frame(f - 1, false)), 0, "kept-rows-whole"));
    // Long only the top rows change: the rest go unread.
    for (; f < 1500; ++f) {
        const DrawList list = frame(f, f >= 700 && f < 720);
        Rasterizer::Draw(list, got, PixelRect{0, 0, 1024, 24});
    }
    const DrawList last = frame(f, false);
    Texture fresh = want(last);
    Rasterizer::Draw(last, got, PixelRect{0, 0, 1024, 24});
    Rasterizer::Draw(last, got, PixelRect{0, 150, 1024, 256});
    Rasterizer::Draw(last, got, PixelRect{0, 24, 1024, 150});
    ASSERT_TRUE(qmtest::SameImage(got, fresh, 0, "kept-rows-areas"));
    Rasterizer::Draw(last, got);
    ASSERT_TRUE(qmtest::SameImage(got, fresh, 0, "kept-rows-again"));
}

TEST(RasterizerTest, TextWhoseCoverageChangedIsDrawnAsItIsNow) {
    // The coverage of text is kept from draw to draw: a change of its
    // picture, or the same text moved by a fraction of a pixel, must show.
    const TexturePtr glyphs = Patches();
    auto text = [&](float dx, const TexturePtr& picture) {
        DrawList list;
        DrawCommand& c = Quad(list, {3.25f + dx, 2.5f, 50, 30}, Color(0.1f, 0.2f, 0.6f, 1), picture);
        c.alphaTexture = true;
        return list;
    };
    for (int i = 0; i < 2; ++i) Draw(text(0, glyphs), 64, 40);
    glyphs->SetPixel(3, 4, {255, 255, 255, 0});
    glyphs->SetPixel(1, 6, {255, 255, 255, 255});
    EXPECT_TRUE(qmtest::SameImage(Draw(text(0, glyphs), 64, 40), Draw(text(0, std::make_shared<Texture>(*glyphs)), 64, 40), 0, "changed text"));
    EXPECT_TRUE(qmtest::SameImage(Draw(text(0.375f, glyphs), 64, 40), Draw(text(0.375f, std::make_shared<Texture>(*glyphs)), 64, 40), 0,
                                  "moved text"));
}

TEST(RasterizerTest, QuickSpansGiveTheGeneralPathsPixels) {
    // A flat ellipse whose box holds a row of pixel centres, all of them
    // near its top and far to one side, so outside it, cuts nothing away
    // yet sends the row down the general path: one across every row gives
    // the pixels the quick ways of drawing spans must match exactly.
    const TexturePtr patches = Patches();
    struct Case {
        const char* name;
        Color color;
        bool coverage, turned;
        Vector2 uv0, uv1;
    };
    const Case cases[] = {
        {"plain magnified picture", Color::White(), false, false, {0.05f, 0.1f}, {0.9f, 0.8f}},
        {"plain picture", Color::White(), false, false, {0, 0}, {1, 1}},
        {"tinted magnified picture", Color(0.9f, 0.7f, 0.4f, 1), false, false, {0.05f, 0.1f}, {0.9f, 0.8f}},
        {"translucent tint", Color(0.3f, 0.8f, 1, 0.6f), false, false, {0, 0}, {1, 1}},
        {"tint turned a quarter", Color(0.9f, 0.7f, 0.4f, 1), false, true, {0.05f, 0.1f}, {0.9f, 0.8f}},
        {"translucent tint turned a quarter", Color(0.3f, 0.8f, 1, 0.6f), false, true, {0, 0}, {1, 1}},
        {"glyph coverage", Color(0.1f, 0.2f, 0.3f, 1), true, false, {0.05f, 0.1f}, {0.7f, 0.9f}},
    };
    constexpr int kW = 120, kH = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        DrawCommand cmd;
        cmd.texture = patches;
        cmd.alphaTexture = c.coverage;
        const Vector2 p[4] = {{-2.3f, 1.6f}, {117.2f, 1.6f}, {117.2f, 38.1f}, {-2.3f, 38.1f}};
        // Turned: u follows y and v follows x.
        const Vector2 uv[4] = {c.uv0, {c.turned ? c.uv0.x : c.uv1.x, c.turned ? c.uv1.y : c.uv0.y}, c.uv1,
                               {c.turned ? c.uv1.x : c.uv0.x, c.turned ? c.uv0.y : c.uv1.y}};
        for (int i = 0; i < 4; ++i) cmd.vertices.push_back({p[i], uv[i], c.color});
        cmd.indices = {0, 1, 2, 0, 2, 3};
        list.Add(cmd);
        DrawList general = list;
        for (int y = 0; y < kH; ++y) {
            DrawHole hole;
            hole.shape = DrawHole::Shape::Ellipse;
            hole.rect = {-2200, static_cast<float>(y) + 0.499f, 2400, 0.1f};
            general.Commands()[0].holes.push_back(hole);
        }
        Texture quick = Runs(kW, kH);
        Rasterizer::Draw(list, quick, 1);
        Texture slow = Runs(kW, kH);
        Rasterizer::Draw(general, slow, 1);
        EXPECT_TRUE(qmtest::SameImage(quick, slow, 0, c.name));
        EXPECT_FALSE(qmtest::SameImage(quick, Runs(kW, kH), 0, "")) << "drew nothing";
    }
}

TEST(RasterizerTest, EveryVectorLevelGivesTheScalarPixels) {
    // A picture with no two neighbours alike, soft and opaque parts, so
    // every lane of a vector step computes something of its own.
    auto varied = std::make_shared<Texture>(37, 23);
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 37; ++x) {
            const auto a = static_cast<std::uint8_t>(x > 12 && x < 30 ? 255 : (x * 29 + y * 13) % 256);
            varied->SetPixel(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(255 - y * 11), static_cast<std::uint8_t>((x * y) % 256), a});
        }
    }
    struct Case {
        const char* name;
        Color color;
        bool textured, coverage, grey, turned;
        BlendMode blend;
        Vector2 uv0, uv1;
        bool hole;
    };
    const Case cases[] = {
        {"plain picture drawn larger", Color::White(), true, false, false, false, BlendMode::Alpha, {0.05f, 0.1f}, {0.9f, 0.8f}, false},
        {"plain picture drawn smaller", Color::White(), true, false, false, false, BlendMode::Alpha, {0, 0}, {1, 1}, false},
        {"tinted picture", Color(0.9f, 0.7f, 0.4f, 1), true, false, false, false, BlendMode::Alpha, {0.05f, 0.1f}, {0.9f, 0.8f}, false},
        {"translucent tint", Color(0.3f, 0.8f, 1, 0.6f), true, false, false, false, BlendMode::Alpha, {0, 0}, {1, 1}, false},
        {"picture turned a quarter", Color::White(), true, false, false, true, BlendMode::Alpha, {0.05f, 0.1f}, {0.9f, 0.8f}, false},
        {"tint turned a quarter", Color(0.9f, 0.7f, 0.4f, 0.8f), true, false, false, true, BlendMode::Alpha, {0, 0}, {1, 1}, false},
        {"glyph coverage", Color(0.1f, 0.2f, 0.3f, 1), true, true, false, false, BlendMode::Alpha, {0.05f, 0.1f}, {0.7f, 0.9f}, false},
        {"grey additive picture", Color(0.8f, 0.3f, 0.9f, 0.7f), true, false, true, false, BlendMode::Additive, {0, 0}, {0.6f, 0.6f}, false},
        {"translucent fill", Color(0.2f, 0.9f, 0.5f, 0.45f), false, false, false, false, BlendMode::Alpha, {0, 0}, {1, 1}, false},
        {"additive fill", Color(0.5f, 0.1f, 0.2f, 0.8f), false, false, false, false, BlendMode::Additive, {0, 0}, {1, 1}, false},
        {"shade with a soft hole", Color(0, 0, 0, 0.65f), false, false, false, false, BlendMode::Alpha, {0, 0}, {1, 1}, true},
        {"picture with a soft hole", Color(1, 1, 1, 0.9f), true, false, false, false, BlendMode::Alpha, {0, 0}, {1, 1}, true},
    };
    constexpr int kW = 157, kH = 41;
    const Rasterizer::Simd best = Rasterizer::BestSimd();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        DrawCommand cmd;
        cmd.texture = c.textured ? varied : nullptr;
        cmd.alphaTexture = c.coverage;
        cmd.grey = c.grey;
        cmd.blend = c.blend;
        const Vector2 p[4] = {{-2.3f, 1.6f}, {153.7f, 1.6f}, {153.7f, 39.1f}, {-2.3f, 39.1f}};
        const Vector2 uv[4] = {c.uv0, {c.turned ? c.uv0.x : c.uv1.x, c.turned ? c.uv1.y : c.uv0.y}, c.uv1,
                               {c.turned ? c.uv1.x : c.uv0.x, c.turned ? c.uv0.y : c.uv1.y}};
        for (int i = 0; i < 4; ++i) cmd.vertices.push_back({p[i], uv[i], c.color});
        cmd.indices = {0, 1, 2, 0, 2, 3};
        if (c.hole) cmd.holes.push_back({DrawHole::Shape::Ellipse, {30.5f, 4.25f, 70, 30}, 0, 9});
        list.Add(cmd);
        Rasterizer::UseSimd(Rasterizer::Simd::Scalar);
        Texture scalar = Runs(kW, kH);
        Rasterizer::Draw(list, scalar, 1);
        for (auto level : {Rasterizer::Simd::Sse2, Rasterizer::Simd::Avx2}) {
            if (level > best) continue;
            Rasterizer::UseSimd(level);
            Texture vector = Runs(kW, kH);
            Rasterizer::Draw(list, vector, 1);
            EXPECT_TRUE(qmtest::SameImage(vector, scalar, 0, std::string(c.name) + (level == Rasterizer::Simd::Avx2 ? " avx2" : " sse2")));
        }
        Rasterizer::UseSimd(best);
    }
}

TEST(RasterizerTest, DeepInsideAHoleTheCommandLeavesThePixelsAsTheyWere) {
    // A shade over a busy background with a soft hole of each shape: where
    // the hole clears it wholly nothing is blended, not even a pixel's
    // rounding; around the hole the shade shows.
    constexpr int kW = 160, kH = 90;
    struct Case {
        const char* name;
        DrawHole::Shape shape;
        float radius, feather;
        float insetX, insetY;  // from the hole's edges: the centres surely cleared
    };
    const Case cases[] = {
        {"rectangle", DrawHole::Shape::Rect, 0, 6, 6.5f, 6.5f},
        {"rounded rectangle", DrawHole::Shape::RoundedRect, 12, 4, 16.5f, 16.5f},
        {"capsule", DrawHole::Shape::RoundedRect, 30, 4, 30.5f, 4.5f},
        {"hard rectangle", DrawHole::Shape::Rect, 0, 0, 0.5f, 0.5f},
        {"ellipse", DrawHole::Shape::Ellipse, 0, 3, 25, 15},
    };
    const Rect hole{30.25f, 12.5f, 100, 60};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        Quad(list, {0, 0, kW, kH}, Color(0.1f, 0.05f, 0.2f, 0.65f)).holes.push_back({c.shape, hole, c.radius, c.feather});
        const Texture before = Runs(kW, kH);
        Texture shaded = before;
        Rasterizer::Draw(list, shaded, 1);
        const float insetX = c.insetX, insetY = c.insetY;
        int deep = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (px < hole.xMin() + insetX || px > hole.xMax() - insetX || py < hole.yMin() + insetY || py > hole.yMax() - insetY) {
                    continue;
                }
                ++deep;
                ASSERT_EQ(shaded.GetPixel(x, y), before.GetPixel(x, y)) << x << ", " << y;
            }
        }
        EXPECT_GT(deep, 500);
        EXPECT_NE(shaded.GetPixel(5, 5), before.GetPixel(5, 5)) << "the shade shows outside";
        if (c.shape != DrawHole::Shape::Rect || c.feather == 0) continue;
        // In the soft ring, short of full coverage, the shade shows.
        int ring = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float inside = std::min({px - hole.xMin(), hole.xMax() - px, py - hole.yMin(), hole.yMax() - py});
                if (inside <= 0 || inside / c.feather > 0.9f || before.GetPixel(x, y) != Color32{30, 60, 90, 255}) continue;
                ++ring;
                ASSERT_NE(shaded.GetPixel(x, y), before.GetPixel(x, y)) << x << ", " << y;
            }
        }
        EXPECT_GT(ring, 500);
    }
}

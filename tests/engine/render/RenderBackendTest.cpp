/*
 * Runs the windowless backends and the image comparison that other render tests rely on. Frames
 * are built as draw lists, presented, and compared with textures painted by hand or decoded from a
 * saved screenshot. The comparison itself is tested with a single changed pixel, through both its
 * message and the picture it writes.
 */
#include <cstdlib>

#include "engine/core/File.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/NullRenderer.h"
#include "support/PlayerFixture.h"
#include "support/ScreenshotCheck.h"

using namespace engine;

namespace {

DrawList Square(Rect r, Color color) {
    DrawList list;
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    list.AddQuad(corners, {0, 0}, {1, 1}, color);
    return list;
}

}  // namespace

TEST(RenderBackendTest, NullRendererDrawsAndKeepsNothing) {
    NullRenderer renderer;
    EXPECT_EQ(renderer.Width(), RenderBackend::DefaultWidth);
    EXPECT_EQ(renderer.Height(), RenderBackend::DefaultHeight);
    renderer.Present(Square({0, 0, 10, 10}, Color::White()));
    EXPECT_EQ(renderer.FrameTexture(), nullptr);
    EXPECT_FALSE(renderer.HasTouch());
}

TEST(RenderBackendTest, HeadlessRendererStartsEachFrameAfresh) {
    HeadlessRenderer renderer(8, 6);
    renderer.Present(Square({1, 1, 3, 2}, Color(0, 1, 0, 1)));
    // The rectangle starts at (1, 1) and is 3 by 2, so it fills columns 1 to 3 and rows 1 to 2.
    Texture first(8, 6, RenderBackend::ClearColor);
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 4; ++x) first.SetPixel(x, y, {0, 255, 0, 255});
    EXPECT_TRUE(qmtest::SameImage(*renderer.FrameTexture(), first));

    // With nothing to draw, green left from the first frame would show up here.
    renderer.Present(DrawList{});
    EXPECT_TRUE(qmtest::SameImage(*renderer.FrameTexture(), Texture(8, 6, RenderBackend::ClearColor)));
}

TEST(RenderBackendTest, HeadlessScreenshotIsADecodablePngOfTheLastFrame) {
    qmtest::TempDir dir;
    HeadlessRenderer renderer(12, 20);
    renderer.Present(Square({2, 3, 5, 9}, Color(1, 0.5f, 0, 1)));
    auto path = dir.Path() / "shot.png";
    renderer.SaveScreenshot(path);
    auto decoded = ImageCodec::DecodeFile(path);
    EXPECT_TRUE(qmtest::SameImage(*decoded, *renderer.FrameTexture()));

    EXPECT_THROW(renderer.SaveScreenshot(dir.Path() / "missing" / "shot.png"), FileError);
}

TEST(RenderBackendTest, ImageComparisonReportsAndWritesTheDifference) {
    qmtest::TempDir dir;
    ::setenv("QM_TEST_DIFF_DIR", dir.Str().c_str(), 1);
    Texture expected(4, 3, {10, 10, 10, 255});
    Texture actual = expected;
    actual.SetPixel(2, 1, {10, 40, 10, 255});

    // Green differs by 40 - 10 = 30, which a tolerance of 30 still accepts.
    EXPECT_TRUE(qmtest::SameImage(actual, expected, 30));
    auto result = qmtest::SameImage(actual, expected, 0, "one-pixel");
    // A tolerance of 255 forgives any colour, so only the unequal heights can make this fail.
    EXPECT_FALSE(qmtest::SameImage(Texture(4, 4), Texture(4, 3), 255, "size"));
    ::unsetenv("QM_TEST_DIFF_DIR");
    // A failed ASSERT leaves the test at once, so the variable is unset before the first one.
    ASSERT_FALSE(result);
    std::string message = result.message();
    EXPECT_NE(message.find("1 pixels differ"), std::string::npos) << message;
    EXPECT_NE(message.find("(2, 1)"), std::string::npos) << message;
    auto diff = ImageCodec::DecodeFile(dir.Path() / "one-pixel.png");
    EXPECT_EQ(diff->Width(), 12);  // expected | actual | difference
    // The third panel starts at column 2 * 4 = 8, so the changed pixel (2, 1) lies at (10, 1) and
    // is marked in red.
    EXPECT_EQ(diff->GetPixel(8 + 2, 1).g, 0);
    EXPECT_GT(diff->GetPixel(8 + 2, 1).r, 128);
}

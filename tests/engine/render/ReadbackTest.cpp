/*
 * Checks that pixels copied out of textures and render targets are the right ones, in the right
 * format and at the right time. Numbered builds a source whose pixels carry their own coordinates,
 * so a shifted or swapped copy shows in the values read back. Asynchronous requests finish when
 * the fixture steps a frame, so that test keeps the order request, overwrite, step, result.
 */
#include <stdexcept>

#include "engine/render/Readback.h"
#include "engine/render/RenderTexture.h"
#include "support/PlayerFixture.h"
#include "support/ScreenshotCheck.h"

using namespace engine;

namespace {

class ReadbackTest : public qmtest::PlayerTest {};

// Alpha is 100, not 255, so that an RGB24 copy, expected to come back opaque, can be told from a
// plain one.
TexturePtr Numbered(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 100});
    return t;
}

}  // namespace

TEST_F(ReadbackTest, ReadPixelsCopiesTheRectangle) {
    auto source = Numbered(6, 5);
    auto part = Readback::ReadPixels(*source, 2, 1, 3, 4);
    ASSERT_EQ(part->Width(), 3);
    ASSERT_EQ(part->Height(), 4);
    EXPECT_EQ(part->GetPixel(0, 0), (Color32{2, 1, 9, 100}));
    // Part pixel (2, 3) is source pixel (2 + 2, 1 + 3) = (4, 4).
    EXPECT_EQ(part->GetPixel(2, 3), (Color32{4, 4, 9, 100}));

    auto rgb = Readback::ReadPixels(*source, ReadbackFormat::RGB24);
    EXPECT_EQ(rgb->GetPixel(5, 4), (Color32{5, 4, 9, 255}));

    // Columns 4 to 6 are asked for, but the source ends at column 5.
    EXPECT_THROW(Readback::ReadPixels(*source, 4, 0, 3, 1), std::invalid_argument);
    EXPECT_THROW(Readback::ReadPixels(*source, -1, 0, 2, 2), std::invalid_argument);
    EXPECT_THROW(Readback::ReadPixels(*source, 0, 0, 0, 2), std::invalid_argument);
}

TEST_F(ReadbackTest, AsyncReadbackCompletesNextFrameWithThePixelsOfTheRequest) {
    auto source = Numbered(4, 4);
    auto request = Readback::RequestAsync(source, ReadbackFormat::RGB24);
    source->Fill({255, 255, 255, 255});  // drawn over after the request
    EXPECT_FALSE(request.IsCompleted());
    Step();
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_EQ(request.Result()->GetPixel(3, 2), (Color32{3, 2, 9, 255}));

    // A null source does not throw here; the error waits in the request until the step.
    auto missing = Readback::RequestAsync(nullptr);
    EXPECT_FALSE(missing.IsCompleted());
    Step();
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), std::invalid_argument);
}

TEST_F(ReadbackTest, RenderTextureDrawsOverWhatItHolds) {
    auto target = RenderTexture::Create(4, 2);
    target->Clear(Color(0, 0, 1, 1));
    DrawList list;
    // Covers columns 0 and 1 of both rows, so columns 2 and 3 must keep the blue.
    const Vector2 corners[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    list.AddQuad(corners, {0, 0}, {1, 1}, Color(1, 0, 0, 1));
    target->Draw(list);
    Texture expected(4, 2, {0, 0, 255, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) expected.SetPixel(x, y, {255, 0, 0, 255});
    EXPECT_TRUE(qmtest::SameImage(*Readback::ReadPixels(*target), expected));
}

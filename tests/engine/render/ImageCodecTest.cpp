/*
 * Round-trips small generated textures through ImageCodec, then feeds it cut, damaged, empty and
 * wrongly typed bytes and checks the error code and message. PNG is held to exact pixels, lossless
 * WebP to exact pixels wherever alpha is not zero, and JPEG to a tolerance. WebP input comes from
 * libwebp's own encoder, called directly. Failures pass through CodeOf, which turns a thrown
 * ImageCodecError into its code.
 */
#include <webp/encode.h>

#include <cstring>
#include <functional>

#include "engine/core/File.h"
#include "engine/render/ImageCodec.h"
#include "support/PlayerFixture.h"
#include "support/ScreenshotCheck.h"

using namespace engine;
using Code = ImageCodecError::Code;

namespace {

// Every channel varies, and some transparent pixels keep a colour, which a
// premultiplying codec would lose.
Texture Pattern(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The casts wrap at 256. Alpha is 0 where x + y divides by 3; elsewhere 40x + 15 is
            // odd, so it never wraps to 0 by chance. Pixel (0, 0) is transparent with green 7, and
            // (1, 0) has red 37 and alpha 55.
            t.SetPixel(x, y,
                       {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + 7),
                        static_cast<std::uint8_t>((x * y * 11) & 255), static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : x * 40 + 15)});
        }
    }
    return t;
}

// A smooth opaque picture, which JPEG keeps close.
Texture Gradient(int w, int h) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Divides by w - 1 and h - 1 so that the last column and row reach 255, which means
            // both sizes must be at least 2.
            t.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / (w - 1)), static_cast<std::uint8_t>(y * 255 / (h - 1)), 160, 255});
        }
    }
    return t;
}

std::vector<std::uint8_t> EncodeWebPLossless(const Texture& t) {
    std::uint8_t* out = nullptr;
    // The stride is in bytes: four channels a pixel, rows packed without padding.
    std::size_t size = WebPEncodeLosslessRGBA(reinterpret_cast<const std::uint8_t*>(t.Pixels().data()), t.Width(), t.Height(),
                                              t.Width() * 4, &out);
    std::vector<std::uint8_t> bytes(out, out + size);
    // libwebp allocated this buffer, so it is copied first and must be released with WebPFree.
    WebPFree(out);
    return bytes;
}

// Runs f and returns the code of the ImageCodecError it throws. Another type of exception passes
// through and fails the test.
Code CodeOf(const std::function<void()>& f, std::string* message = nullptr) {
    try {
        f();
    } catch (const ImageCodecError& e) {
        if (message) *message = e.what();
        return e.GetCode();
    }
    // This records the failure; the code returned after it only fills the return value. A case
    // that expects Io therefore still fails when nothing is thrown.
    ADD_FAILURE() << "no ImageCodecError was thrown";
    return Code::Io;
}

}  // namespace

TEST(ImageCodecTest, PngRoundTripIsExact) {
    Texture original = Pattern(7, 5);
    auto bytes = ImageCodec::EncodePng(original);
    EXPECT_EQ(ImageCodec::DetectFormat(bytes), ImageFormat::Png);
    EXPECT_TRUE(qmtest::SameImage(*ImageCodec::DecodePng(bytes), original));
    // Decode gets no format or name, so it must choose the PNG decoder from the bytes.
    EXPECT_TRUE(qmtest::SameImage(*ImageCodec::Decode(bytes), original));
}

TEST(ImageCodecTest, JpegKeepsSizeAndColoursCloseAndHonoursQuality) {
    Texture original = Gradient(40, 24);
    auto fine = ImageCodec::EncodeJpeg(original, 95);
    auto coarse = ImageCodec::EncodeJpeg(original, 5);
    EXPECT_EQ(ImageCodec::DetectFormat(fine), ImageFormat::Jpeg);
    EXPECT_LT(coarse.size(), fine.size());
    auto decoded = ImageCodec::Decode(fine);
    ASSERT_EQ(decoded->Width(), 40);
    ASSERT_EQ(decoded->Height(), 24);
    // JPEG is lossy, so a difference of up to 12 is let through even at quality 95.
    EXPECT_TRUE(qmtest::SameImage(*decoded, original, 12));
    // Out-of-range qualities are clamped, not refused.
    EXPECT_NO_THROW(ImageCodec::DecodeJpeg(ImageCodec::EncodeJpeg(original, 0)));
    EXPECT_NO_THROW(ImageCodec::DecodeJpeg(ImageCodec::EncodeJpeg(original, 500)));
}

TEST(ImageCodecTest, JpegDropsAlpha) {
    Texture clear(8, 8, {200, 40, 90, 0});
    auto decoded = ImageCodec::DecodeJpeg(ImageCodec::EncodeJpeg(clear, 90));
    // Fully transparent pixels come back opaque with their own colour, not blended to black or
    // white.
    EXPECT_TRUE(qmtest::SameImage(*decoded, Texture(8, 8, {200, 40, 90, 255}), 6));
}

TEST(ImageCodecTest, WebPDecodesWhatLibwebpEncodes) {
    Texture original = Pattern(6, 4);
    auto bytes = EncodeWebPLossless(original);
    EXPECT_EQ(ImageCodec::DetectFormat(bytes), ImageFormat::WebP);
    auto decoded = ImageCodec::DecodeWebP(bytes);
    // Lossless WebP may drop the colour of fully transparent pixels.
    Texture expected = original;
    Texture got = *decoded;
    // Clears such pixels in both pictures, so their colour is ignored while a wrong alpha still
    // shows.
    for (auto* t : {&expected, &got}) {
        for (auto& c : t->MutablePixels()) {
            if (c.a == 0) c = {0, 0, 0, 0};
        }
    }
    EXPECT_TRUE(qmtest::SameImage(got, expected));
}

TEST(ImageCodecTest, EveryCutOffFileFailsAsTruncated) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        TexturePtr (*decode)(std::span<const std::uint8_t>);
    };
    Case cases[] = {
        {"png", ImageCodec::EncodePng(Pattern(9, 7)), &ImageCodec::DecodePng},
        {"jpeg", ImageCodec::EncodeJpeg(Gradient(16, 16), 80), &ImageCodec::DecodeJpeg},
        {"webp", EncodeWebPLossless(Pattern(9, 7)), &ImageCodec::DecodeWebP},
    };
    for (const Case& c : cases) {
        // Starts at 1 because empty input is another failure, Unrecognized, tested below. Even one
        // byte must count as the start of a known format that was cut, not as an unknown one.
        for (std::size_t n = 1; n < c.bytes.size(); ++n) {
            std::span<const std::uint8_t> prefix(c.bytes.data(), n);
            std::string message;
            Code code = CodeOf([&] { c.decode(prefix); }, &message);
            ASSERT_EQ(code, Code::Truncated) << c.name << " cut to " << n << " of " << c.bytes.size() << " bytes: " << message;
            // The code alone is not enough: the message must name the reason too.
            ASSERT_NE(message.find("truncated"), std::string::npos) << message;
        }
    }
}

TEST(ImageCodecTest, BadBytesFailWithAReason) {
    auto png = ImageCodec::EncodePng(Pattern(9, 7));
    auto damagedPng = png;
    damagedPng[damagedPng.size() / 2] ^= 0x5A;  // inside the pixel data: its checksum no longer holds
    auto hugePng = png;
    const std::uint8_t wide[4] = {0x00, 0x01, 0x86, 0xA0};  // 100000 pixels
    // A PNG's width is big-endian at offset 16, after the 8-byte signature and the header chunk's
    // length and type. That chunk's checksum is left as it was, yet TooLarge is expected and not
    // Corrupt, so the size has to be judged before the checksum.
    std::memcpy(&hugePng[16], wide, 4);
    auto webp = EncodeWebPLossless(Pattern(9, 7));
    auto damagedWebp = webp;
    // The first 21 bytes stay: the 12-byte RIFF header, the 8-byte chunk header and the lossless
    // signature byte. The data is still recognised as WebP and fails only in decoding.
    for (std::size_t i = 21; i < damagedWebp.size(); ++i) damagedWebp[i] = static_cast<std::uint8_t>(i * 151);
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Code code;
        // A fragment the message must contain; for the huge PNG it includes the size that was
        // read.
        const char* says;
    };
    const Case cases[] = {
        {"empty", {}, Code::Unrecognized, "empty"},
        {"text", text, Code::Unrecognized, "not a PNG, JPEG or WebP"},
        {"damaged png", damagedPng, Code::Corrupt, "corrupt"},
        {"huge png", hugePng, Code::TooLarge, "100000 x 7"},
        {"damaged webp", damagedWebp, Code::Corrupt, "corrupt"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(CodeOf([&] { ImageCodec::Decode(c.bytes); }, &message), c.code) << c.name << ": " << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
    }
    // Each typed decoder refuses the others' formats.
    EXPECT_EQ(CodeOf([&] { ImageCodec::DecodeJpeg(png); }), Code::Unrecognized);
    EXPECT_EQ(CodeOf([&] { ImageCodec::DecodeWebP(png); }), Code::Unrecognized);
    EXPECT_EQ(CodeOf([&] { ImageCodec::DecodePng(webp); }), Code::Unrecognized);
    // A default Texture has no pixels, which both encoders refuse.
    EXPECT_EQ(CodeOf([&] { ImageCodec::EncodePng(Texture()); }), Code::Empty);
    EXPECT_EQ(CodeOf([&] { ImageCodec::EncodeJpeg(Texture(), 80); }), Code::Empty);
}

TEST(ImageCodecTest, DecodesFilesByPathAndNamesTheFailingFile) {
    qmtest::TempDir dir;
    Texture original = Pattern(5, 3);
    auto path = dir.Path() / "Badge_01.png";
    File::WriteAtomic(path, ImageCodec::EncodePng(original));
    auto decoded = ImageCodec::DecodeFile(path);
    EXPECT_TRUE(qmtest::SameImage(*decoded, original));
    // The texture takes its name from the file, without folder or extension.
    EXPECT_EQ(decoded->Name(), "Badge_01");

    std::string message;
    EXPECT_EQ(CodeOf([&] { ImageCodec::DecodeFile(dir.Path() / "missing.webp"); }, &message), Code::Io);
    EXPECT_NE(message.find("missing.webp"), std::string::npos) << message;

    auto cut = ImageCodec::EncodePng(original);
    cut.resize(cut.size() / 2);
    File::WriteAtomic(dir.Path() / "cut.png", cut);
    // The code is the same as for cut bytes in memory, but here the message must also name the
    // file.
    EXPECT_EQ(CodeOf([&] { ImageCodec::DecodeFile(dir.Path() / "cut.png"); }, &message), Code::Truncated);
    EXPECT_NE(message.find("cut.png"), std::string::npos) << message;

}

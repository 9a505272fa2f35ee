#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg, WebP };

// Why a picture could not be decoded or encoded. Decoders never return a
// half-made texture: they throw this instead.
class ImageCodecError : public std::runtime_error {
public:
    enum class Code {
        Unrecognized,  // the bytes are no picture we know
        Truncated,     // the data ends before the picture does
        Corrupt,       // the data is damaged or malformed
        Unsupported,   // a valid picture of a kind we do not decode (e.g. animated WebP)
        TooLarge,      // wider or taller than MaxSide
        Empty,         // encoding a texture with no pixels
        Io,            // the file could not be read
    };

    ImageCodecError(Code code, const std::string& message) : std::runtime_error(message), code_(code) {}
    Code GetCode() const { return code_; }
    static std::string_view CodeName(Code code);

private:
    Code code_;
};

// Picture files to and from CPU textures (RGBA8, straight alpha, row 0 on
// top). PNG through SDL2_image; JPEG through libjpeg directly, because
// SDL2_image accepts a truncated JPEG silently; WebP through libwebp.
// Every function is safe to call from any thread.
class ImageCodec {
public:
    // No picture may be wider or taller than this (the largest texture a
    // phone GPU takes); it also keeps a hostile header from asking for
    // gigabytes.
    static constexpr int MaxSide = 16384;

    static ImageFormat DetectFormat(std::span<const std::uint8_t> bytes);

    // Decodes any of the three formats, told apart by their signatures.
    static TexturePtr Decode(std::span<const std::uint8_t> bytes);
    static TexturePtr DecodePng(std::span<const std::uint8_t> bytes);
    static TexturePtr DecodeJpeg(std::span<const std::uint8_t> bytes);
    static TexturePtr DecodeWebP(std::span<const std::uint8_t> bytes);
    // Reads and decodes a file; the texture is named after the file's stem.
    // A file that cannot be read fails with Code::Io.
    static TexturePtr DecodeFile(const std::filesystem::path& path);

    static std::vector<std::uint8_t> EncodePng(const Texture& texture);
    // `quality` is clamped to 1..100. JPEG has no alpha: it is dropped.
    static std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality);
};

}  // namespace engine

/*
 * Turns PNG, JPEG and WebP bytes into RGBA textures and textures into PNG or JPEG bytes, reporting
 * failure by throwing ImageCodecError. Each decoder checks the signature, takes the size from the
 * header and has it checked before it allocates the texture, then lets its library decode. libjpeg
 * reports fatal errors by a jump, so its calls sit in functions that return false, and their
 * callers, outside the jump, do the throwing. File decoding wraps the in-memory path and adds the
 * file's path to the message.
 */
#include "engine/render/ImageCodec.h"

#include "engine/core/File.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstring>
#include <limits>
#include <mutex>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace engine {

static_assert(sizeof(Color32) == 4, "texture pixels are decoded in place as RGBA bytes");

std::string_view ImageCodecError::CodeName(Code code) {
    switch (code) {
        case Code::Unrecognized: return "Unrecognized";
        case Code::Truncated: return "Truncated";
        case Code::Corrupt: return "Corrupt";
        case Code::Unsupported: return "Unsupported";
        case Code::TooLarge: return "TooLarge";
        case Code::Empty: return "Empty";
        case Code::Io: return "Io";
    }
    return "Unknown";
}

namespace {

using Code = ImageCodecError::Code;

[[noreturn]] void Fail(Code code, const std::string& message) { throw ImageCodecError(code, message); }

// The size comes in as 64-bit unsigned, so a 32-bit header field with its top bit set is seen as
// huge, not negative. Decoders call this before allocating: at the limit a texture takes 16384 x
// 16384 x 4 bytes, which is 1 GiB.
void CheckSize(std::string_view kind, std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0) Fail(Code::Corrupt, std::string("The ") + std::string(kind) + " picture has no pixels.");
    if (width > static_cast<std::uint64_t>(ImageCodec::MaxSide) || height > static_cast<std::uint64_t>(ImageCodec::MaxSide)) {
        Fail(Code::TooLarge, std::string("The ") + std::string(kind) + " picture is " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels; at most " + std::to_string(ImageCodec::MaxSide) +
                                 " on a side is supported.");
    }
}

std::uint8_t* RawBytes(Texture& t) { return reinterpret_cast<std::uint8_t*>(t.MutablePixels().data()); }

// ---- PNG (SDL2_image) ----

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

// Whether the chunks, walked by their lengths, lead to the end chunk; SDL2_image
// reports every libpng failure alike, so this is what tells a cut-off file.
bool PngReachesEnd(std::span<const std::uint8_t> bytes) {
    // The walk starts after the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the
    // data and a 4-byte checksum.
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        std::uint64_t length = ReadBigEndian32(&bytes[at]);
        // The end chunk carries no data, so it is whole once its 12 bytes are there.
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return at + 12 <= bytes.size();
        // A 13-byte header chunk moves the position from 8 to 33. The length is held in 64 bits,
        // so adding 12 cannot wrap, and each step goes forward, so the loop ends. A length that
        // points past the data ends it too, and the file counts as cut off.
        at += 12 + length;
    }
    return false;
}

void InitSdlImage() {
    // IMG_Init keeps unguarded static state: call it once for every thread.
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG); });
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An SDL_RWops that appends everything written to a byte vector.
struct VectorWriter {
    std::vector<std::uint8_t>* out;
    // Kept apart from the vector's size, so that a seek back followed by a write overwrites bytes
    // instead of appending.
    Sint64 pos = 0;
};

// The stream only borrows the writer and its vector: both must outlive it, and closing frees the
// SDL_RWops alone. Null means SDL could not allocate one.
SDL_RWops* OpenVectorWriter(VectorWriter* writer) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = writer;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<VectorWriter*>(ctx->hidden.unknown.data1)->out->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto* w = static_cast<VectorWriter*>(ctx->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? w->pos : static_cast<Sint64>(w->out->size());
        if (base + offset < 0) return SDL_SetError("Seek before the start of the buffer");
        // A position past the end is accepted; the next write grows the vector and the gap is
        // filled with zeros.
        w->pos = base + offset;
        return w->pos;
    };
    // The stream is for writing only, so a read yields no items.
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        auto* w = static_cast<VectorWriter*>(ctx->hidden.unknown.data1);
        std::size_t n = size * count;
        std::size_t end = static_cast<std::size_t>(w->pos) + n;
        // The vector grows only by what lies past its end: 4 bytes written at position 8 of a
        // 10-byte vector overwrite two and make it 12 long. Shrinking here would lose data after a
        // seek back.
        if (end > w->out->size()) w->out->resize(end);
        std::memcpy(w->out->data() + w->pos, data, n);
        w->pos = static_cast<Sint64>(end);
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

// ---- JPEG (libjpeg) ----

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to the setjmp in the Run* functions below. Those functions
// keep no object with a destructor of their own, so the jump skips none.
struct JpegErrorManager {
    // Must stay the first member: libjpeg hands the callbacks a pointer to this part, and they
    // cast it to the whole struct.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated;
};

// The text is formatted before the jump because the caller reads it from the error manager
// afterwards, when libjpeg's own frames are gone.
void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Replaces libjpeg's default handler, so warnings and trace messages print nothing. A negative
// level marks a warning; the one for data that ends early is remembered and the others are
// ignored.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    // Warnings only; libjpeg pads a cut-off file with grey and goes on,
    // which would hand back a silently damaged picture.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        reinterpret_cast<JpegErrorManager*>(cinfo->err)->truncated = true;
    }
}

void InstallJpegErrors(JpegErrorManager& err) {
    // This fills in the whole handler table, so the two overrides have to come after it.
    jpeg_std_error(&err.pub);
    err.pub.error_exit = JpegErrorExit;
    err.pub.emit_message = JpegEmitMessage;
    err.message[0] = '\0';
    err.truncated = false;
}

// Keeps what both decoding steps share outside the functions that call setjmp. A jump leaves their
// changed locals undefined but not this object, and its destructor runs in DecodeJpeg whether
// decoding succeeds or throws.
struct JpegDecodeJob {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    // Stays false until jpeg_create_decompress has returned, so the destructor does not destroy a
    // struct that was never set up.
    bool created = false;
    std::span<const std::uint8_t> bytes;
    TexturePtr texture;
    std::vector<std::uint8_t> cmykRow;
    // Filled when the header is read, checked outside the jump's reach.
    JDIMENSION width = 0, height = 0;
    ~JpegDecodeJob() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

bool RunJpegHeader(JpegDecodeJob& job) {
    // setjmp returns 0 when first called and 1 when JpegErrorExit jumps back, so false means a
    // fatal error whose text is in job.err.
    if (setjmp(job.err.jump)) return false;
    // Set before creating the decompressor, because creation itself reports errors through it.
    job.cinfo.err = &job.err.pub;
    jpeg_create_decompress(&job.cinfo);
    job.created = true;
    jpeg_mem_src(&job.cinfo, job.bytes.data(), static_cast<unsigned long>(job.bytes.size()));
    jpeg_read_header(&job.cinfo, TRUE);
    // libjpeg can turn YCCK into CMYK but neither into RGB, so these pictures come out as CMYK and
    // RunJpegPixels converts them. The rest are written as RGBA with an opaque alpha.
    if (job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK) {
        job.cinfo.out_color_space = JCS_CMYK;
    } else {
        job.cinfo.out_color_space = JCS_EXT_RGBA;
    }
    job.width = job.cinfo.image_width;
    job.height = job.cinfo.image_height;
    return true;
}

// Needs the header read, the texture allocated and, for CMYK, the row buffer sized. It sets the
// jump point again because the one made in RunJpegHeader died when that function returned.
bool RunJpegPixels(JpegDecodeJob& job) {
    if (setjmp(job.err.jump)) return false;
    jpeg_start_decompress(&job.cinfo);
    bool cmyk = job.cinfo.out_color_space == JCS_CMYK;
    // Adobe's CMYK JPEGs store the inks inverted.
    bool inverted = job.cinfo.saw_Adobe_marker;
    auto* out = RawBytes(*job.texture);
    std::size_t stride = static_cast<std::size_t>(job.width) * 4;
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        // Taken before the read, which advances output_scanline. RGBA rows are decoded straight
        // into the texture; CMYK rows go through the row buffer first.
        std::uint8_t* row = out + job.cinfo.output_scanline * stride;
        JSAMPROW target = cmyk ? job.cmykRow.data() : row;
        jpeg_read_scanlines(&job.cinfo, &target, 1);
        if (cmyk) {
            for (JDIMENSION x = 0; x < job.width; ++x) {
                const std::uint8_t* s = &job.cmykRow[x * 4];
                for (int c = 0; c < 3; ++c) {
                    // Both values are the light left over, 255 meaning no ink: inverted files
                    // store just that, others are flipped. Their product over 255 is the colour,
                    // and 127 rounds it to nearest. Stored 55 with a black of 127, not inverted,
                    // gives 200 and 128, hence (25600 + 127) / 255 = 100.
                    unsigned ink = inverted ? s[c] : 255u - s[c];
                    unsigned key = inverted ? s[3] : 255u - s[3];
                    row[x * 4 + c] = static_cast<std::uint8_t>((ink * key + 127) / 255);
                }
                row[x * 4 + 3] = 255;
            }
        }
    }
    jpeg_finish_decompress(&job.cinfo);
    return true;
}

[[noreturn]] void FailJpeg(const JpegErrorManager& err) {
    // Looked at first, so a fatal error that follows the early end of the data is still reported
    // as truncation.
    if (err.truncated) Fail(Code::Truncated, "The JPEG data is truncated.");
    Fail(Code::Corrupt, std::string("The JPEG data is corrupt: ") + err.message + ".");
}

struct JpegEncodeJob {
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
    bool created = false;
    const Texture* texture = nullptr;
    int quality = 75;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~JpegEncodeJob() {
        if (created) jpeg_destroy_compress(&cinfo);
        // jpeg_mem_dest allocates the output with malloc and leaves it to the caller; destroying
        // the compressor does not free it. A null buffer is fine here.
        std::free(buffer);
    }
};

bool RunJpegEncode(JpegEncodeJob& job) {
    if (setjmp(job.err.jump)) return false;
    job.cinfo.err = &job.err.pub;
    jpeg_create_compress(&job.cinfo);
    job.created = true;
    // With a null buffer and a zero size, libjpeg allocates the output itself and grows it as
    // needed.
    jpeg_mem_dest(&job.cinfo, &job.buffer, &job.size);
    job.cinfo.image_width = static_cast<JDIMENSION>(job.texture->Width());
    job.cinfo.image_height = static_cast<JDIMENSION>(job.texture->Height());
    job.cinfo.input_components = 4;
    job.cinfo.in_color_space = JCS_EXT_RGBA;  // the alpha byte is skipped
    // The defaults depend on the input colour space, so that is set before, and the quality after,
    // or the defaults would overwrite it.
    jpeg_set_defaults(&job.cinfo);
    jpeg_set_quality(&job.cinfo, job.quality, TRUE);
    jpeg_start_compress(&job.cinfo, TRUE);
    const auto* pixels = reinterpret_cast<const std::uint8_t*>(job.texture->Pixels().data());
    std::size_t stride = static_cast<std::size_t>(job.texture->Width()) * 4;
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (job.cinfo.next_scanline < job.cinfo.image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row = const_cast<std::uint8_t*>(pixels + job.cinfo.next_scanline * stride);
        jpeg_write_scanlines(&job.cinfo, &row, 1);
    }
    // Writes out what is still pending and stores the final buffer and size in the job; neither is
    // to be used before this.
    jpeg_finish_compress(&job.cinfo);
    return true;
}

// ---- WebP (libwebp) ----

[[noreturn]] void FailWebP(VP8StatusCode status) {
    // Fail does not return, so no case falls into the next.
    switch (status) {
        case VP8_STATUS_NOT_ENOUGH_DATA: Fail(Code::Truncated, "The WebP data is truncated.");
        case VP8_STATUS_UNSUPPORTED_FEATURE: Fail(Code::Unsupported, "The WebP picture uses a feature that is not supported.");
        case VP8_STATUS_OUT_OF_MEMORY: Fail(Code::TooLarge, "Out of memory decoding the WebP picture.");
        default: Fail(Code::Corrupt, "The WebP data is corrupt (libwebp status " + std::to_string(static_cast<int>(status)) + ").");
    }
}

}  // namespace

// Lengths are tested before bytes are read, so short or empty input is Unknown. RIFF also holds
// other kinds of file, such as WAV, so the type at offset 8 has to match as well.
ImageFormat ImageCodec::DetectFormat(std::span<const std::uint8_t> b) {
    if (b.size() >= 8 && std::memcmp(b.data(), kPngSignature, 8) == 0) return ImageFormat::Png;
    if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) return ImageFormat::Jpeg;
    if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0) {
        return ImageFormat::WebP;
    }
    return ImageFormat::Unknown;
}

TexturePtr ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    switch (DetectFormat(bytes)) {
        case ImageFormat::Png: return DecodePng(bytes);
        case ImageFormat::Jpeg: return DecodeJpeg(bytes);
        case ImageFormat::WebP: return DecodeWebP(bytes);
        case ImageFormat::Unknown: break;
    }
    if (bytes.empty()) Fail(Code::Unrecognized, "The picture data is empty.");
    Fail(Code::Unrecognized, "The data is not a PNG, JPEG or WebP picture.");
}

TexturePtr ImageCodec::DecodePng(std::span<const std::uint8_t> bytes) {
    if (DetectFormat(bytes) != ImageFormat::Png) {
        // A cut-off signature is still a cut-off PNG.
        if (!bytes.empty() && bytes.size() < 8 && std::memcmp(bytes.data(), kPngSignature, bytes.size()) == 0) {
            Fail(Code::Truncated, "The PNG data is truncated.");
        }
        Fail(Code::Unrecognized, "The data is not a PNG picture.");
    }
    // The signature (8), the first chunk's length and type (4 + 4) and the width and height (4 +
    // 4) take 24 bytes, so the fixed offsets below stay inside the data.
    if (bytes.size() < 24) Fail(Code::Truncated, "The PNG data is truncated.");
    if (std::memcmp(&bytes[12], "IHDR", 4) != 0) Fail(Code::Corrupt, "The PNG data is corrupt: no header chunk.");
    CheckSize("PNG", ReadBigEndian32(&bytes[16]), ReadBigEndian32(&bytes[20]));
    // SDL takes the size of the memory as an int.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Fail(Code::TooLarge, "The PNG data is larger than 2 GB.");
    }

    // libpng accepts a file cut anywhere after its last pixel data; a file
    // without its end chunk is still a cut-off file.
    if (!PngReachesEnd(bytes)) Fail(Code::Truncated, "The PNG data is truncated.");

    InitSdlImage();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) Fail(Code::Corrupt, std::string("Cannot read the PNG data: ") + SDL_GetError());
    SurfacePtr loaded(IMG_LoadPNG_RW(rw));
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    if (!loaded) {
        Fail(Code::Corrupt, std::string("The PNG data is corrupt: ") + SDL_GetError());
    }
    // PNGs may load as palette, grey or RGB surfaces. RGBA32 means the bytes R, G, B, A in memory
    // order on any machine, which is the texture's layout.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) Fail(Code::Corrupt, std::string("Cannot convert the PNG picture: ") + SDL_GetError());

    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    auto* out = RawBytes(*texture);
    std::size_t stride = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row, since a surface's pitch may be larger than width x 4.
        std::memcpy(out + y * stride, static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    stride);
    }
    return texture;
}

TexturePtr ImageCodec::DecodeJpeg(std::span<const std::uint8_t> bytes) {
    if (DetectFormat(bytes) != ImageFormat::Jpeg) {
        constexpr std::uint8_t kSoi[3] = {0xFF, 0xD8, 0xFF};
        if (!bytes.empty() && bytes.size() < 3 && std::memcmp(bytes.data(), kSoi, bytes.size()) == 0) {
            Fail(Code::Truncated, "The JPEG data is truncated.");
        }
        Fail(Code::Unrecognized, "The data is not a JPEG picture.");
    }
    JpegDecodeJob job;
    InstallJpegErrors(job.err);
    job.bytes = bytes;
    if (!RunJpegHeader(job)) FailJpeg(job.err);
    // The size check and the allocations stand between the two Run steps because they can throw or
    // create objects with destructors, which must not happen where libjpeg may jump across them.
    CheckSize("JPEG", job.width, job.height);
    job.texture = std::make_shared<Texture>(static_cast<int>(job.width), static_cast<int>(job.height));
    if (job.cinfo.out_color_space == JCS_CMYK) job.cmykRow.resize(static_cast<std::size_t>(job.width) * 4);
    if (!RunJpegPixels(job)) FailJpeg(job.err);
    // Running out of data is only a warning to libjpeg: RunJpegPixels then succeeds with padded
    // rows, and this flag is the sign of it.
    if (job.err.truncated) Fail(Code::Truncated, "The JPEG data is truncated.");
    return job.texture;
}

TexturePtr ImageCodec::DecodeWebP(std::span<const std::uint8_t> bytes) {
    if (DetectFormat(bytes) != ImageFormat::WebP) {
        // Compares as many bytes as there are, up to four: "RI" counts as a cut-off WebP, and so
        // does any data of 4 to 11 bytes that starts with "RIFF". From 12 bytes on the type is
        // readable, so a mismatch is Unrecognized.
        if (!bytes.empty() && bytes.size() < 12 && std::memcmp(bytes.data(), "RIFF", std::min<std::size_t>(4, bytes.size())) == 0) {
            Fail(Code::Truncated, "The WebP data is truncated.");
        }
        Fail(Code::Unrecognized, "The data is not a WebP picture.");
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) Fail(Code::Unsupported, "The WebP decoder library does not match its headers.");
    // Reads only the header, so animation and size are judged before any pixel memory is
    // allocated.
    VP8StatusCode status = WebPGetFeatures(bytes.data(), bytes.size(), &config.input);
    if (status != VP8_STATUS_OK) FailWebP(status);
    if (config.input.has_animation) Fail(Code::Unsupported, "Animated WebP pictures are not supported.");
    CheckSize("WebP", static_cast<std::uint64_t>(config.input.width), static_cast<std::uint64_t>(config.input.height));

    auto texture = std::make_shared<Texture>(config.input.width, config.input.height);
    config.output.colorspace = MODE_RGBA;
    // The decoder writes straight into the texture, with no copy afterwards. The stride and size
    // must describe exactly that memory, as libwebp checks its output against them.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = RawBytes(*texture);
    config.output.u.RGBA.stride = texture->Width() * 4;
    config.output.u.RGBA.size = static_cast<std::size_t>(texture->Width()) * 4 * texture->Height();
    status = WebPDecode(bytes.data(), bytes.size(), &config);
    // With external memory this leaves the pixels alone; they belong to the texture, which is
    // released if the status check below throws.
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) FailWebP(status);
    return texture;
}

TexturePtr ImageCodec::DecodeFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = File::ReadAllBytes(path);
    } catch (const FileError& e) {
        // Becomes Code::Io outside the second try block, so the file error's text is passed on
        // without the "Cannot decode" prefix.
        throw ImageCodecError(Code::Io, e.what());
    }
    try {
        auto texture = Decode(bytes);
        texture->SetName(path.stem().string());
        return texture;
    } catch (const ImageCodecError& e) {
        // The code is kept, so callers can still tell the cause, and the path is added to the
        // message.
        throw ImageCodecError(e.GetCode(), "Cannot decode '" + path.string() + "': " + e.what());
    }
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Texture& texture) {
    if (texture.Width() == 0 || texture.Height() == 0) Fail(Code::Empty, "Cannot encode a picture with no pixels as PNG.");
    InitSdlImage();
    // SDL only reads the pixels of a surface it saves.
    void* pixels = const_cast<Color32*>(texture.Pixels().data());
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, texture.Width(), texture.Height(), 32, texture.Width() * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) Fail(Code::TooLarge, std::string("Cannot encode the picture as PNG: ") + SDL_GetError());
    std::vector<std::uint8_t> out;
    VectorWriter writer{&out};
    SDL_RWops* rw = OpenVectorWriter(&writer);
    if (!rw) Fail(Code::TooLarge, std::string("Cannot encode the picture as PNG: ") + SDL_GetError());
    // The last argument makes SDL_image close the stream, so it must not be closed again here.
    int result = IMG_SavePNG_RW(surface.get(), rw, 1);
    if (result != 0 || out.empty()) Fail(Code::Corrupt, std::string("Cannot encode the picture as PNG: ") + SDL_GetError());
    return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(const Texture& texture, int quality) {
    if (texture.Width() == 0 || texture.Height() == 0) Fail(Code::Empty, "Cannot encode a picture with no pixels as JPEG.");
    JpegEncodeJob job;
    InstallJpegErrors(job.err);
    job.texture = &texture;
    job.quality = std::clamp(quality, 1, 100);
    if (!RunJpegEncode(job)) Fail(Code::Corrupt, std::string("Cannot encode the picture as JPEG: ") + job.err.message + ".");
    // Copied out because the job's destructor frees the buffer on return.
    return std::vector<std::uint8_t>(job.buffer, job.buffer + job.size);
}

}  // namespace engine

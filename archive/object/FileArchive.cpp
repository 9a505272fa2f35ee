#include "archive/object/FileArchive.h"

#include <cstdint>

#include "archive/ArchiveCache.h"
#include "engine/core/File.h"
#include "engine/core/Utf8.h"

namespace Plinthar::Archive {
namespace {

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    auto unitAt = [&](std::size_t i) -> char32_t {
        auto first = static_cast<std::uint8_t>(bytes[i]);
        auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        return bigEndian ? (first << 8 | second) : (second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            char32_t low = unitAt(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                engine::Utf8::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        // A lone surrogate encodes as U+FFFD.
        engine::Utf8::Append(out, unit);
    }
    if (i < bytes.size()) engine::Utf8::Append(out, engine::Utf8::ReplacementCharacter);
    return out;
}

}  // namespace

std::string FileArchive::DecodeText(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    return std::string(bytes);
}

void FileArchive::ObjectSerialize(const std::filesystem::path& filePath, const std::string& data) {
    engine::File::WriteAllText(filePath, data);
}

std::optional<std::string> FileArchive::DeserializeObject(const std::filesystem::path& filePath) {
    return DecodeText(engine::File::ReadAllText(filePath));
}

void FileArchive::OnDisposed() { ArchiveCache::Release(IFileArchive::KindName, ArchiveName()); }

}  // namespace Plinthar::Archive

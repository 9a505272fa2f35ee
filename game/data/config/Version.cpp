/*
 * Reads, compares and prints dotted version numbers in two forms. The strict form throws on a bad
 * part and keeps a part list of any length, compared place by place with 0 for what one side
 * lacks. The lenient form keeps three ints and compares them through the single 32-bit number they
 * are packed into.
 */
#include "game/data/config/Version.h"

#include <algorithm>
#include <limits>

#include "engine/core/Number.h"
#include "engine/core/Utf8.h"

using engine::Utf8;

namespace {

bool IsBlank(std::string_view text) { return Utf8::Trim(text).empty(); }

}  // namespace

Version::Version(std::string_view text) {
    if (IsBlank(text)) throw std::invalid_argument("Version string cannot be null, empty, or whitespace.");
    std::string trimmed = Utf8::Trim(text);
    if (trimmed.empty()) throw std::invalid_argument("Trimmed version string is empty.");
    for (const auto& part : Utf8::Split(trimmed, '.')) {
        if (part.empty()) throw std::invalid_argument("Version part cannot be empty. (Parameter 'version')");
        std::uint64_t value = 0;
        // Ten digits are enough for 2147483647, the highest value let through, and cannot overflow
        // the 64-bit sum. A longer part is refused even when the extra digits are leading zeros,
        // as in 00000000001.
        bool ok = part.size() <= 10;
        for (char c : part) {
            if (c < '0' || c > '9') {
                ok = false;
                break;
            }
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        // Non-negative 32-bit integers only.
        if (!ok || value > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("Invalid version part: '" + part + "'. Must be a non-negative integer.");
        }
        parts_.push_back(static_cast<std::uint32_t>(value));
    }
}

const Version& Version::Default() {
    static const Version version("1.0.0");
    return version;
}

// Parts compare as numbers, not as text: 1.10 against 1.9.3 is decided at the second part, where
// 10 beats 9. 1.2 against 1.2.0 reads 0 on both sides at the third part and gives 0.
int Version::CompareTo(const Version& other) const {
    std::size_t n = std::max(parts_.size(), other.parts_.size());
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t a = i < parts_.size() ? parts_[i] : 0;
        std::uint32_t b = i < other.parts_.size() ? other.parts_[i] : 0;
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

int Version::GetHashCode() const {
    // Wraps as the 32-bit arithmetic it is written for.
    std::uint32_t hash = 17;
    for (std::uint32_t part : parts_) hash = hash * 23u + part;
    return static_cast<int>(hash);
}

std::string Version::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (i) text += '.';
        text += std::to_string(parts_[i]);
    }
    return text;
}

namespace {

// An index past the parts leaves the starting 0, so "2.5" gets Revision 0.
int LenientInt(const std::vector<std::string>& parts, std::size_t i) {
    int value = 0;
    if (i < parts.size()) engine::TryParseInt(parts[i], value);
    return value;
}

}  // namespace

VersionMetaData::VersionMetaData(std::string_view text) {
    auto parts = Utf8::Split(text, '.');
    Major = LenientInt(parts, 0);
    Minor = LenientInt(parts, 1);
    Revision = LenientInt(parts, 2);
}

const VersionMetaData& VersionMetaData::MinVersion() {
    static const VersionMetaData v(0, 0, 0);
    return v;
}

const VersionMetaData& VersionMetaData::MaxVersion() {
    static const VersionMetaData v(999, 999, 999);
    return v;
}

// Minor and Revision get ten bits each: 1.2.3 gives 1048576 + 2048 + 3 = 1050627. This number
// orders versions as their parts do only while Minor and Revision stay within 0 to 1023.
std::int32_t VersionMetaData::Value() const {
    // Computed unsigned so that out-of-range parts wrap instead of overflowing.
    auto v = (static_cast<std::uint32_t>(Major) << 20) + (static_cast<std::uint32_t>(Minor) << 10) +
             static_cast<std::uint32_t>(Revision);
    return static_cast<std::int32_t>(v);
}

/*
 * Converts the seven kinds of preference value to and from their stored bytes. The numeric coders
 * pass their bits as an unsigned integer through LittleEndian and ReadLittleEndian, so the stored
 * order does not depend on the machine. Text and byte arrays are copied as they are and carry no
 * length, so their Decode relies on the length worked out by the caller. Reads meet their bounds
 * check in Slice, writes in WriteLittleEndian.
 */
#include "archive/preference/DataCoders.h"

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string_view>

#include "engine/core/Utf8.h"

namespace Plinthar::Archive {

namespace PreferenceBytes {

// A zero length is allowed, even at the very end of the data, which is how an empty text at the
// end of the last record reads.
std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t length) {
    const auto size = static_cast<std::int64_t>(data.size());
    // The length is compared with what is left after offset, not added to it, so a huge length
    // from a damaged file cannot overflow the sum. With 16 bytes and offset 12, length 4 passes
    // and 5 throws.
    if (offset < 0 || length < 0 || offset > size || length > size - offset) {
        throw std::out_of_range("A read of " + std::to_string(length) + " bytes at " + std::to_string(offset) +
                                " leaves the " + std::to_string(size) + " bytes of data.");
    }
    return data.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> data, std::int64_t offset, int width) {
    auto bytes = Slice(data, offset, width);
    std::uint64_t value = 0;
    // Starts at the highest byte and shifts it up: 0C 00 00 40 becomes 0x4000000C. The width must
    // not exceed 8, the bytes a uint64 can hold.
    for (int i = width - 1; i >= 0; --i) value = value << 8 | bytes[static_cast<std::size_t>(i)];
    return value;
}

void WriteLittleEndian(std::uint64_t value, std::span<std::uint8_t> bytes, std::int64_t offset, int width) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    // For a buffer shorter than width the right side is negative, so no offset passes. The check
    // comes before the loop, so a refused write changes nothing.
    if (offset < 0 || offset > size - width) {
        throw std::out_of_range("A write of " + std::to_string(width) + " bytes at " + std::to_string(offset) +
                                " leaves the " + std::to_string(size) + " bytes of data.");
    }
    for (int i = 0; i < width; ++i) bytes[static_cast<std::size_t>(offset + i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace PreferenceBytes

namespace {

std::vector<std::uint8_t> LittleEndian(std::uint64_t value, int width) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
    PreferenceBytes::WriteLittleEndian(value, bytes, 0, width);
    return bytes;
}

// The single-precision 0.0001 both float kinds compare with.
constexpr float kTolerance = 0.0001f;

}  // namespace

std::vector<std::uint8_t> BoolDataCoder::Encode(const bool& value) const { return {static_cast<std::uint8_t>(value ? 1 : 0)}; }

bool BoolDataCoder::Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t) const {
    return PreferenceBytes::ReadLittleEndian(data, offset, 1) != 0;
}

std::vector<std::uint8_t> IntDataCoder::Encode(const std::int32_t& value) const {
    return LittleEndian(static_cast<std::uint32_t>(value), 4);
}

std::int32_t IntDataCoder::Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t) const {
    // Narrowed to 32 bits before the sign is read back: FF FF FF FF gives -1, not 4294967295.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(PreferenceBytes::ReadLittleEndian(data, offset, 4)));
}

std::vector<std::uint8_t> FloatDataCoder::Encode(const float& value) const {
    // The bit pattern is stored, not a rounded number, so negative zero and the infinities come
    // back as they were.
    return LittleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

float FloatDataCoder::Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t) const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(PreferenceBytes::ReadLittleEndian(data, offset, 4)));
}

// Setting 1.00005 over 1.0 counts as no change. A NaN equals nothing, itself included, and two
// equal infinities differ by NaN, so setting those again does write.
bool FloatDataCoder::ValueEquals(const float& b1, const float& b2) const { return std::fabs(b1 - b2) < kTolerance; }

std::vector<std::uint8_t> LongDataCoder::Encode(const std::int64_t& value) const {
    return LittleEndian(static_cast<std::uint64_t>(value), 8);
}

std::int64_t LongDataCoder::Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t) const {
    return static_cast<std::int64_t>(PreferenceBytes::ReadLittleEndian(data, offset, 8));
}

std::vector<std::uint8_t> DoubleDataCoder::Encode(const double& value) const {
    return LittleEndian(std::bit_cast<std::uint64_t>(value), 8);
}

double DoubleDataCoder::Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t) const {
    return std::bit_cast<double>(PreferenceBytes::ReadLittleEndian(data, offset, 8));
}

bool DoubleDataCoder::ValueEquals(const double& b1, const double& b2) const {
    return std::fabs(b1 - b2) < static_cast<double>(kTolerance);
}

// The bytes are not checked here; ill-formed ones are replaced when read. An empty text gives no
// bytes at all.
std::vector<std::uint8_t> TextDataCoder::Encode(const std::string& value) const { return {value.begin(), value.end()}; }

std::string TextDataCoder::Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const {
    // A record length too small for its key makes dataLength negative, which Slice refuses.
    auto bytes = PreferenceBytes::Slice(data, offset, dataLength);
    return engine::Utf8::Encode(
        engine::Utf8::Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

std::vector<std::uint8_t> BytesDataCoder::Encode(const ByteArray& value) const {
    return value ? *value : std::vector<std::uint8_t>{};
}

ByteArray BytesDataCoder::Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const {
    // The result holds an array even for zero bytes, so absent and empty can be told apart in
    // memory but not in the file.
    auto bytes = PreferenceBytes::Slice(data, offset, dataLength);
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace Plinthar::Archive

#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "archive/preference/Value.h"

namespace Plinthar::Archive {

template <typename T = void>
class IDataCoder;

// A coder of one kind of preference value, known by its type id.
template <>
class IDataCoder<void> {
public:
    virtual ~IDataCoder() = default;
    virtual std::uint8_t GetTypeId() const = 0;
};

// Turns values of T into the value bytes of a record and back. Stateless.
template <typename T>
class IDataCoder : public IDataCoder<void> {
public:
    virtual std::vector<std::uint8_t> Encode(const T& value) const = 0;
    // The value stored at `offset` of `data`, `dataLength` bytes long (the
    // fixed-width kinds read their width and ignore it). Every read is
    // checked against `data`: one that leaves it throws std::out_of_range.
    virtual T Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const = 0;
    // Whether a write of `b2` over `b1` would change nothing.
    virtual bool ValueEquals(const T& b1, const T& b2) const = 0;
};

// 1 byte, 1 or 0; any byte but 0 reads as true.
class BoolDataCoder final : public IDataCoder<bool> {
public:
    std::uint8_t GetTypeId() const override { return 1; }
    std::vector<std::uint8_t> Encode(const bool& value) const override;
    bool Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const override;
    bool ValueEquals(const bool& b1, const bool& b2) const override { return b1 == b2; }
};

// 4 bytes little-endian.
class IntDataCoder final : public IDataCoder<std::int32_t> {
public:
    std::uint8_t GetTypeId() const override { return 2; }
    std::vector<std::uint8_t> Encode(const std::int32_t& value) const override;
    std::int32_t Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const override;
    bool ValueEquals(const std::int32_t& b1, const std::int32_t& b2) const override { return b1 == b2; }
};

// IEEE 754 binary32, little-endian; values closer than 0.0001 are equal.
class FloatDataCoder final : public IDataCoder<float> {
public:
    std::uint8_t GetTypeId() const override { return 3; }
    std::vector<std::uint8_t> Encode(const float& value) const override;
    float Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const override;
    bool ValueEquals(const float& b1, const float& b2) const override;
};

// 8 bytes little-endian.
class LongDataCoder final : public IDataCoder<std::int64_t> {
public:
    std::uint8_t GetTypeId() const override { return 4; }
    std::vector<std::uint8_t> Encode(const std::int64_t& value) const override;
    std::int64_t Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const override;
    bool ValueEquals(const std::int64_t& b1, const std::int64_t& b2) const override { return b1 == b2; }
};

// IEEE 754 binary64, little-endian; values closer than 0.0001 taken in
// single precision (0.00009999999747378752) are equal.
class DoubleDataCoder final : public IDataCoder<double> {
public:
    std::uint8_t GetTypeId() const override { return 5; }
    std::vector<std::uint8_t> Encode(const double& value) const override;
    double Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const override;
    bool ValueEquals(const double& b1, const double& b2) const override;
};

// The UTF-8 bytes, no length and no terminator; ill-formed bytes read as U+FFFD.
class TextDataCoder final : public IDataCoder<std::string> {
public:
    std::uint8_t GetTypeId() const override { return 6; }
    std::vector<std::uint8_t> Encode(const std::string& value) const override;
    std::string Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const override;
    bool ValueEquals(const std::string& b1, const std::string& b2) const override { return b1 == b2; }
};

// The bytes as they are; an absent array writes no bytes (and so reads back
// empty), but never equals an empty one.
class BytesDataCoder final : public IDataCoder<ByteArray> {
public:
    std::uint8_t GetTypeId() const override { return 7; }
    std::vector<std::uint8_t> Encode(const ByteArray& value) const override;
    ByteArray Decode(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t dataLength) const override;
    bool ValueEquals(const ByteArray& b1, const ByteArray& b2) const override { return b1 == b2; }
};

// Checked little-endian reads and writes of a preference image; a range that
// leaves the data throws std::out_of_range.
namespace PreferenceBytes {
std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t length);
std::uint64_t ReadLittleEndian(std::span<const std::uint8_t> data, std::int64_t offset, int width);
void WriteLittleEndian(std::uint64_t value, std::span<std::uint8_t> bytes, std::int64_t offset, int width);
}  // namespace PreferenceBytes

}  // namespace Plinthar::Archive

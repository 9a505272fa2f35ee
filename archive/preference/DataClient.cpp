/*
 * Turns a key and a typed value into one flat record and reads such a record back. Writing goes
 * from the value through the coder of its kind to Build, which lays header, type id, key length,
 * key and value bytes end to end. Reading goes the other way: ToFlag splits the header, ReadBytes
 * picks the kind from the type id byte, and FromBytes cuts out key and value. A record is marked
 * deleted by rewriting its 4 header bytes alone.
 */
#include "archive/preference/DataClient.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/Utf8.h"

namespace Plinthar::Archive {
namespace {

using CoderTable = std::unordered_map<std::type_index, std::unique_ptr<const IDataCoder<>>>;

// The seven kinds, filled once before first use and only read afterwards.
const CoderTable& DataCoders() {
    // A function-local static is built on the first call, and C++ makes other threads wait for
    // that, so the main thread and workers share the table without a lock.
    static const CoderTable table = [] {
        CoderTable t;
        t.emplace(typeid(bool), std::make_unique<BoolDataCoder>());
        t.emplace(typeid(std::int32_t), std::make_unique<IntDataCoder>());
        t.emplace(typeid(float), std::make_unique<FloatDataCoder>());
        t.emplace(typeid(std::int64_t), std::make_unique<LongDataCoder>());
        t.emplace(typeid(double), std::make_unique<DoubleDataCoder>());
        t.emplace(typeid(std::string), std::make_unique<TextDataCoder>());
        t.emplace(typeid(ByteArray), std::make_unique<BytesDataCoder>());
        return t;
    }();
    return table;
}

}  // namespace

// Gives null for a type outside the table; GetDataCoder turns that into its exception.
const IDataCoder<>* DataClient::FindCoder(std::type_index type) {
    const auto& table = DataCoders();
    auto it = table.find(type);
    return it == table.end() ? nullptr : it->second.get();
}

void DataClient::Encode(std::int32_t value, std::span<std::uint8_t> bytes, std::int64_t offset) {
    PreferenceBytes::WriteLittleEndian(static_cast<std::uint32_t>(value), bytes, offset, 4);
}

std::int32_t DataClient::Decode(std::span<const std::uint8_t> bytes, std::int64_t offset) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(PreferenceBytes::ReadLittleEndian(bytes, offset, 4)));
}

// The 5 counts the type id byte and the 4-byte key length; the header stays out. A 3-byte key with
// a 4-byte value gives 3 + 4 + 5 = 12.
std::int32_t DataClient::RecordLength(std::size_t keyBytes, std::size_t valueBytes) {
    // Counted wide: an overflow must not slip under the limit.
    const auto limit = static_cast<std::size_t>(LengthLimit);
    // Each size is held under the limit before the two are added, so the sum cannot wrap around.
    if (keyBytes >= limit || valueBytes >= limit || keyBytes + valueBytes + 5 >= limit) {
        throw ArgumentException("Value is too long.");
    }
    return static_cast<std::int32_t>(keyBytes + valueBytes + 5);
}

// Key "abc" with an int makes 16 bytes: the length 12 at 0, the type id at 4, the key length 3 at
// 5, the key at 9 and the value at 12.
std::vector<std::uint8_t> DataClient::Build(const std::string& key, std::uint8_t typeId,
                                            const std::vector<std::uint8_t>& value) {
    const std::int32_t length = RecordLength(key.size(), value.size());
    std::vector<std::uint8_t> record(static_cast<std::size_t>(length) + 4);
    Encode(length, record, 0);
    record[4] = typeId;
    Encode(static_cast<std::int32_t>(key.size()), record, 5);
    std::copy(key.begin(), key.end(), record.begin() + 9);
    std::copy(value.begin(), value.end(), record.begin() + 9 + static_cast<std::ptrdiff_t>(key.size()));
    return record;
}

std::vector<std::uint8_t> DataClient::GetEncodeData(std::uint8_t typeId, const PreferenceData& value) {
    if (typeId < 1 || typeId > std::variant_size_v<PreferenceData>) {
        throw NotSupportedException(engine::Format("Not supported for typeId {0}", static_cast<int>(typeId)));
    }
    // The bytes come from the coder of the alternative held, the id from the caller. If they
    // differed, the record would be read back as another kind.
    if (TypeIdOf(value) != typeId) throw InvalidCastException("Specified cast is not valid.");
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            return GetDataCoder<T>().Encode(v);
        },
        value);
}

std::vector<std::uint8_t> DataClient::ToBytes(const std::string& key, const PreferenceData& value, std::uint8_t typeId) {
    return Build(key, typeId, GetEncodeData(typeId, value));
}

// The round trip through the decoder can change ill-formed bytes and so the key's size. FromBytes
// therefore finds the value by the stored key length, not by the size of this string.
std::string DataClient::ReadKey(std::span<const std::uint8_t> bytes, std::int64_t offset) {
    auto key = PreferenceBytes::Slice(bytes, offset + 5, Decode(bytes, offset + 1));
    return engine::Utf8::Encode(engine::Utf8::Decode(std::string_view(reinterpret_cast<const char*>(key.data()), key.size())));
}

std::pair<std::string, Value> DataClient::ReadBytes(std::span<const std::uint8_t> bytes, std::int64_t offset,
                                                    std::int32_t formatLength) {
    const auto typeId = static_cast<std::uint8_t>(PreferenceBytes::ReadLittleEndian(bytes, offset + 4, 1));
    auto read = [&]<typename T>() {
        // FromBytes starts at the type id byte, but the entry keeps the header's offset, since
        // that is where a deleted mark goes.
        auto [key, value] = FromBytes<T>(bytes, offset + 4, formatLength);
        return std::pair<std::string, Value>(
            std::move(key), Value{typeId, static_cast<std::int32_t>(offset), formatLength, std::move(value)});
    };
    switch (typeId) {
        case 1: return read.template operator()<bool>();
        case 2: return read.template operator()<std::int32_t>();
        case 3: return read.template operator()<float>();
        case 4: return read.template operator()<std::int64_t>();
        case 5: return read.template operator()<double>();
        case 6: return read.template operator()<std::string>();
        case 7: return read.template operator()<ByteArray>();
        default: throw NotSupportedException("Specified method is not supported.");
    }
}

std::pair<bool, std::int32_t> DataClient::ToFlag(std::span<const std::uint8_t> bytes, std::int64_t offset) {
    const auto header = static_cast<std::uint32_t>(Decode(bytes, offset));
    return {(header & DeletedFlag) != 0, static_cast<std::int32_t>(header & ~DeletedFlag)};
}

// Length 12 becomes 0x4000000C, stored as 0C 00 00 40. The length survives the mark, so a scan can
// still step over the dead record.
std::vector<std::uint8_t> DataClient::ToDeleteBytes(std::int32_t formatLength) {
    if (formatLength >= LengthLimit) throw ArgumentException("Value is too long.");
    std::vector<std::uint8_t> marker(4);
    Encode(static_cast<std::int32_t>(static_cast<std::uint32_t>(formatLength) | DeletedFlag), marker, 0);
    return marker;
}

}  // namespace Plinthar::Archive

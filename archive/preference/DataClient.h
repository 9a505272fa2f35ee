#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "archive/ArchiveExceptions.h"
#include "archive/preference/DataCoders.h"
#include "archive/preference/Value.h"
#include "core/runtime/TypeName.h"
#include "engine/core/Format.h"

namespace Plinthar::Archive {

// The codec of preference records. A record is, little-endian and with no
// padding: a 4-byte header (bits 0-29 and 31 the length L of what follows,
// bit 30 the deleted flag), the type id (1 byte), the key length K (signed
// 4 bytes), the K bytes of the UTF-8 key, then L - 5 - K value bytes. No
// state but the coder table; safe from any thread. Every read is checked
// against the data it is given: one that leaves it throws std::out_of_range.
class DataClient {
public:
    // The largest record length plus one: bit 30 stays free for the flag.
    static constexpr std::int64_t LengthLimit = std::int64_t{1} << 30;
    static constexpr std::uint32_t DeletedFlag = 0x40000000;

    // `value` as 4 bytes little-endian at `offset` of `bytes`.
    static void Encode(std::int32_t value, std::span<std::uint8_t> bytes, std::int64_t offset);
    // The 4-byte little-endian integer at `offset`.
    static std::int32_t Decode(std::span<const std::uint8_t> bytes, std::int64_t offset);

    // The coder of T's kind: NotSupportedException "Not supported type {0}."
    // for a type of no kind.
    template <typename T>
    static const IDataCoder<T>& GetDataCoder() {
        const IDataCoder<>* coder = FindCoder(typeid(T));
        if (!coder) throw NotSupportedException(engine::Format("Not supported type {0}.", GameServices::TypeName<T>()));
        auto* typed = dynamic_cast<const IDataCoder<T>*>(coder);
        if (!typed) {
            throw ArgumentException(
                engine::Format("The IDataCoder for type {0} is not matched. ", GameServices::TypeName<T>()));
        }
        return *typed;
    }

    // A whole record of a typed value. A record of 2^30 bytes after its
    // header or more throws ArgumentException "Value is too long.".
    template <typename T>
    static std::vector<std::uint8_t> ToBytes(const std::string& key, const T& value) {
        const auto& coder = GetDataCoder<T>();
        return Build(key, coder.GetTypeId(), coder.Encode(value));
    }
    // The same for a value held with its type id (records rebuilt from
    // memory): "Not supported for typeId {0}" for an id outside 1-7, and
    // InvalidCastException when the value is not of that kind.
    static std::vector<std::uint8_t> ToBytes(const std::string& key, const PreferenceData& value, std::uint8_t typeId);
    static std::vector<std::uint8_t> GetEncodeData(std::uint8_t typeId, const PreferenceData& value);

    // The key and value of the record whose type id byte is at `offset`,
    // `formatLength` being its L: ArgumentException "type not matched." when
    // the record holds another kind.
    template <typename T>
    static std::pair<std::string, T> FromBytes(std::span<const std::uint8_t> bytes, std::int64_t offset,
                                               std::int64_t formatLength) {
        const auto& coder = GetDataCoder<T>();
        if (PreferenceBytes::ReadLittleEndian(bytes, offset, 1) != coder.GetTypeId()) {
            throw ArgumentException("type not matched.");
        }
        std::string key = ReadKey(bytes, offset);
        const std::int64_t keyLength = static_cast<std::int64_t>(Decode(bytes, offset + 1));
        T value = coder.Decode(bytes, offset + 5 + keyLength, formatLength - keyLength - 5);
        return {std::move(key), std::move(value)};
    }
    // The key and entry of the record at `offset` whose L is `formatLength`,
    // of whatever kind its type id names (NotSupportedException otherwise).
    static std::pair<std::string, Value> ReadBytes(std::span<const std::uint8_t> bytes, std::int64_t offset,
                                                   std::int32_t formatLength);

    // The header at `offset`: (deleted, L). Bit 31 stays in L, so such a
    // header gives a negative length.
    static std::pair<bool, std::int32_t> ToFlag(std::span<const std::uint8_t> bytes, std::int64_t offset);
    // The 4 bytes that mark a record of length `formatLength` deleted.
    static std::vector<std::uint8_t> ToDeleteBytes(std::int32_t formatLength);

    // L of a record with this many key and value bytes; "Value is too long."
    // when it would reach 2^30.
    static std::int32_t RecordLength(std::size_t keyBytes, std::size_t valueBytes);

private:
    static const IDataCoder<>* FindCoder(std::type_index type);
    static std::vector<std::uint8_t> Build(const std::string& key, std::uint8_t typeId,
                                           const std::vector<std::uint8_t>& value);
    // The key of the record whose type id byte is at `offset`; a negative
    // key length reads as out of range.
    static std::string ReadKey(std::span<const std::uint8_t> bytes, std::int64_t offset);
};

}  // namespace Plinthar::Archive

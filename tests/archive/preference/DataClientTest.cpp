/*
 * Pins down the binary record format of the preference store, byte for byte. A record is a 4-byte
 * little-endian header, a type id byte, a 4-byte key length K, the key in UTF-8 and then the
 * value. The header's low bits hold L, the count of bytes after the header, and its bit 30 marks a
 * deletion. The tests build records with ToBytes, read them back with ReadBytes or FromBytes, and
 * alter single bytes to check which input is tolerated and which is refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "archive/ArchiveFixture.h"
#include "archive/preference/DataClient.h"
#include "core/runtime/TypeName.h"

using namespace Plinthar::Archive;
using Bytes = std::vector<std::uint8_t>;
using qmtest::ErrorOf;

namespace {

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

TEST(DataClientTest, RecordsAndMarkersAreByteExact) {
    // L is 1 for the type id, 4 for K, 3 for the key and 4 for the value: 12, or 0x0C. The whole
    // record is 16 bytes, because L leaves out the header itself.
    EXPECT_EQ(DataClient::ToBytes<std::int32_t>("abc", 7),
              (Bytes{0x0C, 0, 0, 0, 0x02, 0x03, 0, 0, 0, 'a', 'b', 'c', 0x07, 0, 0, 0}));
    EXPECT_EQ(DataClient::ToBytes<bool>("abc", true), (Bytes{0x09, 0, 0, 0, 0x01, 0x03, 0, 0, 0, 'a', 'b', 'c', 0x01}));
    // A deletion marker is a header alone. It holds the length 12 with bit 30 set, which is 0x40
    // in the last of the four little-endian bytes.
    EXPECT_EQ(DataClient::ToDeleteBytes(12), (Bytes{0x0C, 0, 0, 0x40}));
    // An empty key still has its four length bytes, so the value starts at offset 9 and L is 1 + 4
    // + 0 + 4 = 9. The bits of 1.0f are 0x3F800000, written low byte first.
    EXPECT_EQ(DataClient::ToBytes<float>("", 1.0f), (Bytes{0x09, 0, 0, 0, 0x03, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}));
    EXPECT_EQ(DataClient::ToBytes<std::int64_t>("k", -2),
              (Bytes{0x0E, 0, 0, 0, 0x04, 0x01, 0, 0, 0, 'k', 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The untyped form, as records are rebuilt from memory, writes the same bytes.
    EXPECT_EQ(DataClient::ToBytes("abc", PreferenceData{std::int32_t{7}}, 2), DataClient::ToBytes<std::int32_t>("abc", 7));

    Bytes header(4);
    DataClient::Encode(0x01020304, header, 0);
    EXPECT_EQ(header, (Bytes{0x04, 0x03, 0x02, 0x01})) << "little-endian whatever the machine";
    EXPECT_EQ(DataClient::Decode(header, 0), 0x01020304);
}

// Bit 30 is taken out and returned as the flag; the other 31 bits are kept, bit 31 included. A
// header of 0xC000000C thus gives deleted and 0x8000000C, which is negative as a signed length and
// so can be told from a valid one.
TEST(DataClientTest, ToFlagSplitsTheDeletedBitAndKeepsBit31) {
    const struct {
        Bytes header;
        bool deleted;
        std::int32_t length;
    } cases[] = {
        {{0x0C, 0, 0, 0x40}, true, 12},
        {{0x0C, 0, 0, 0x00}, false, 12},
        {{0x0C, 0, 0, 0x80}, false, static_cast<std::int32_t>(0x8000000Cu)},
        {{0x0C, 0, 0, 0xC0}, true, static_cast<std::int32_t>(0x8000000Cu)},
        {{0xFF, 0xFF, 0xFF, 0x3F}, false, 0x3FFFFFFF},
    };
    for (const auto& c : cases) {
        auto [deleted, length] = DataClient::ToFlag(c.header, 0);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(length, c.length);
    }
    EXPECT_LT(DataClient::ToFlag(cases[2].header, 0).second, 0);
    // Three bytes cannot hold a header, so this is a range error and not a read of what is there.
    EXPECT_THROW(DataClient::ToFlag(Bytes{0x0C, 0, 0}, 0), std::out_of_range);
}

TEST(DataClientTest, EveryKindReadsBackWithItsTypeIdAndPlace) {
    const Bytes junk{0xAA, 0xBB};
    const struct {
        const char* name;
        std::string key;
        PreferenceData value;
        // Equals 5 + K + the size of the value, with K counted in bytes. For the text case the
        // value takes 3 bytes for 李, 1 for the blank and 2 for é, so L is 5 + 1 + 6 = 12.
        std::int32_t formatLength;  // L
    } cases[] = {
        {"bool", "abc", true, 9},
        {"int", "abc", std::int32_t{-7}, 12},
        {"float", "f", 0.25f, 10},
        {"long", "l", std::int64_t{1} << 40, 14},
        {"double", "d", 2.5, 14},
        {"text", "t", std::string("李 é"), 5 + 1 + 6},
        {"empty text", "t", std::string(), 6},
        {"bytes", "b", ByteArray(Bytes{1, 2, 3}), 9},
        {"empty bytes", "b", ByteArray(Bytes{}), 6},
        {"empty key", "", std::int32_t{1}, 9},
        {"key counted in UTF-8 bytes", "é", std::int32_t{1}, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto record = DataClient::ToBytes(c.key, c.value, TypeIdOf(c.value));
        ASSERT_EQ(static_cast<std::int32_t>(record.size()), c.formatLength + 4);
        // The key length sits at offset 5, behind the 4 header bytes and the type id.
        EXPECT_EQ(DataClient::Decode(record, 5), static_cast<std::int32_t>(c.key.size())) << "K";
        // At an offset inside a larger image, with bytes after it.
        const auto image = Concat(Concat(junk, record), junk);
        // The offset 2 is where the header starts, and the entry reports it back unchanged. Text
        // and byte arrays state no length of their own, so L alone must stop the read before the
        // junk that follows.
        auto [key, entry] = DataClient::ReadBytes(image, 2, c.formatLength);
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(entry.TypeId, TypeIdOf(c.value));
        EXPECT_EQ(entry.Offset, 2);
        EXPECT_EQ(entry.FormatLength, c.formatLength);
        EXPECT_EQ(entry.Data, c.value);
    }
}

TEST(DataClientTest, DecodingIsLenientWhereTheFormatSaysSo) {
    // Any non-zero byte is true.
    auto record = DataClient::ToBytes<bool>("abc", true);
    // Offset 12 is the value: 4 header bytes, 1 type id, 4 for the key length and 3 for the key.
    record[12] = 2;
    EXPECT_EQ(DataClient::ReadBytes(record, 0, 9).second.Data, PreferenceData(true));
    // Ill-formed UTF-8 in a key or a text becomes U+FFFD.
    auto text = DataClient::ToBytes<std::string>("k\xFF", "a\xC3");
    // The length argument is L, hence the size less the 4 header bytes. The decoded key is longer
    // than the stored one, since the single byte 0xFF turns into the three bytes of U+FFFD.
    auto [key, entry] = DataClient::ReadBytes(text, 0, static_cast<std::int32_t>(text.size()) - 4);
    EXPECT_EQ(key, "k\xEF\xBF\xBD");
    EXPECT_EQ(entry.Data, PreferenceData(std::string("a\xEF\xBF\xBD")));
    // Fixed-width values read their width, whatever length the record states.
    auto shortened = DataClient::ToBytes<std::int32_t>("abc", 7);
    // FromBytes starts at the type id, offset 4, where ReadBytes starts at the header. The stated
    // length 8 leaves no room for a value after 1 + 4 + 3 bytes, yet the four bytes of the integer
    // are read.
    EXPECT_EQ(DataClient::FromBytes<std::int32_t>(shortened, 4, 8).second, 7);
}

TEST(DataClientTest, ReadsThatLeaveTheDataAreRangeErrors) {
    const auto record = DataClient::ToBytes<std::int32_t>("abc", 7);
    const Bytes cut(record.begin(), record.end() - 1);
    EXPECT_THROW(DataClient::ReadBytes(cut, 0, 12), std::out_of_range) << "value past the end";
    auto hugeKey = record;
    // Overwrites K at offset 5. The value is positive, so a check for negative lengths does not
    // catch it; it has to be compared with the end of the data.
    DataClient::Encode(0x7FFFFFF0, hugeKey, 5);
    EXPECT_THROW(DataClient::ReadBytes(hugeKey, 0, 12), std::out_of_range) << "key past the end";
    auto negativeKey = record;
    DataClient::Encode(-1, negativeKey, 5);
    EXPECT_THROW(DataClient::ReadBytes(negativeKey, 0, 12), std::out_of_range) << "negative key length";
    const auto text = DataClient::ToBytes<std::string>("k", "abc");
    // The text length is worked out as L - 5 - K, here 5 - 5 - 1 = -1. For the byte array below it
    // is 4 - 5 - 1 = -2. Both must be refused before the number is used as a size.
    EXPECT_THROW(DataClient::ReadBytes(text, 0, 5), std::out_of_range) << "negative text length";
    const auto bytes = DataClient::ToBytes<ByteArray>("k", Bytes{1});
    EXPECT_THROW(DataClient::ReadBytes(bytes, 0, 4), std::out_of_range) << "negative byte array length";
    EXPECT_THROW(DataClient::Decode(record, -1), std::out_of_range);
    // The record has 16 bytes and Decode reads four, so 12 is the last offset that fits. Starting
    // at 13 would need a byte at index 16.
    EXPECT_THROW(DataClient::Decode(record, 13), std::out_of_range);
}

TEST(DataClientTest, LengthsReachingTwoToThe30AreRefused) {
    // Key plus value of 1,073,741,819 bytes make L = 2^30; one byte less is
    // the longest record (counted, not allocated).
    EXPECT_EQ(ErrorOf<ArgumentException>([] { DataClient::RecordLength(1, 1073741818); }), "Value is too long.");
    EXPECT_EQ(ErrorOf<ArgumentException>([] { DataClient::RecordLength(1073741819, 0); }), "Value is too long.");
    EXPECT_EQ(DataClient::RecordLength(1, 1073741817), (1 << 30) - 1);
    // In size_t arithmetic SIZE_MAX + 10 wraps round to 9, which would look like a short record.
    // The sizes must be checked before they are added.
    EXPECT_EQ(ErrorOf<ArgumentException>([] { DataClient::RecordLength(SIZE_MAX, 10); }), "Value is too long.")
        << "no overflow slips under the limit";
    EXPECT_EQ(ErrorOf<ArgumentException>([] { DataClient::ToDeleteBytes(1 << 30); }), "Value is too long.");
    // The largest length fills bits 0 to 29, and the flag adds bit 30, which gives 0x7FFFFFFF. Bit
    // 31 stays clear.
    EXPECT_EQ(DataClient::ToDeleteBytes((1 << 30) - 1), (Bytes{0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(DataClientTest, ValueEqualityFollowsEachKind) {
    const auto& floats = DataClient::GetDataCoder<float>();
    EXPECT_TRUE(floats.ValueEquals(1.00000f, 1.00009f));
    EXPECT_FALSE(floats.ValueEquals(1.0f, 1.0002f));
    const auto& doubles = DataClient::GetDataCoder<double>();
    EXPECT_TRUE(doubles.ValueEquals(1.0, 1.00009));
    EXPECT_TRUE(doubles.ValueEquals(0.0, 0.00009999999));
    // 0.0001f is about 0.0000999999975, slightly less than the double 0.0001, so a difference of
    // 0.0001 is already outside. The 0.00009999999 above is just inside.
    EXPECT_FALSE(doubles.ValueEquals(0.0, 0.0001)) << "the tolerance is 0.0001 in single precision";
    EXPECT_FALSE(doubles.ValueEquals(1.0, 1.0002));

    const auto& bytes = DataClient::GetDataCoder<ByteArray>();
    // Equality and storage differ here: the coder tells an absent array from an empty one, but
    // both write the same bytes, so the difference is lost once a value is saved.
    EXPECT_FALSE(bytes.ValueEquals(std::nullopt, Bytes{})) << "absent is not empty";
    EXPECT_TRUE(bytes.ValueEquals(std::nullopt, std::nullopt));
    EXPECT_FALSE(bytes.ValueEquals(Bytes{1}, Bytes{1, 2}));
    EXPECT_FALSE(bytes.ValueEquals(Bytes{1, 2}, Bytes{1, 3}));
    EXPECT_TRUE(bytes.ValueEquals(Bytes{1, 2}, Bytes{1, 2}));
    // An absent array writes no bytes: it reads back empty.
    EXPECT_EQ(DataClient::ToBytes<ByteArray>("b", std::nullopt), DataClient::ToBytes<ByteArray>("b", Bytes{}));

    EXPECT_TRUE(DataClient::GetDataCoder<bool>().ValueEquals(true, true));
    EXPECT_FALSE(DataClient::GetDataCoder<std::string>().ValueEquals("a", "A")) << "ordinal";
}

TEST(DataClientTest, KindErrorsCarryTheirTexts) {
    EXPECT_EQ(ErrorOf<NotSupportedException>([] { DataClient::GetDataCoder<char>(); }),
              "Not supported type " + Plinthar::GameServices::TypeName<char>() + ".");
    EXPECT_EQ(ErrorOf<NotSupportedException>([] { DataClient::ToBytes("k", PreferenceData{true}, 8); }),
              "Not supported for typeId 8");
    EXPECT_EQ(ErrorOf<NotSupportedException>([] { DataClient::ToBytes("k", PreferenceData{true}, 0); }),
              "Not supported for typeId 0");
    // Type id 2 exists and means a 32-bit integer, so the error is a failed cast of the bool,
    // unlike the unknown ids 8 and 0 above.
    EXPECT_THROW(DataClient::ToBytes("k", PreferenceData{true}, 2), InvalidCastException);

    const auto record = DataClient::ToBytes<std::int32_t>("abc", 7);
    // The record carries type id 2 and the caller asks for a bool. The ids are compared, so the
    // value is not reinterpreted from its first byte.
    EXPECT_EQ(ErrorOf<ArgumentException>([&] { DataClient::FromBytes<bool>(record, 4, 12); }), "type not matched.");
    auto unknown = record;
    // Offset 4 is the type id byte, directly after the header.
    unknown[4] = 9;
    EXPECT_THROW(DataClient::ReadBytes(unknown, 0, 12), NotSupportedException);
}

}  // namespace

/*
 * Checks the decoder from both sides: strings built with TcCore and TcVendors must come back with
 * the values put in, and broken ones must raise TcStringDecodeError. The encoder accepts a wrong
 * version or range as readily as a right one, which is how several broken strings are made. The
 * last test feeds 100000 seeded random texts, five kinds in turn, to reach combinations the
 * written cases leave out.
 */
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "analytics/consent/TcString.h"
#include "analytics/consent/TcStringEncoder.h"

using Pellucid::TcStringDecodeError;
using Pellucid::TcStringDecoder;
using qmtest::TcBits;
using qmtest::TcCore;

namespace {

TEST(TcStringTest, ReadsTheCoreSegment) {
    TcCore core;
    core.purposes = {1, 3, 4, 24};
    core.liPurposes = {2, 7};
    // The largest id sets the length, so this section is a 760-bit field with id 1 at its start
    // and the run at its very end. Checking 749 and 761 catches a shift by one on either side.
    core.vendors.runs = {{1, 1}, {750, 760}};
    core.liVendors.runs = {{755, 755}};
    auto m = TcStringDecoder::Decode(core.Encode());
    EXPECT_EQ(TcCore{}.Header().Size(), 213u);  // the vendor consents start at bit 213
    EXPECT_EQ(m.Version, 2);
    EXPECT_EQ(m.CmpId, 300);
    EXPECT_EQ(m.ConsentLanguage, "EN");
    EXPECT_EQ(m.VendorListVersion, 150);
    for (int p = 1; p <= 24; ++p) EXPECT_EQ(m.PurposeConsented(p), p == 1 || p == 3 || p == 4 || p == 24) << p;
    EXPECT_FALSE(m.PurposeConsented(0));
    EXPECT_FALSE(m.PurposeConsented(25));
    EXPECT_EQ(m.VendorConsents.MaxVendorId, 760);
    for (int id : {1, 750, 755, 760}) EXPECT_TRUE(m.VendorConsents.Contains(id)) << id;
    for (int id : {2, 749, 761}) EXPECT_FALSE(m.VendorConsents.Contains(id)) << id;
    EXPECT_TRUE(m.VendorLegitimateInterests.Contains(755));
    EXPECT_FALSE(m.DisclosedVendors.has_value());
}

TEST(TcStringTest, RangesAndBitFieldsAgree) {
    for (bool asRanges : {false, true}) {
        TcCore core;
        core.vendors.runs = {{3, 3}, {10, 12}, {755, 755}};
        core.vendors.asRanges = asRanges;
        auto m = TcStringDecoder::Decode(core.Encode());
        // The bit field holds 10, 11 and 12 as three separate set bits; the decoder must join
        // neighbours into {10, 12} for both forms to give equal lists.
        EXPECT_EQ(m.VendorConsents.Ranges, (std::vector<std::pair<int, int>>{{3, 3}, {10, 12}, {755, 755}})) << asRanges;
    }
}

TEST(TcStringTest, ReadsEveryFurtherSegment) {
    auto core = TcCore{}.Encode();
    TcBits disclosed;
    // Further segments open with a 3-bit type: 1 for disclosed vendors, 2 for allowed vendors, 3
    // for the publisher.
    disclosed.Put(1, 3);
    qmtest::TcVendors{{{5, 9}}, true}.Write(disclosed);
    TcBits allowed;
    allowed.Put(2, 3);
    qmtest::TcVendors{{{2, 2}}}.Write(allowed);
    TcBits publisher;
    // After the type come 24 consent bits, 24 legitimate interest bits, the custom purpose count
    // in 6 bits, then that many bits for consent and again for legitimate interest. The count 3
    // must match the two 3-bit fields.
    publisher.Put(3, 3).Put(0x800000, 24).Put(0, 24).Put(3, 6).Put(0b101, 3).Put(0, 3);
    auto m = TcStringDecoder::Decode(core + "." + disclosed.Base64() + "." + allowed.Base64() + "." + publisher.Base64());
    ASSERT_TRUE(m.DisclosedVendors && m.AllowedVendors && m.Publisher);
    EXPECT_TRUE(m.DisclosedVendors->Contains(7));
    EXPECT_TRUE(m.AllowedVendors->Contains(2));
    EXPECT_EQ(m.Publisher->NumCustomPurposes, 3);
    EXPECT_EQ(m.Publisher->CustomPurposesConsent, 0b101u);
}

TEST(TcStringTest, MalformedStringsAreDecodeErrors) {
    auto valid = TcCore{}.Encode();
    auto withVendors = [](std::vector<std::pair<int, int>> runs, int max) {
        TcCore core;
        core.vendors.runs = std::move(runs);
        core.vendors.asRanges = true;
        // A given maximum keeps the section's limit apart from its runs; derived from {4, 11} it
        // would be 11 and the range would be valid.
        core.vendors.maxVendorId = max;
        return core.Encode();
    };
    TcCore v1;
    v1.version = 1;
    TcBits unknownSegment;
    unknownSegment.Put(6, 3).Put(0, 30);
    // Two entries fail at a chosen depth: half of the 44 characters is 132 bits, short of the
    // 213-bit header, while "I" is 001000, a disclosed vendors type with three bits left where the
    // maximum needs 16.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"bad character", valid.substr(0, 10) + "+" + valid.substr(11)},
        {"padding", valid + "=="},
        {"version 1", v1.Encode()},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"vendor id 0", withVendors({{0, 4}}, 10)},
        {"end before start", withVendors({{8, 4}}, 10)},
        {"past MaxVendorId", withVendors({{4, 11}}, 10)},
        {"empty segment", valid + ".."},
        {"unknown segment", valid + "." + unknownSegment.Base64()},
        {"short segment", valid + ".I"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_THROW(TcStringDecoder::Decode(text), TcStringDecodeError) << name;
    }
}

// Random texts and damaged valid strings: each decodes or fails with a
// decode error; the sanitizers watch every read.
TEST(TcStringTest, RandomAndMutatedInputNeverEscapes) {
    std::mt19937 rng(20261231);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.=+/ \x80";
    TcCore rich;
    rich.purposes = {1, 3, 4, 7};
    rich.vendors.runs = {{1, 40}, {755, 755}};
    rich.vendors.asRanges = true;
    rich.liVendors.runs = {{2, 9}};
    TcBits disclosed;
    disclosed.Put(1, 3);
    qmtest::TcVendors{{{5, 9}}}.Write(disclosed);
    const std::vector<std::string> seeds = {TcCore{}.Encode(), rich.Encode(), rich.Encode() + "." + disclosed.Base64()};
    // Gives an index from 0 to n - 1; n must be at least 1, as 0 would wrap around.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    int decoded = 0, rejected = 0;
    for (int i = 0; i < 100000; ++i) {
        std::string text;
        switch (i % 5) {
            case 0:  // random text
                for (std::size_t n = pick(120); n > 0; --n) text += alphabet[pick(alphabet.size())];
                break;
            case 1: {  // bit flips
                text = seeds[pick(seeds.size())];
                for (int f = 0, n = 1 + static_cast<int>(pick(6)); f < n; ++f) {
                    auto& c = text[pick(text.size())];
                    // The first 64 entries of `alphabet` are the base64url characters, and dots
                    // stay, so the damage changes values but not the segment layout.
                    if (c != '.') c = alphabet[pick(64)];
                }
                break;
            }
            case 2:  // truncations
                text = seeds[pick(seeds.size())];
                text.resize(pick(text.size() + 1));
                break;
            case 3: {  // huge MaxVendorId or NumEntries, little data behind
                auto bits = TcCore{}.Header();
                // Counts of up to 65535 and 4095 stand before fewer than 200 bits, so a decoder
                // that took them at their word would read past the end.
                bits.Put(pick(65536), 16);
                const bool ranges = pick(2) == 0;
                bits.Put(ranges ? 1 : 0, 1);
                if (ranges) bits.Put(pick(4096), 12);
                for (std::size_t n = pick(200); n > 0; --n) bits.Put(pick(2), 1);
                text = bits.Base64();
                break;
            }
            default: {  // extra segments
                text = seeds[pick(seeds.size())];
                for (std::size_t n = 1 + pick(3); n > 0; --n) {
                    text += ".";
                    for (std::size_t k = pick(20); k > 0; --k) text += alphabet[pick(64)];
                }
            }
        }
        try {
            (void)TcStringDecoder::Decode(text);
            ++decoded;
        } catch (const TcStringDecodeError& e) {
            EXPECT_STRNE(e.what(), "");
            ++rejected;
        }
    }
    // Guards the loop itself: both outcomes must have occurred, or one of them went untested.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(rejected, 0);
}

}  // namespace

/*
 * Feeds 100000 random preference images to PreferenceArchive::ParseImage and checks what it keeps.
 * RandomRecord encodes one entry, RandomImage joins up to six of them and may damage the result,
 * and Rebuilt encodes the kept entries again for a second parse. A single generator is passed
 * through by reference, so each image depends on the draws made before it: adding or removing one
 * draw changes the images that follow.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "archive/preference/DataClient.h"
#include "archive/preference/PreferenceArchive.h"

using namespace Plinthar::Archive;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A record of a random kind, key and value.
Bytes RandomRecord(std::mt19937& rng) {
    // Gives 0 to n - 1. The count must be above zero, since the remainder by zero is undefined.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Keys have 0 to 5 bytes of any value, zero bytes included, so an image can hold an empty key
    // or the same key twice.
    std::string key(static_cast<std::size_t>(pick(6)), 'a');
    for (auto& c : key) c = static_cast<char>(pick(256));
    switch (pick(7)) {
        case 0: return DataClient::ToBytes<bool>(key, pick(2) == 1);
        case 1: return DataClient::ToBytes<std::int32_t>(key, static_cast<std::int32_t>(rng()));
        case 2: return DataClient::ToBytes<float>(key, static_cast<float>(pick(1000)) / 7.0f);
        // The shift moves a 32-bit draw up by 20 bits, which gives values too large for 32 bits.
        case 3: return DataClient::ToBytes<std::int64_t>(key, static_cast<std::int64_t>(rng()) << 20);
        case 4: return DataClient::ToBytes<double>(key, static_cast<double>(rng()) / 3.0);
        case 5: {
            std::string text(static_cast<std::size_t>(pick(8)), 'x');
            for (auto& c : text) c = static_cast<char>(pick(256));
            return DataClient::ToBytes<std::string>(key, text);
        }
        default: return DataClient::ToBytes<ByteArray>(key, Bytes(static_cast<std::size_t>(pick(8)), 0x5A));
    }
}

// A file of a few records, some marked deleted, then damaged in one of the
// ways a torn write, a bad disk or a hostile file would.
Bytes RandomImage(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    Bytes image;
    std::vector<std::size_t> starts;
    // About one image in ten is plain noise of 0 to 63 bytes with no record structure at all.
    if (pick(10) == 0) {
        image.resize(static_cast<std::size_t>(pick(64)));
        for (auto& b : image) b = static_cast<std::uint8_t>(rng());
        return image;
    }
    for (int n = pick(7); n > 0; --n) {
        auto record = RandomRecord(rng);
        // Byte 3 is the top byte of the record's header, so this sets bit 30, the deleted mark.
        if (pick(4) == 0) record[3] |= 0x40;
        starts.push_back(image.size());
        image.insert(image.end(), record.begin(), record.end());
    }
    // With no records there is no start to choose, and pick(0) below would divide by zero.
    if (image.empty()) return image;
    // The start of a real record, so that the header cases below hit a header and not the middle
    // of a value.
    const std::size_t at = starts[static_cast<std::size_t>(pick(static_cast<int>(starts.size())))];
    switch (pick(6)) {
        case 0:  // bit flips
            for (int n = 1 + pick(4); n > 0; --n) image[static_cast<std::size_t>(pick(static_cast<int>(image.size())))] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1:  // a torn end
            // The new size is 0 to size - 1, so at least one byte goes. A cut that lands between
            // two records leaves a shorter but whole image.
            image.resize(static_cast<std::size_t>(pick(static_cast<int>(image.size()))));
            break;
        case 2:  // bit 31 in a header
            image[at + 3] |= 0x80;
            break;
        case 3:  // a huge or negative key length
            // The key length takes bytes at + 5 to at + 8, so the image must reach at + 9 for the
            // write to stay inside it.
            if (at + 9 <= image.size()) {
                const std::int32_t lengths[] = {0x7FFFFFFF, 0x7FFFFFF0, -1, -0x7FFFFFFF, 1 << 30};
                DataClient::Encode(lengths[pick(5)], image, static_cast<std::int64_t>(at) + 5);
            }
            break;
        case 4:  // a length that runs past the end
            // The length is at least the size of the whole image, so counted from any record it
            // ends past the last byte. It replaces the full header, a deleted mark included.
            DataClient::Encode(static_cast<std::int32_t>(image.size() + static_cast<std::size_t>(pick(100))), image,
                               static_cast<std::int64_t>(at));
            break;
        default:  // left whole
            break;
    }
    return image;
}

// Encodes the kept entries one after another in the container's own order. The handle must hold a
// map, which the test asserts before it calls this.
Bytes Rebuilt(const PreferenceArchive::FileHandle& handle) {
    Bytes image;
    for (const auto& [key, value] : *handle.DataFromFile) {
        auto record = DataClient::ToBytes(key, value.Data, value.TypeId);
        image.insert(image.end(), record.begin(), record.end());
    }
    return image;
}

// Seeded random and damaged images, each parsed from a heap block of exactly
// its size, so that any read past its end trips AddressSanitizer.
TEST(PreferenceImageFuzzTest, DamagedImagesParseSafelyAndWhatIsKeptRebuildsTheSame) {
    // The fixed seed repeats the same images on each run, so the image number in a failure message
    // is enough to find the input again.
    std::mt19937 rng(20250101);
    int damaged = 0;
    for (int i = 0; i < 100000; ++i) {
        const Bytes image = RandomImage(rng);
        auto block = std::make_unique<std::uint8_t[]>(image.size());
        std::copy(image.begin(), image.end(), block.get());
        const std::span<const std::uint8_t> exact(block.get(), image.size());

        const auto handle = PreferenceArchive::ParseImage(exact);
        ASSERT_TRUE(handle.DataFromFile.has_value());
        ASSERT_GE(handle.FileLength, 0);
        ASSERT_LE(static_cast<std::size_t>(handle.FileLength), image.size()) << "image " << i;
        if (!handle.OccurError) {
            // A parse without an error must have used up every byte; one with an error may stop
            // earlier.
            ASSERT_EQ(static_cast<std::size_t>(handle.FileLength), image.size()) << "image " << i;
        }
        damaged += handle.OccurError ? 1 : 0;
        for (const auto& [key, value] : *handle.DataFromFile) {
            // Each kept record has to end inside the accepted length. The sum is made in 64 bits
            // so that a huge length cannot wrap round and pass.
            ASSERT_LE(std::int64_t{value.Offset} + value.FormatLength + 4, handle.FileLength) << "image " << i;
            // Rebuilt encodes from both the value and its type id, so the two have to agree.
            ASSERT_EQ(value.TypeId, TypeIdOf(value.Data));
        }

        const Bytes rebuilt = Rebuilt(handle);
        const auto again = PreferenceArchive::ParseImage(rebuilt);
        ASSERT_FALSE(again.OccurError) << "image " << i << ": " << again.ErrorMessage;
        ASSERT_EQ(again.DataFromFile->size(), handle.DataFromFile->size());
        // Encoding and parsing must undo each other: the second round gives the same bytes, not
        // just the same number of entries.
        ASSERT_EQ(Rebuilt(again), rebuilt) << "image " << i;
    }
    // These bounds keep the test from passing on one-sided input. Of the images, 0.9 / 7 are empty
    // and 0.9 * 6/7 / 6 are left whole, together about 26 in 100, so both outcomes should be
    // common.
    EXPECT_GT(damaged, 10000) << "the damage reaches the parser";
    EXPECT_LT(damaged, 90000) << "whole images stay whole";
}

}  // namespace

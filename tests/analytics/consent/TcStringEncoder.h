/*
 * Builds consent strings field by field, so that a test can choose the values, including ones a
 * decoder must refuse. TcCore lays down the fixed header, lets two TcVendors append their
 * sections, adds the restriction count and turns the bits into text. Nothing is checked on the
 * way: field order and widths are the format, and a changed width shifts what follows.
 */
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qmtest {

// Writes TCF v2 strings for tests: bits, most significant first, as
// base64url without padding.
class TcBits {
public:
    // Appends the low `count` bits, highest first: Put(5, 3) adds 1, 0, 1. Higher bits are dropped
    // without notice, and `count` may be at most 64.
    TcBits& Put(std::uint64_t value, int count) {
        for (int i = count - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
        return *this;
    }
    std::size_t Size() const { return bits_.size(); }
    std::string Base64() const {
        static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        std::string out;
        for (std::size_t i = 0; i < bits_.size(); i += 6) {
            int v = 0;
            // The last group is filled up with zero bits: 259 bits give 44 characters, the last
            // holding one real bit.
            for (std::size_t b = i; b < i + 6; ++b) v = (v << 1) | (b < bits_.size() && bits_[b] ? 1 : 0);
            out += alphabet[v];
        }
        return out;
    }

private:
    std::vector<bool> bits_;
};

// A vendor section: ids as runs, written as a bit field or as ranges.
struct TcVendors {
    std::vector<std::pair<int, int>> runs;
    bool asRanges = false;
    int maxVendorId = -1;  // the largest id when negative

    void Write(TcBits& bits) const {
        int max = maxVendorId;
        if (max < 0) {
            max = 0;
            for (auto [s, e] : runs) max = std::max(max, e);
        }
        bits.Put(static_cast<std::uint64_t>(max), 16).Put(asRanges ? 1 : 0, 1);
        if (asRanges) {
            bits.Put(runs.size(), 12);
            for (auto [s, e] : runs) {
                // A flag bit tells a single id (0, one number) from a run (1, start and end). Ids
                // go out as given, so reversed or zero ids reach the decoder.
                bits.Put(s == e ? 0 : 1, 1).Put(static_cast<std::uint64_t>(s), 16);
                if (s != e) bits.Put(static_cast<std::uint64_t>(e), 16);
            }
            return;
        }
        for (int id = 1; id <= max; ++id) {
            bool in = false;
            for (auto [s, e] : runs) in = in || (id >= s && id <= e);
            bits.Put(in ? 1 : 0, 1);
        }
    }
};

struct TcCore {
    int version = 2;
    std::vector<int> purposes;    // consented
    std::vector<int> liPurposes;  // legitimate interest
    TcVendors vendors;
    TcVendors liVendors;

    static std::uint64_t Mask(const std::vector<int>& purposes) {
        std::uint64_t m = 0;
        // Purpose 1 is the leftmost of 24 bits, so {1, 3} gives 0xA00000. Purposes must lie in 1
        // to 24.
        for (int p : purposes) m |= std::uint64_t{1} << (24 - p);
        return m;
    }

    // Everything before the vendor consents (213 bits).
    TcBits Header() const {
        TcBits b;
        b.Put(static_cast<std::uint64_t>(version), 6).Put(16000000000ull, 36).Put(16000000000ull, 36);
        b.Put(300, 12).Put(2, 12).Put(1, 6).Put(4, 6).Put(13, 6);  // CMP, screen, "EN"
        b.Put(150, 12).Put(4, 6).Put(0, 1).Put(0, 1).Put(0, 12);
        b.Put(Mask(purposes), 24).Put(Mask(liPurposes), 24).Put(0, 1).Put(0, 6).Put(0, 6);
        return b;
    }
    TcBits Bits() const {
        TcBits b = Header();
        vendors.Write(b);
        liVendors.Write(b);
        b.Put(0, 12);  // no publisher restrictions
        return b;
    }
    std::string Encode() const { return Bits().Base64(); }
};

}  // namespace qmtest

/*
 * Decodes a TCF consent string into a TcModel. Decode splits it at the dots; the first segment is
 * read as the core, and later ones are told apart by a three-bit type. Each segment gets its own
 * BitReader, whose position moves with every read, so the order of the read statements is the
 * format itself and must not change. Vendor lists, whether bit fields or ranges, end up as
 * inclusive runs. Errors are thrown, so a caller gets a whole model or none.
 */
#include "analytics/consent/TcString.h"

namespace Pellucid {
namespace {

constexpr int kCoreVersion = 2;
enum SegmentType { kDisclosedVendors = 1, kAllowedVendors = 2, kPublisherTc = 3 };

// Values follow the base64url alphabet: 'A' is 0, 'a' 26 and '0' 52. Anything else, '=' padding
// included, gives -1, which BitReader turns into an error.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// The bits of one segment, read from the front.
class BitReader {
public:
    explicit BitReader(std::string_view segment) {
        if (segment.empty()) throw TcStringDecodeError("Empty segment.");
        bits_.reserve(segment.size() * 6);
        for (std::size_t i = 0; i < segment.size(); ++i) {
            int v = Sextet(segment[i]);
            if (v < 0) throw TcStringDecodeError("Invalid character at " + std::to_string(i) + ".");
            // Highest bit first: 'C' is 2 and becomes 000010, so a six-bit read returns 2, the
            // version ReadCore requires.
            for (int b = 5; b >= 0; --b) bits_.push_back(((v >> b) & 1) != 0);
        }
    }

    std::uint64_t Read(int count) {
        // Checked before any bit is consumed, so a failed read leaves the position alone; 64 is
        // the most that value can hold.
        if (count < 0 || count > 64 || pos_ + static_cast<std::size_t>(count) > bits_.size()) {
            throw TcStringDecodeError("Read of " + std::to_string(count) + " bits past the end at bit " +
                                      std::to_string(pos_) + ".");
        }
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) value = (value << 1) | (bits_[pos_++] ? 1u : 0u);
        return value;
    }
    int ReadInt(int count) { return static_cast<int>(Read(count)); }
    bool ReadBool() { return Read(1) != 0; }
    std::string ReadLetters(int count) {
        std::string text;
        // Six bits per letter, counted from 'A': 4 and 13 give "EN".
        for (int i = 0; i < count; ++i) text += static_cast<char>('A' + ReadInt(6));
        return text;
    }

private:
    std::vector<bool> bits_;
    std::size_t pos_ = 0;
};

// NumEntries, then single ids and ranges, each within 1..maxVendorId.
void ReadRanges(BitReader& r, int maxVendorId, VendorSet& set) {
    const int entries = r.ReadInt(12);
    for (int i = 0; i < entries; ++i) {
        const bool isRange = r.ReadBool();
        const int start = r.ReadInt(16);
        // A single id is stored as a run of length one, so 755 becomes (755, 755).
        const int end = isRange ? r.ReadInt(16) : start;
        if (start == 0) throw TcStringDecodeError("Vendor id 0 in a range.");
        if (end < start) throw TcStringDecodeError("A range ends before it starts.");
        if (end > maxVendorId) throw TcStringDecodeError("A range passes MaxVendorId.");
        // Runs keep the string's order and may overlap or repeat; Contains scans them all, so
        // neither matters to it.
        set.Ranges.emplace_back(start, end);
    }
}

// MaxVendorId, IsRangeEncoding, then a bit field or ranges.
VendorSet ReadVendorSection(BitReader& r) {
    VendorSet set;
    set.MaxVendorId = r.ReadInt(16);
    if (r.ReadBool()) {
        ReadRanges(r, set.MaxVendorId, set);
        return set;
    }
    // Zero means no run is open, which works because ids start at 1. With a maximum of 5 and bits
    // 11011, id 3 closes (1, 2) and id 4 opens the next run.
    int runStart = 0;
    for (int id = 1; id <= set.MaxVendorId; ++id) {
        if (r.ReadBool()) {
            if (runStart == 0) runStart = id;
        } else if (runStart != 0) {
            set.Ranges.emplace_back(runStart, id - 1);
            runStart = 0;
        }
    }
    // A run reaching the last id meets no zero bit to close it; in that example this adds (4, 5).
    if (runStart != 0) set.Ranges.emplace_back(runStart, set.MaxVendorId);
    return set;
}

TcModel ReadCore(std::string_view segment) {
    BitReader r(segment);
    TcModel m;
    m.Version = r.ReadInt(6);
    // Checked before the remaining fields, whose widths and order are those of this version.
    if (m.Version != kCoreVersion) throw TcStringDecodeError("Unsupported version " + std::to_string(m.Version) + ".");
    m.Created = static_cast<std::int64_t>(r.Read(36));
    m.LastUpdated = static_cast<std::int64_t>(r.Read(36));
    m.CmpId = r.ReadInt(12);
    m.CmpVersion = r.ReadInt(12);
    m.ConsentScreen = r.ReadInt(6);
    m.ConsentLanguage = r.ReadLetters(2);
    m.VendorListVersion = r.ReadInt(12);
    m.TcfPolicyVersion = r.ReadInt(6);
    m.IsServiceSpecific = r.ReadBool();
    m.UseNonStandardStacks = r.ReadBool();
    m.SpecialFeatureOptIns = static_cast<std::uint32_t>(r.Read(12));
    m.PurposesConsent = static_cast<std::uint32_t>(r.Read(24));
    m.PurposesLITransparency = static_cast<std::uint32_t>(r.Read(24));
    m.PurposeOneTreatment = r.ReadBool();
    m.PublisherCC = r.ReadLetters(2);
    m.VendorConsents = ReadVendorSection(r);
    m.VendorLegitimateInterests = ReadVendorSection(r);
    // Bounds on the count are unnecessary: if it exceeds the data, a read in the loop throws.
    const int restrictions = r.ReadInt(12);
    for (int i = 0; i < restrictions; ++i) {
        PublisherRestriction p;
        p.PurposeId = r.ReadInt(6);
        p.RestrictionType = r.ReadInt(2);
        // Restricted vendors carry no MaxVendorId of their own.
        ReadRanges(r, 0xFFFF, p.Vendors);
        m.PublisherRestrictions.push_back(std::move(p));
    }
    return m;
}

void ReadSegment(std::string_view segment, TcModel& m) {
    BitReader r(segment);
    // Bits left over after a segment's fields are ignored, and a repeated segment type replaces
    // the earlier result.
    switch (r.ReadInt(3)) {
        case kDisclosedVendors: m.DisclosedVendors = ReadVendorSection(r); return;
        case kAllowedVendors: m.AllowedVendors = ReadVendorSection(r); return;
        case kPublisherTc: {
            PublisherTc p;
            p.PurposesConsent = static_cast<std::uint32_t>(r.Read(24));
            p.PurposesLITransparency = static_cast<std::uint32_t>(r.Read(24));
            p.NumCustomPurposes = r.ReadInt(6);
            // The count is six bits wide, so at most 63, which fits one Read; a count of 0 reads
            // nothing and gives 0.
            p.CustomPurposesConsent = r.Read(p.NumCustomPurposes);
            p.CustomPurposesLITransparency = r.Read(p.NumCustomPurposes);
            m.Publisher = p;
            return;
        }
        default: throw TcStringDecodeError("Unknown segment type.");
    }
}

}  // namespace

bool VendorSet::Contains(int vendorId) const {
    for (const auto& [start, end] : Ranges) {
        if (vendorId >= start && vendorId <= end) return true;
    }
    return false;
}

bool TcModel::PurposeConsented(int purpose) const {
    if (purpose < 1 || purpose > 24) return false;
    // Purpose 1 was read first and so sits highest: it is shifted down by 23, purpose 24 by 0. The
    // range check above keeps the shift from going negative.
    return ((PurposesConsent >> (24 - purpose)) & 1u) != 0;
}

TcModel TcStringDecoder::Decode(std::string_view tcString) {
    if (tcString.empty()) throw TcStringDecodeError("Empty TC string.");
    TcModel model;
    std::size_t start = 0;
    bool core = true;
    while (true) {
        auto dot = tcString.find('.', start);
        // Without a further dot the rest of the string is the segment. A trailing or doubled dot
        // gives an empty segment, which BitReader rejects.
        auto segment = tcString.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (core) {
            model = ReadCore(segment);
            core = false;
        } else {
            ReadSegment(segment, model);
        }
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return model;
}

}  // namespace Pellucid

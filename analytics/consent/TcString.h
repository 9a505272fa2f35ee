#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Pellucid {

// A consent string that cannot be read.
class TcStringDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Vendor ids as inclusive runs, however the string encoded them.
struct VendorSet {
    int MaxVendorId = 0;
    std::vector<std::pair<int, int>> Ranges;
    bool Contains(int vendorId) const;
};

struct PublisherRestriction {
    int PurposeId = 0;
    int RestrictionType = 0;
    VendorSet Vendors;
};

// The publisher TC segment.
struct PublisherTc {
    std::uint32_t PurposesConsent = 0;  // purpose n is bit (24 - n)
    std::uint32_t PurposesLITransparency = 0;
    int NumCustomPurposes = 0;
    std::uint64_t CustomPurposesConsent = 0;
    std::uint64_t CustomPurposesLITransparency = 0;
};

// A decoded IAB TCF v2 consent string.
struct TcModel {
    int Version = 0;
    std::int64_t Created = 0;      // deciseconds since 1970
    std::int64_t LastUpdated = 0;
    int CmpId = 0;
    int CmpVersion = 0;
    int ConsentScreen = 0;
    std::string ConsentLanguage;
    int VendorListVersion = 0;
    int TcfPolicyVersion = 0;
    bool IsServiceSpecific = false;
    bool UseNonStandardStacks = false;
    std::uint32_t SpecialFeatureOptIns = 0;
    std::uint32_t PurposesConsent = 0;  // purpose n is bit (24 - n)
    std::uint32_t PurposesLITransparency = 0;
    bool PurposeOneTreatment = false;
    std::string PublisherCC;
    VendorSet VendorConsents;
    VendorSet VendorLegitimateInterests;
    std::vector<PublisherRestriction> PublisherRestrictions;
    std::optional<VendorSet> DisclosedVendors;
    std::optional<VendorSet> AllowedVendors;
    std::optional<PublisherTc> Publisher;

    // Purposes 1 to 24; any other is not consented.
    bool PurposeConsented(int purpose) const;
};

// Reads every segment of a TCF v2 string (base64url without padding,
// segments split at "."). Every read is bounds-checked: a bad character,
// a version other than 2, a bad vendor range, an unknown segment or a read
// past the end throws TcStringDecodeError.
class TcStringDecoder {
public:
    static TcModel Decode(std::string_view tcString);
};

}  // namespace Pellucid

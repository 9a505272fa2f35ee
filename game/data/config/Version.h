#pragma once
#include <compare>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A dotted version number such as 1.10.2; missing parts count as 0, so 1.2
// equals 1.2.0.
class Version {
public:
    // Throws std::invalid_argument with the reason on a bad text.
    explicit Version(std::string_view text);
    explicit Version(std::vector<std::uint32_t> parts) : parts_(std::move(parts)) {}

    static const Version& Default();  // 1.0.0

    const std::vector<std::uint32_t>& Parts() const { return parts_; }
    int CompareTo(const Version& other) const;
    bool operator==(const Version& other) const { return CompareTo(other) == 0; }
    std::strong_ordering operator<=>(const Version& other) const { return CompareTo(other) <=> 0; }
    int GetHashCode() const;
    std::string ToString() const;

private:
    std::vector<std::uint32_t> parts_;
};

// Major.Minor.Revision read leniently: a missing or bad part stays 0.
struct VersionMetaData {
    int Major = 0;
    int Minor = 0;
    int Revision = 0;

    explicit VersionMetaData(std::string_view text);
    VersionMetaData(int major, int minor, int revision) : Major(major), Minor(minor), Revision(revision) {}

    static const VersionMetaData& MinVersion();  // 0.0.0
    static const VersionMetaData& MaxVersion();  // 999.999.999

    std::int32_t Value() const;
    bool operator==(const VersionMetaData& other) const { return Value() == other.Value(); }
    std::strong_ordering operator<=>(const VersionMetaData& other) const { return Value() <=> other.Value(); }
};

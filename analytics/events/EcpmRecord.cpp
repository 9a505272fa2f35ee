/*
 * Turns remote rule text into usable eCPM rules, and recorded ad values into bytes and back. The
 * delegate flattens an archive with ToBytes into one file and reads it again through FromBytes.
 * Put and Get fix the byte order for both directions, so a layout change has to touch writer,
 * reader and EntrySize together.
 */
#include "analytics/events/EcpmRecord.h"

#include <fstream>
#include <iterator>

#include "analytics/events/RemoteArrayReader.h"
#include "engine/core/File.h"

namespace Corvelle::Analysis {

namespace {

// Folds both halves into 32 bits so that high bits count too: 0x100000005 gives 1 ^ 5 = 4.
std::int32_t Hash64(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

template <typename T>
void Put(std::vector<std::uint8_t>& out, T value) {
    // Unsigned bits keep the sign out of the shifts; 20 as an i32 is stored as 14 00 00 00.
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// False when fewer than sizeof(T) bytes are left at `at`.
template <typename T>
bool Get(const std::vector<std::uint8_t>& in, std::size_t at, T& value) {
    // Testing `at` first keeps the subtraction from wrapping below zero; on failure `value` is
    // left untouched.
    if (at > in.size() || in.size() - at < sizeof(T)) return false;
    std::make_unsigned_t<T> bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<std::make_unsigned_t<T>>(in[at + i]) << (8 * i);
    value = static_cast<T>(bits);
    return true;
}

}  // namespace

std::optional<std::vector<EcpmConfig>> EcpmCondition::CompileCondition(const std::string& json) {
    auto options = RemoteArrayReader::TryRead<EcpmOption>(json);
    // Unreadable text gives nothing, while a readable array without usable rules gives an empty
    // list, so callers can tell them apart.
    if (!options) return std::nullopt;
    std::vector<EcpmConfig> rules;
    for (const auto& o : *options) {
        EcpmConfig rule{o.event_name,
                        AdTypeExtension::Parse(o.ad_type),
                        o.ecpm_threshold,
                        CalculationMethodExtension::Parse(o.calculation_method),
                        AcquisitionModeExtension::Parse(o.ad_value_acquisition_mode),
                        o.time_limit,
                        o.times_limit};
        // The type is compared with the exact value 1, not tested by bit: "all" is 31 and contains
        // that bit, yet its rule stays.
        if (rule.CalculationMethod == CalculationMethod::Unknown || rule.ADType == static_cast<int>(AdType::Unknown) ||
            rule.ADValueAcquisitionMode == AcquisitionMode::Unknown) {
            continue;
        }
        rules.push_back(std::move(rule));
    }
    return rules;
}

std::int32_t EcpmRecord::GetHashCode() const {
    // Wrapping arithmetic, as the stored hash has it.
    auto h = static_cast<std::uint32_t>(ADType) * 397u ^ static_cast<std::uint32_t>(Hash64(Value));
    h = h * 397u ^ static_cast<std::uint32_t>(Hash64(Timestamp));
    return static_cast<std::int32_t>(h);
}

std::vector<std::uint8_t> EcpmArchive::ToBytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(Records.size() * EntrySize);
    for (const auto& r : Records) {
        // The prefix counts the 20 payload bytes after it, not its own four.
        Put<std::int32_t>(out, 20);
        Put<std::int32_t>(out, r.ADType);
        Put<std::int64_t>(out, r.Value);
        Put<std::int64_t>(out, r.Timestamp);
    }
    return out;
}

EcpmArchive EcpmArchive::FromBytes(const std::vector<std::uint8_t>& bytes) {
    EcpmArchive archive;
    // This also keeps `size - 1` below from wrapping on empty input.
    if (bytes.size() < 20) return archive;
    const std::size_t size = bytes.size();
    std::size_t offset = 0;
    do {
        std::int32_t length = 0;
        if (!Get(bytes, offset, length)) break;
        // The sign is tested first, as a negative length would turn into a huge size_t in the
        // cast.
        if (length <= 0 || offset + static_cast<std::size_t>(length) >= size) break;
        EcpmRecord record;
        if (!Get(bytes, offset + 4, record.ADType) || !Get(bytes, offset + 8, record.Value) ||
            !Get(bytes, offset + 16, record.Timestamp)) {
            break;  // a cut-off tail: the whole records before it stay
        }
        archive.Records.push_back(record);
        offset += static_cast<std::size_t>(length) + 4;
    } while (offset < size - 1);
    return archive;
}

void EcpmArchiveDelegate::ObjectSerialize(const std::filesystem::path& filePath, const EcpmArchive& data) {
    auto bytes = data.ToBytes();
    std::ofstream out(filePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // A failed open or write leaves the stream in a failed state, so one check after the flush
    // catches both.
    if (!out) throw std::runtime_error("Write failed: " + filePath.string());
}

std::optional<EcpmArchive> EcpmArchiveDelegate::DeserializeObject(const std::filesystem::path& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    // A file that cannot be opened throws; one shorter than 20 bytes yields an empty archive.
    if (!in) throw std::runtime_error("Read failed: " + filePath.string());
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return EcpmArchive::FromBytes(bytes);
}

}  // namespace Corvelle::Analysis

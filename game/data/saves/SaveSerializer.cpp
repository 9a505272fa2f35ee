/*
 * Turns a record's tree into a framed, checksummed block of bytes and back, and supplies the paths
 * and file calls around it. Encode puts a 16-byte header before the CBOR payload; Decode checks
 * the header, length and checksum before it parses. WriteTree and ReadTree join these to the disk.
 * A missing file or key comes back as a null tree, while damaged content throws.
 */
#include "game/data/saves/SaveSerializer.h"

#include <array>
#include <system_error>

#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/JsonParse.h"

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'Q', 'M', 'S', 'V'};
// 4 bytes of magic, 2 of version, 2 of zeros, 4 of length and 4 of checksum make 16. Encode's
// order and the offsets in Decode must agree with this.
constexpr std::size_t kHeaderSize = 16;

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    // Low byte first whatever the machine: 0x0102 goes out as 02 01.
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at) {
    std::uint32_t v = 0;
    // Starts at the highest byte, so the bytes 10 01 00 00 (hex) give 0x110, or 272. The caller
    // makes sure four bytes are there.
    for (int i = 3; i >= 0; --i) v = (v << 8) | in[at + static_cast<std::size_t>(i)];
    return v;
}

// Format upgrades go here, one step per version, when the layout changes.
SaveTree UpgradeTree(SaveTree tree, std::uint16_t /*fromVersion*/) { return tree; }

}  // namespace

// Appends to the whole name, so "UserData.bin" gets "UserData.bin.bak" beside it.
std::filesystem::path SaveSettings::BackupPath() const { return folder / (path + ".bak"); }

SaveSettings SaveSerializer::DefaultSettings() {
    SaveSettings s;
    s.folder = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / "Saves";
    return s;
}

void SaveSerializer::Init() {
    auto folder = DefaultSettings().folder;
    std::error_code ec;
    // A folder that already exists is no error, so repeated calls do no harm.
    std::filesystem::create_directories(folder, ec);
    if (ec) throw engine::FileError("Cannot create the save folder: " + ec.message(), folder);
}

std::uint32_t SaveSerializer::Crc32(const std::uint8_t* data, std::size_t size) {
    // Built on first use; initialising a local static is thread-safe, so main thread and worker
    // may both arrive here first.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // The polynomial is in its bit-reversed form, so the shifts go right.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> SaveSerializer::Encode(const std::string& key, const SaveTree& value) {
    SaveTree doc = SaveTree::object();
    doc[key] = value;
    std::vector<std::uint8_t> payload = SaveTree::to_cbor(doc);
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    out.reserve(kHeaderSize + payload.size());
    PutU16(out, FormatVersion);
    PutU16(out, 0);
    PutU32(out, static_cast<std::uint32_t>(payload.size()));
    // Covers the payload alone; the header fields are checked one by one in Decode.
    PutU32(out, Crc32(payload.data(), payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

SaveTree SaveSerializer::Decode(const std::vector<std::uint8_t>& bytes, const std::string& key) {
    // The size test comes first because the comparison and the reads below need a full header.
    if (bytes.size() < kHeaderSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) {
        throw SaveFormatError("not a save file");
    }
    auto version = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
    // With FormatVersion at 1, version 1 passes while 0 and 2 are refused.
    if (version == 0 || version > FormatVersion) {
        throw SaveFormatError("save format version " + std::to_string(version) + " is not supported");
    }
    std::uint32_t length = GetU32(bytes, 8);
    // The payload must fill the rest exactly: a length of 100 needs a file of 116 bytes. The
    // subtraction cannot wrap after the size test above.
    if (bytes.size() - kHeaderSize != length) throw SaveFormatError("save file is truncated or too long");
    const std::uint8_t* payload = bytes.data() + kHeaderSize;
    // Checked before parsing, so damaged bytes are reported as such and do not reach the CBOR
    // reader.
    if (Crc32(payload, length) != GetU32(bytes, 12)) throw SaveFormatError("save file checksum mismatch");
    SaveTree doc;
    try {
        doc = engine::ParseCbor<SaveTree>({payload, length});
    } catch (const std::exception& e) {
        throw SaveFormatError(std::string("save file payload is unreadable: ") + e.what());
    }
    if (!doc.is_object()) throw SaveFormatError("save file payload is not an object");
    doc = UpgradeTree(std::move(doc), version);
    auto it = doc.find(key);
    return it == doc.end() ? SaveTree() : *it;
}

bool SaveSerializer::Exists(const SaveSettings& settings) {
    std::error_code ec;
    return std::filesystem::is_regular_file(settings.FullPath(), ec);
}

void SaveSerializer::WriteTree(const std::string& key, const SaveTree& value, const SaveSettings& settings) {
    engine::File::WriteAtomic(settings.FullPath(), Encode(key, value));
}

SaveTree SaveSerializer::ReadTree(const std::string& key, const SaveSettings& settings) {
    // Tells "never stored" (null) from "stored but damaged", which throws in Decode.
    if (!Exists(settings)) return SaveTree();
    return Decode(engine::File::ReadAllBytes(settings.FullPath(), engine::kMaxJsonBytes), key);
}

void SaveSerializer::Delete(const SaveSettings& settings) {
    std::error_code ec;
    std::filesystem::remove(settings.FullPath(), ec);
    if (ec) throw engine::FileError("Cannot delete save file: " + ec.message(), settings.FullPath());
}

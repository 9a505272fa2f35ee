#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/saves/SaveValue.h"

// Where and how one record file is written. The path is the file name,
// relative to the folder.
struct SaveSettings {
    std::string path;
    std::filesystem::path folder;

    std::filesystem::path FullPath() const { return folder / path; }
    std::filesystem::path BackupPath() const;
};

// The save-file format: one file per record holding one key, the record's
// name, with the record's fields under their names.
//
// Layout: "QMSV", the format version (u16, little-endian), two zero bytes,
// the payload's length (u32) and its CRC-32 (u32), then the payload: the
// tree { key: record } in CBOR. A version above FormatVersion is refused;
// older versions are read through UpgradeTree. Writes are atomic (temporary
// file, flush to disk, rename), so a crash mid-write leaves the old file.
class SaveSerializer {
public:
    static constexpr std::uint16_t FormatVersion = 1;

    // The settings every record starts from: the folder "Saves" in the
    // persistent-data folder.
    static SaveSettings DefaultSettings();
    // Makes the default folder exist.
    static void Init();

    static std::vector<std::uint8_t> Encode(const std::string& key, const SaveTree& value);
    // The value under `key`; null when the file holds no such key. Throws
    // SaveFormatError for anything that is not a whole, intact save file.
    static SaveTree Decode(const std::vector<std::uint8_t>& bytes, const std::string& key);

    static bool Exists(const SaveSettings& settings);
    static void WriteTree(const std::string& key, const SaveTree& value, const SaveSettings& settings);
    // Null when the file or the key is missing.
    static SaveTree ReadTree(const std::string& key, const SaveSettings& settings);

    template <typename T>
    static void Write(const std::string& key, const T& value, const SaveSettings& settings) {
        WriteTree(key, WriteSaveValue(value), settings);
    }

    // The stored value, or `defaultValue` when the file or key is missing.
    template <typename T>
    static T Read(const std::string& key, const T& defaultValue, const SaveSettings& settings) {
        SaveTree tree = ReadTree(key, settings);
        if (tree.is_null()) return defaultValue;
        T value = defaultValue;
        ReadSaveValue(tree, value);
        return value;
    }

    // Removes the file; a missing file is not an error, other failures throw.
    static void Delete(const SaveSettings& settings);

    static std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
};

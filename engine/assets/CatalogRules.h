#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLocation.h"

namespace engine {

// The rules file of an assets folder: which folders hold assets and how their
// files are addressed and labelled. The format is described in
// assets/README.md beside the game's own "catalog.json".
class CatalogRules {
public:
    static constexpr std::string_view FileName = "catalog.json";

    enum class AddressMode {
        Key,                  // the path inside the group folder (the primary key)
        Path,                 // the path from the assets folder: "WordMap/L1.json"
        PathWithoutExtension, // the same without the extension: "UI/UIHome"
        Name                  // the file name without extension: "BgSet"
    };

    struct Group {
        std::string dir;
        AddressMode address = AddressMode::Key;
        std::vector<std::string> labels;
    };

    // Throws std::runtime_error naming `source` and what is wrong.
    static CatalogRules Parse(std::string_view json, const std::string& source);
    static CatalogRules Read(const std::filesystem::path& file);

    const std::vector<Group>& Groups() const { return groups_; }

    // Lists the files of every group under `root`: groups in the rules' order,
    // files sorted by primary key within a group, hidden files (".gitkeep")
    // left out. Throws for a missing group folder and for two files that
    // would share one address.
    std::vector<AssetLocation> Scan(const std::filesystem::path& root) const;

private:
    std::vector<Group> groups_;
};

}  // namespace engine

#pragma once
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where one catalogued asset lives and how it is found.
struct AssetLocation {
    // The file's path inside its group folder, e.g. "question_test_3/b/BgSet.csv".
    std::string primaryKey;
    // What Load asks for, e.g. "WordMap/NAME.json" or "UI/UIHome"; unique in the catalogue.
    std::string address;
    // The file's name without its extension, e.g. "BgSet".
    std::string name;
    std::filesystem::path path;
    std::vector<std::string> labels;

    bool HasLabel(std::string_view label) const {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
};

}  // namespace engine

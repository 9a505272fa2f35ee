/*
 * Turns a JSON rules text into groups, then walks each group's folder to build the catalogue's
 * list of asset locations. Read loads the file and hands it to Parse, which rejects unknown fields
 * and wrong types, so Scan works only with groups that have a folder. Scan derives each file's
 * address from its group's mode and stops at the first address that is already taken. Problems
 * surface as exceptions, with no partial result returned.
 */
#include "engine/assets/CatalogRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"

namespace engine {
namespace {

using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& what) {
    throw std::runtime_error("Bad asset catalogue rules in " + source + ": " + what);
}

CatalogRules::AddressMode ParseMode(const std::string& text, const std::string& source) {
    if (text == "key") return CatalogRules::AddressMode::Key;
    if (text == "path") return CatalogRules::AddressMode::Path;
    if (text == "path-without-extension") return CatalogRules::AddressMode::PathWithoutExtension;
    if (text == "name") return CatalogRules::AddressMode::Name;
    Fail(source, "unknown address mode \"" + text + "\" (key, path, path-without-extension or name)");
}

std::vector<std::string> ParseStrings(const json& value, const std::string& what, const std::string& source) {
    if (!value.is_array()) Fail(source, what + " must be an array of texts");
    std::vector<std::string> out;
    for (auto& item : value) {
        if (!item.is_string() || item.get<std::string>().empty()) Fail(source, what + " must hold non-empty texts");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// A group folder stays inside the assets folder: relative, without "..".
std::string ParseDir(const json& value, const std::string& source) {
    if (!value.is_string() || value.get<std::string>().empty()) Fail(source, "a group needs a \"dir\" text");
    // Normalising first lets inner steps cancel out: "a/../b" becomes "b" and passes, while
    // "a/../../b" becomes "../b" and is caught by the loop below. "a/.." becomes ".", the assets
    // folder itself, which is refused too.
    auto dir = std::filesystem::path(value.get<std::string>()).lexically_normal();
    bool escapes = dir.is_absolute() || dir == ".";
    for (auto& part : dir) escapes = escapes || part == "..";
    if (escapes) Fail(source, "the group folder \"" + value.get<std::string>() + "\" is not a folder inside the assets folder");
    // A trailing slash survives normalising, so "UI/" is cut to "UI"; otherwise AddressOf would
    // build "UI//Home.png".
    auto text = dir.generic_string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return text;
}

// For the folder "UI" and the key "Home/Btn.png" the modes give, in order, "Home/Btn.png",
// "UI/Home/Btn.png", "UI/Home/Btn" and "Btn".
std::string AddressOf(const CatalogRules::Group& group, const std::string& key) {
    switch (group.address) {
        case CatalogRules::AddressMode::Key: return key;
        case CatalogRules::AddressMode::Path: return group.dir + "/" + key;
        case CatalogRules::AddressMode::PathWithoutExtension:
            // Only the last extension goes: "a.b.json" ends as "a.b".
            return (std::filesystem::path(group.dir) / key).replace_extension().generic_string();
        case CatalogRules::AddressMode::Name: return std::filesystem::path(key).stem().string();
    }
    return key;
}

bool Hidden(const std::filesystem::path& p) {
    auto name = p.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace

CatalogRules CatalogRules::Parse(std::string_view text, const std::string& source) {
    json doc;
    try {
        doc = ParseJson(text);
    } catch (const json::parse_error& e) {
        Fail(source, e.what());
    } catch (const JsonError& e) {
        Fail(source, e.what());
    }
    if (!doc.is_object()) Fail(source, "the rules must be a JSON object");
    for (auto& [field, value] : doc.items()) {
        if (field != "groups") Fail(source, "unknown field \"" + field + "\"");
    }
    if (!doc.contains("groups") || !doc["groups"].is_array()) Fail(source, "\"groups\" must be an array");

    CatalogRules rules;
    for (auto& g : doc["groups"]) {
        if (!g.is_object()) Fail(source, "each group must be an object");
        Group group;
        for (auto& [field, value] : g.items()) {
            if (field == "dir") {
                group.dir = ParseDir(value, source);
            } else if (field == "address") {
                if (!value.is_string()) Fail(source, "\"address\" must be a text");
                group.address = ParseMode(value.get<std::string>(), source);
            } else if (field == "labels") {
                group.labels = ParseStrings(value, "\"labels\"", source);
            } else {
                Fail(source, "unknown group field \"" + field + "\"");
            }
        }
        // ParseDir runs only when the field is present, so a group that leaves "dir" out is caught
        // here.
        if (group.dir.empty()) Fail(source, "a group needs a \"dir\" text");
        rules.groups_.push_back(std::move(group));
    }
    return rules;
}

CatalogRules CatalogRules::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Asset catalogue rules not found: " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::vector<AssetLocation> CatalogRules::Scan(const std::filesystem::path& root) const {
    namespace fs = std::filesystem;
    std::vector<AssetLocation> all;
    // Shared by all groups, so an address has to be unique across the whole catalogue and not just
    // within its folder. In name mode "a/Bg.csv" and "b/Bg.csv" both give "Bg" and collide.
    std::unordered_map<std::string, fs::path> taken;
    for (auto& group : groups_) {
        auto folder = root / group.dir;
        if (!fs::is_directory(folder)) {
            throw std::runtime_error("The asset folder \"" + group.dir + "\" is missing under " + root.string());
        }
        std::vector<AssetLocation> found;
        for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
            if (Hidden(it->path())) {
                // Skipping the entry alone would still let the iterator descend into a hidden
                // folder, so its contents are ruled out here as well.
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file()) continue;
            AssetLocation location;
            // The generic form uses "/" on every platform, which keeps keys and the addresses made
            // from them the same everywhere.
            location.primaryKey = it->path().lexically_relative(folder).generic_string();
            location.address = AddressOf(group, location.primaryKey);
            location.name = it->path().stem().string();
            location.path = it->path();
            location.labels = group.labels;
            found.push_back(std::move(location));
        }
        // Directory iteration has no set order; sorting makes the list, and which of two clashing
        // files is reported first, repeatable.
        std::sort(found.begin(), found.end(),
                  [](const AssetLocation& a, const AssetLocation& b) { return a.primaryKey < b.primaryKey; });
        for (auto& location : found) {
            // When the address exists, emplace leaves the earlier entry alone, so the message can
            // name both files.
            auto [at, fresh] = taken.emplace(location.address, location.path);
            if (!fresh) {
                throw std::runtime_error("Two assets share the address \"" + location.address + "\": " +
                                         at->second.string() + " and " + location.path.string());
            }
            all.push_back(std::move(location));
        }
    }
    return all;
}

}  // namespace engine

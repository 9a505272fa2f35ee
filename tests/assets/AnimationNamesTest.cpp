#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// What a template lets code play by name: an Animation's clips and an
// Animator's states.
void CollectPlayable(const nlohmann::json& node, std::set<std::string>& out) {
    for (const auto& c : node.value("components", nlohmann::json::array())) {
        const std::string type = c.value("type", std::string());
        const char* list = type == "Animation" ? "clips" : type == "Animator" ? "states" : nullptr;
        if (!list) continue;
        for (const auto& entry : c.value(list, nlohmann::json::array())) out.insert(entry.value("name", std::string()));
    }
    for (const auto& child : node.value("children", nlohmann::json::array())) CollectPlayable(child, out);
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A clip or state the game plays that no template has never plays: the
// engine only warns, every time. Names are read from the game's sources as
// written: literals handed to a play call or a state's length, and the named
// constants that hold animation names. The board builds its clips in code
// (WordBoardParts), so those count as templates too.
TEST(ShippedAnimationsTest, EveryClipNamePlayedInCodeIsInATemplate) {
    std::set<std::string> playable;
    std::string templates;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QM_SOURCE_DIR) / "assets" / "UI")) {
        if (entry.path().extension() != ".json") continue;
        templates += ReadAll(entry.path());
        CollectPlayable(nlohmann::json::parse(ReadAll(entry.path())), playable);
    }
    const std::string board = ReadAll(fs::path(QM_SOURCE_DIR) / "game/puzzle/board/WordBoardParts.cpp");
    const std::regex builtIn(R"re(\{"name": "([^"]+)", "length")re");
    for (auto it = std::sregex_iterator(board.begin(), board.end(), builtIn); it != std::sregex_iterator(); ++it) {
        playable.insert((*it)[1].str());
    }
    ASSERT_GT(playable.size(), 50u);
    // Played by a component no template here holds (an Android-only test mask).
    if (templates.find("\"MaskAniTest\"") == std::string::npos) playable.insert("ABTest17");

    const std::regex uses[] = {
        std::regex(R"((?:->|\.)(?:Play|PlayAnimation|PlayState)\(\s*"([^"]+)\")"),
        std::regex(R"(StateLength\([^,;]+,\s*"([^"]+)\")"),
        std::regex(R"(constexpr const char\* \w*(?:Ani|Animation|AnimationName|AniState|Clip)\w* = "([^"]+)\")"),
    };
    std::map<std::string, std::string> played;  // name -> where
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(QM_SOURCE_DIR) / "game")) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadAll(entry.path());
        for (const auto& use : uses) {
            for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator(); ++it) {
                played.emplace((*it)[1].str(), fs::relative(entry.path(), QM_SOURCE_DIR).string());
            }
        }
    }
    ASSERT_GT(played.size(), 30u);
    for (const auto& [name, where] : played) {
        EXPECT_TRUE(playable.count(name)) << where << " plays \"" << name << "\", which no template under assets/UI has";
    }
}

}  // namespace

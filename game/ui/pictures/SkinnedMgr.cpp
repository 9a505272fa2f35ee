/*
 * Answers theme colours by following the current background set id to its BgSet row and using that
 * row's SkinID, 1 to 4, as a position in a colour list. The title colours and the prompt colour
 * need a row with exactly that id and throw without one. GetCurrentSkinId wraps the id into the
 * table first, so it can answer for ids the others reject.
 */
#include "game/ui/pictures/SkinnedMgr.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "game/data/config/EffectManager.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/DataCenter.h"

namespace {

constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

const GameFramework::Config::BgSetRow& CurrentRow() {
    const auto& dict = GameFramework::Config::ConfigTables::Instance().BgSetTableDict();
    int id = DataCenter::Instance().CurrentBgSetId;
    auto it = dict.find(id);
    if (it == dict.end()) throw std::out_of_range("BgSet has no row " + std::to_string(id));
    return it->second;
}

// A skin id outside 1..4 would index past the tables.
std::size_t SkinIndex(int skinId) {
    if (skinId < 1 || skinId > 4) throw std::out_of_range("SkinID " + std::to_string(skinId) + " is not 1 to 4");
    return static_cast<std::size_t>(skinId - 1);
}

}  // namespace

// Ordered by skin id, with skin 1 at index 0.
const std::array<engine::Color, 4> SkinnedMgr::HomeColors = {Rgb(4, 81, 59), Rgb(8, 84, 127), Rgb(129, 45, 8),
                                                            Rgb(74, 60, 147)};
const std::array<engine::Color, 4> SkinnedMgr::HomeTPTitleColors = {Rgb(180, 255, 228), Rgb(205, 248, 255),
                                                                   Rgb(248, 253, 210), Rgb(233, 239, 255)};

engine::Color SkinnedMgr::GetHomeTitleColor() { return HomeColors[SkinIndex(CurrentRow().SkinID)]; }

engine::Color SkinnedMgr::GetHomeTPTitleColor() { return HomeTPTitleColors[SkinIndex(CurrentRow().SkinID)]; }

// Checks the range against the profile's own list instead of SkinIndex, so an unlisted skin gives
// magenta; a missing BgSet row still throws.
engine::Color SkinnedMgr::GetPromptFoundEffectColor() {
    int i = CurrentRow().SkinID - 1;
    const auto& colors = EffectManager::Instance().Profile().Prompter_FoundAnswerWordEffectColor;
    // 8-bit colours; the conversion divides each channel by 255.
    if (i >= 0 && i < static_cast<int>(colors.size())) return colors[static_cast<std::size_t>(i)];
    return engine::Color::Magenta();
}

int SkinnedMgr::GetCurrentSkinId() {
    const auto& config = GameFramework::Config::ConfigTables::Instance();
    int n = static_cast<int>(config.BgSetTable().size());
    // Keeps the remainder below from dividing by zero.
    if (n == 0) throw std::logic_error("The BgSet table is empty.");
    // With 10 rows, id 12 gives 11 % 10 + 1 = 2. The result lies in 1..n, so the lookup relies on
    // row ids running from 1 without gaps.
    int k = std::abs(DataCenter::Instance().CurrentBgSetId - 1) % n + 1;
    auto it = config.BgSetTableDict().find(k);
    if (it == config.BgSetTableDict().end()) throw std::out_of_range("BgSet has no row " + std::to_string(k));
    return it->second.SkinID;
}

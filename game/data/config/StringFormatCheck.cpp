#include "game/data/config/StringFormatCheck.h"

#include <stdexcept>
#include <string>

#include "engine/core/Format.h"
#include "game/data/config/ConfigTables.h"

namespace GameFramework::Config {

namespace {

// One text the game formats, and what it passes.
struct FormatUse {
    int id;
    int numbers;  // integer arguments
    int texts;    // text arguments (a use passes one kind only)
};

// Every use of Format on a string-table text; a new use adds its line.
constexpr FormatUse kUses[] = {
    {64, 1, 0},   // the coins-for-an-ad offer: the coins
    {74, 1, 0},   // a classic level's title and the home's play button: the level
    {75, 1, 0},   // the daily view: players today
    {76, 2, 0},   // the daily view: hours and minutes left
    {77, 2, 0},   // the daily view: minutes and seconds left
    {86, 1, 0},   // the bonus-word jar: its size
    {380, 1, 0},  // a place's badge tip: the level that wins it
    {388, 1, 0},  // the winning streak: the next big win's day
    {393, 1, 0},  // the home's streak toast: the unlock level
    {394, 1, 0},  // the streak calendar: the streak to reach
    {395, 0, 3},  // the streak calendar's countdown: hours, minutes, seconds
    {409, 1, 0},  // the streak calendar: the reward's day
    {426, 1, 0},  // the travel event's toast: the unlock level
    {485, 1, 0},  // word brain: the words left
};

std::string Try(const std::string& text, const FormatUse& use) {
    switch (use.numbers) {
        case 1: return engine::Format(text, 0);
        case 2: return engine::Format(text, 0, 0);
        default: break;
    }
    if (use.texts == 3) return engine::Format(text, "00", "00", "00");
    return engine::Format(text);
}

}  // namespace

void CheckStringFormats(const ConfigTables& tables) {
    const auto& strings = tables.StringTableDict();
    for (const FormatUse& use : kUses) {
        auto it = strings.find(use.id);
        if (it == strings.end()) continue;
        const std::string& text = it->second.description;
        try {
            Try(text, use);
        } catch (const std::invalid_argument& e) {
            const int count = use.numbers + use.texts;
            throw std::runtime_error("StringDescription id " + std::to_string(use.id) + " \"" + text + "\" cannot be filled in with the " +
                                     std::to_string(count) + (use.texts ? " text" : " number") + (count == 1 ? "" : "s") +
                                     " the game passes: " + e.what());
        }
    }
}

}  // namespace GameFramework::Config

/*
 * Reads a string row's description; if id 430 has no row, the result is "430".
 */
#include "game/features/mega/MegaTexts.h"

#include "game/data/config/ConfigTables.h"

std::string MegaText(int id) {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    auto it = strings.find(id);
    return it == strings.end() ? std::to_string(id) : it->second.description;
}

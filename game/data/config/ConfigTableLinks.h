#pragma once

namespace GameFramework::Config {

class ConfigTables;

// Checks what the tables point to in one another: string keys in the string
// table, colour ids in ColorSet, unlock items in TravelItems, font settings
// in the level tables, and level ids that count up by one (the next level is
// always the id plus one). A table cut short, even at a row boundary, fails
// here. Throws std::runtime_error naming both tables and the first id
// missing.
void CheckConfigTableLinks(const ConfigTables& tables);

}  // namespace GameFramework::Config

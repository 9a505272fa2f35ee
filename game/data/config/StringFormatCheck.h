#pragma once

namespace GameFramework::Config {

class ConfigTables;

// Checks every string-table text the game fills in with Format against the
// arguments its use passes (how many, numbers or texts): a text that would
// throw there ("Level {7}" given one number, "Level {") would leave its
// screen half drawn. Throws std::runtime_error naming the table, the id and
// the text; ids the table lacks are left to the code's own fallbacks.
void CheckStringFormats(const ConfigTables& tables);

}  // namespace GameFramework::Config

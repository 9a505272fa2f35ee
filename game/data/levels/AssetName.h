#pragma once
#include <string_view>

// Level and picture names come from tables that A/B files can replace; a name
// is only ever a file name inside its asset folder. Throws
// std::invalid_argument naming `what` when `name` is empty or holds '/', '\',
// ".." or a scheme (':').
void CheckAssetName(std::string_view name, std::string_view what);

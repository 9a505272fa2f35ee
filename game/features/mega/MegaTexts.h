#pragma once
#include <string>

// A text of the string table; a missing id reads as the id itself, so a
// gap in the table shows rather than stops the screen.
std::string MegaText(int id);

/*
 * Refuses, by throwing, a name that could lead out of its asset folder. The checks run in order
 * and the first that matches gives the reason; ".." is refused anywhere, so "a..b" fails while
 * "a.b" passes.
 */
#include "game/data/levels/AssetName.h"

#include <stdexcept>
#include <string>

void CheckAssetName(std::string_view name, std::string_view what) {
    auto fail = [&](const char* why) {
        throw std::invalid_argument(std::string(what) + " \"" + std::string(name) + "\" " + why);
    };
    if (name.empty()) fail("is empty");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) fail("holds a path separator");
    if (name.find("..") != std::string_view::npos) fail("holds \"..\"");
    if (name.find(':') != std::string_view::npos) fail("holds a scheme");
    if (name.find('\0') != std::string_view::npos) fail("holds a NUL character");
}

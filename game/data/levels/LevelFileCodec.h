#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/levels/WordMap.h"

// A level whose file cannot be loaded, read or played to its end; the
// message names the file.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Level files ("WordMap/" + name + ".json", scrambled JSON) and the saved
// form of a word map (Base64 of scrambled JSON). Unscrambled input reads too.
class LevelFileCodec {
public:
    // The JSON text of a level file. Throws when the name is unsafe or the
    // file cannot be loaded.
    static std::string LoadLevelText(const std::string& name);
    static std::string DecodeSavedMap(std::string_view text);
    static std::string EncodeSavedMap(const Gridquest::LevelDataStructure::WordMap& map);
    // A word map from its JSON text; throws on bad JSON or a field of the
    // wrong type.
    static Gridquest::LevelDataStructure::WordMap ReadWordMap(std::string_view json);
};

/*
 * Converts word maps between objects, JSON text and the stored forms. Saving goes from JSON
 * through scrambling to Base64; reading back takes DecodeSavedMap for the text and then
 * ReadWordMap for the object, which also serves level files.
 */
#include "game/data/levels/LevelFileCodec.h"

#include <exception>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Json.h"
#include "engine/core/JsonParse.h"
#include "game/data/levels/AssetName.h"
#include "game/data/levels/DataScrambler.h"
#include "game/data/levels/ScrambledText.h"

using Gridquest::LevelDataStructure::WordMap;

std::string LevelFileCodec::LoadLevelText(const std::string& name) {
    // The name has to pass before it becomes part of the address below.
    CheckAssetName(name, "Level name");
    return LoadScrambledText("WordMap/" + name + ".json");
}

std::string LevelFileCodec::DecodeSavedMap(std::string_view text) {
    // Text that is not Base64 throws here, before any JSON is read.
    return DataScrambler::DecodeText(DataScrambler::FromBase64(text));
}

std::string LevelFileCodec::EncodeSavedMap(const WordMap& map) {
    std::string json = engine::ToJson(map).dump();
    return DataScrambler::ToBase64(DataScrambler::EncodeText(json));
}

WordMap LevelFileCodec::ReadWordMap(std::string_view json) {
    WordMap map;
    engine::FromJson(engine::ParseJson(json), map);
    return map;
}

/*
 * Fills a trie from the "Words" array of a JSON text and answers lookups in it, passing stored
 * words and queries through the same ToLower so that both sides compare alike.
 */
#include "game/data/config/BonusWordLexicon.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"

#include "engine/core/Utf8.h"

namespace GameFramework::Config {

BonusWordLexicon::BonusWordLexicon(std::string_view text) {
    auto json = engine::ParseJson(text);
    auto words = json.find("Words");
    // On JSON that is not an object find gives end(), so the lookup may come before the type
    // check.
    if (!json.is_object() || words == json.end() || !words->is_array()) {
        throw std::runtime_error("WordDictionary: expected an object with the string array \"Words\"");
    }
    trie_.Reserve(words->size());
    for (const auto& w : *words) {
        if (!w.is_string()) throw std::runtime_error("WordDictionary: \"Words\" holds an entry that is not a string");
        trie_.Insert(engine::Utf8::ToLower(w.get_ref<const std::string&>()));
    }
    trie_.ShrinkToFit();
}

bool BonusWordLexicon::Contains(std::string_view word) const { return trie_.Find(engine::Utf8::ToLower(word)); }

}  // namespace GameFramework::Config

#pragma once
#include <string>
#include <string_view>

#include "game/data/config/WordTrie.h"

namespace GameFramework::Config {

// The words that count as bonus words, read from the JSON asset
// "WordDictionary" ({"Words": [...]}); lower-cased on the way in and out.
class BonusWordLexicon {
public:
    BonusWordLexicon() = default;
    // Throws when the text is not that JSON.
    explicit BonusWordLexicon(std::string_view text);
    bool Contains(std::string_view word) const;
    std::size_t Count() const { return trie_.Count(); }

private:
    WordTrie trie_;
};

}  // namespace GameFramework::Config

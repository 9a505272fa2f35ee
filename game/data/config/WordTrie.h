#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

// The word set under the bonus-word lexicon; words compare exactly.
class WordTrie {
public:
    WordTrie() = default;
    void Insert(std::string word) { _wordDic.insert(std::move(word)); }
    bool Find(const std::string& word) const { return _wordDic.count(word) != 0; }
    std::size_t Count() const { return _wordDic.size(); }
    void Reserve(std::size_t count) { _wordDic.reserve(count); }

private:
    std::unordered_set<std::string> _wordDic;
};

#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The word set under the bonus-word lexicon; words compare exactly. The
// dictionary holds tens of thousands of short words: they are kept end to
// end in one buffer under an open-addressed table of their numbers, not as
// a node and a string apiece, which took four times the memory.
class WordTrie {
public:
    WordTrie() = default;
    void Insert(std::string_view word);
    bool Find(std::string_view word) const;
    std::size_t Count() const { return _starts.size() - 1; }
    void Reserve(std::size_t count);
    // Gives back what the buffer reserved past the words it holds.
    void ShrinkToFit() { _wordDic.shrink_to_fit(); }

private:
    std::string_view Word(std::uint32_t index) const;
    // The slot holding `word`, or the empty slot where it would go.
    std::size_t Slot(std::string_view word, std::size_t hash) const;
    void Grow(std::size_t slots);

    std::string _wordDic;                     // every word end to end
    std::vector<std::uint32_t> _starts{0};    // word i is [_starts[i], _starts[i + 1])
    std::vector<std::uint32_t> _slots;        // word number + 1; 0: empty. A power of two, at most half full
};

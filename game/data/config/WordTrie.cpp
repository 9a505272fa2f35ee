/*
 * Keeps a set of words in one letter buffer, with a hash table that holds word numbers instead of
 * text. Insert and Find both go through Slot, which compares letters in the buffer, so the buffer,
 * the start offsets and the table must change together.
 */
#include "game/data/config/WordTrie.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

std::size_t Hash(std::string_view word) { return std::hash<std::string_view>{}(word); }

}  // namespace

std::string_view WordTrie::Word(std::uint32_t index) const {
    return std::string_view(_wordDic).substr(_starts[index], _starts[index + 1] - _starts[index]);
}

std::size_t WordTrie::Slot(std::string_view word, std::size_t hash) const {
    const std::size_t mask = _slots.size() - 1;
    // Ends only because the table is at most half full, so an empty slot always turns up. The mask
    // needs a power-of-two size.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t held = _slots[i];
        if (held == 0 || Word(held - 1) == word) return i;
    }
}

void WordTrie::Grow(std::size_t slots) {
    std::size_t size = 16;
    while (size < slots) size *= 2;
    if (size <= _slots.size()) return;
    _slots.assign(size, 0);
    for (std::uint32_t w = 0; w + 1 < _starts.size(); ++w) _slots[Slot(Word(w), Hash(Word(w)))] = w + 1;
}

void WordTrie::Reserve(std::size_t count) {
    Grow(count * 2);
    _starts.reserve(count + 1);
}

void WordTrie::Insert(std::string_view word) {
    // Grows before the slot is looked up, since growing moves every word: the ninth word asks for
    // 18 slots and turns 16 into 32.
    if ((Count() + 1) * 2 > _slots.size()) Grow((Count() + 1) * 2);
    const std::size_t slot = Slot(word, Hash(word));
    if (_slots[slot] != 0) return;
    if (word.size() > std::numeric_limits<std::uint32_t>::max() - _wordDic.size()) throw std::length_error("WordTrie: too many letters");
    _wordDic.append(word);
    _starts.push_back(static_cast<std::uint32_t>(_wordDic.size()));
    _slots[slot] = static_cast<std::uint32_t>(Count());
}

bool WordTrie::Find(std::string_view word) const {
    return !_slots.empty() && _slots[Slot(word, Hash(word))] != 0;
}

/*
 * Checks that WordTrie finds exactly the words inserted, case included, and counts a repeated word
 * once.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/data/config/WordTrie.h"

TEST(WordTrieTest, ExactWholeWordsOnly) {
    WordTrie trie;
    trie.Insert("Apple");
    trie.Insert("Apple");
    trie.Insert("pear");
    EXPECT_EQ(trie.Count(), 2u);
    EXPECT_TRUE(trie.Find("Apple"));
    EXPECT_FALSE(trie.Find("apple"));
    EXPECT_FALSE(trie.Find("pea"));
    EXPECT_FALSE(WordTrie().Find(""));
}

TEST(WordTrieTest, KeepsEveryWordAsItGrows) {
    WordTrie trie;
    for (int i = 0; i < 5000; ++i) trie.Insert("w" + std::to_string(i));
    // Shrinking must lose no word, and the trie must still accept the insert further down.
    trie.ShrinkToFit();
    EXPECT_EQ(trie.Count(), 5000u);
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(trie.Find("w" + std::to_string(i))) << i;
    EXPECT_FALSE(trie.Find("w5000"));
    EXPECT_FALSE(trie.Find("w"));
    EXPECT_FALSE(trie.Find(""));
    // The empty word is absent until inserted, then counts like any other.
    trie.Insert("");
    EXPECT_TRUE(trie.Find(""));
    EXPECT_EQ(trie.Count(), 5001u);
}

#include <gtest/gtest.h>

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

#pragma once
#include "game/data/records/WordBrainRewardType.h"
#include "game/puzzle/session/ILevelActivities.h"

// The word-brain feature's manager, as far as level play calls it.
class WordBrainMgr : public ILevelWordBrain {
public:
    void Init() { _initialised = true; }
    // The new day's reset of word brain.
    void NewDailyAction() { Init(); }
    void AddScore(int score) override { _score += score; }
    int Score() const { return _score; }
    bool IsInitialised() const { return _initialised; }
    // Whether a word-brain reward halves the price of an item; none until
    // the word-brain rewards are built.
    bool HasBuffFromItem(WordBrainRewardType type) const override {
        (void)type;
        return false;
    }

    int CacheScore = 0;

private:
    int _score = 0;
    bool _initialised = false;
};

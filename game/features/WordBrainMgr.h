#pragma once

// The word-brain feature's manager, as far as level play calls it.
class WordBrainMgr {
public:
    void Init() { _initialised = true; }
    void AddScore(int score) { _score += score; }
    int Score() const { return _score; }
    bool IsInitialised() const { return _initialised; }

    int CacheScore = 0;

private:
    int _score = 0;
    bool _initialised = false;
};

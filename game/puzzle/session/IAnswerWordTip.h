#pragma once

// The level screen's answer-word pop-up, as the level's end windows reach
// it from below the screens layer (Wired<IAnswerWordTip>). With nothing
// wired, or no pop-up open, nothing happens.
class IAnswerWordTip {
public:
    // Plays the pop-up's appear (true) or disappear (false) animation.
    virtual void ShowOrCloseTP(bool isShow) = 0;

protected:
    ~IAnswerWordTip() = default;
};

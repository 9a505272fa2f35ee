#pragma once
#include "engine/scene/Component.h"

// The word-brain icon: open or locked; its score comes with word brain.
class WordBrainIconCtrl : public engine::Component {
public:
    virtual ~WordBrainIconCtrl() = default;
    void SetData(bool refresh) {
        (void)refresh;
        _locked = false;
    }
    void SetLock() { _locked = true; }
    bool IsLocked() const { return _locked; }

private:
    bool _locked = true;
};

#pragma once
#include <string>
#include <vector>

#include "engine/scene/CloneMap.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class GameObject;
class Image;
class Text;
}  // namespace engine

class WordBrainMgr;

// The word-brain icon of the home and settle screens: the progress towards
// the next rung, the claim mark once it is reached, the double mark and the
// countdown to tomorrow.
class WordBrainIconCtrl : public engine::Component {
public:
    std::string IconAniString;
    engine::GameObject* LockObj = nullptr;
    engine::GameObject* CountDownObj = nullptr;
    engine::GameObject* ClaimObj = nullptr;
    engine::GameObject* CompletedObj = nullptr;
    engine::GameObject* DoubleObj = nullptr;
    engine::GameObject* RedDotObj = nullptr;
    engine::GameObject* ProgressObj = nullptr;
    std::vector<engine::GameObject*> DianObjs;
    engine::Text* CountDownTxt = nullptr;
    engine::Animation* Ani = nullptr;
    engine::Image* Icon = nullptr;
    engine::Image* Progress = nullptr;

    virtual ~WordBrainIconCtrl() = default;
    // From the shown score at a settle start, else from the day's score.
    void SetData(bool isSettleStart);
    void SetLock();
    void SetCompleted();
    void ResumAni();
    void ResetState();

    bool IsLocked() const { return _locked; }
    float Fill() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Update() override;
    static WordBrainMgr* Mgr();
    void SetFill(float fill);
    void PlayAni(bool play);

private:
    void RefreshCountDown();
    bool _locked = false;
    int _lastSecond = -1;
};

/*
 * Declares a button component whose look is set through SetData and then refreshed by timer events
 * it subscribes to in Start and drops in OnDestroy.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}

// The daily-task button of the home and settle screens: lock, red dot,
// countdown to the next day and the all-done mark.
class DailyTaskIconCtrl : public engine::Component {
public:
    std::string IconAniString;
    engine::GameObject* RedDotObj = nullptr;
    engine::GameObject* LockObj = nullptr;
    engine::GameObject* CountDownObj = nullptr;
    engine::GameObject* CompletedObj = nullptr;
    std::vector<engine::Image*> Icons;
    engine::Text* CountDownTxt = nullptr;
    engine::Animator* Ani = nullptr;
    // The last value given to SetData; DailyTaskInit reuses it on a new day, and ResumAni does
    // nothing while it is false.
    bool IsUnlock = false;

    static constexpr const char* kAniState = "eff_ani__DailyTask";

    void SetData(bool isUnlock);
    void SetCompleting();
    void ResumAni();
    void DailyTaskInit();
    void ShowCountDownTime();

protected:
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Unsubscribe();

    // Zero stands for not subscribed, for this handle and the next.
    engine::EventHandle _secondHandle = 0;
    engine::EventHandle _dayHandle = 0;
};

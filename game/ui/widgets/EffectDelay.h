/*
 * Holds the target, the length and unit of the wait, and whether enabling the component starts it
 * or StartDelay must be called.
 */
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

// Switches an effect object on a while after this object is enabled.
class EffectDelay : public engine::Component {
public:
    enum class DelayType { Frame30 = 0, frame60 = 1, MilliSeconds = 2 };

    engine::GameObject* TargetObject = nullptr;
    // Counted in the unit of _delayType: 15 waits 30 game frames with Frame30 and 15 with frame60.
    int _delayTime = 0;
    DelayType _delayType = DelayType::Frame30;
    bool _isAuto = true;

    void StartDelay();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static engine::Task<> Run(engine::Ref<engine::GameObject> target, int delayTime, DelayType type);
};

/*
 * Recycles controllers through one process-wide pool and holds source commands back until there is
 * a source. RunOrQueue stores them while none is attached, Attach then runs them in the order
 * given, and Return wipes the controller before it is pooled.
 */
#include "core/audio/AudioController.h"

#include "engine/core/ObjectPool.h"

namespace Plinthar::Audio {
namespace {

engine::ObjectPool<std::shared_ptr<AudioController>>& Pool() {
    static engine::ObjectPool<std::shared_ptr<AudioController>> pool(
        [] { return std::make_shared<AudioController>(); }, {}, {}, {}, true, 6, 8);
    return pool;
}

}  // namespace

std::shared_ptr<AudioController> AudioController::Take(std::string id, std::string actionId) {
    auto controller = Pool().Get();
    controller->id_ = std::move(id);
    controller->actionId_ = std::move(actionId);
    return controller;
}

void AudioController::Return(std::shared_ptr<AudioController> controller) {
    if (!controller) return;
    // Clearing comes before pooling so that an idle controller does not keep a source, clip handle
    // or callback alive.
    controller->Clear();
    Pool().Release(std::move(controller));
}

void AudioController::Clear() {
    id_.clear();
    actionId_.clear();
    source_.reset();
    waiting_.clear();
    MixerGroup.reset();
    ClipHandle = {};
    OnRelease = nullptr;
}

void AudioController::Attach(AudioSourceObjectPtr source) {
    source_ = std::move(source);
    // The list is moved out after source_ is set, so a command that calls RunOrQueue runs at once
    // instead of growing the list being walked. Attaching null discards the waiting commands.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& command : waiting) {
        if (source_ && command) command(source_->Source);
    }
}

void AudioController::RunOrQueue(Command command) {
    if (!command) return;
    if (source_) {
        command(source_->Source);
    } else {
        waiting_.push_back(std::move(command));
    }
}

void AudioController::Queue(std::vector<Command> commands) {
    for (auto& command : commands) RunOrQueue(std::move(command));
}

}  // namespace Plinthar::Audio

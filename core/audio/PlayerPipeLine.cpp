/*
 * Plays the sounds of one audio group: it picks a clip address, loads the clip, configures a
 * pooled source and gives it all back once the sound ends. Play returns a controller at once,
 * while OnClipLoaded sets up the source later and puts the controller in queue_, which Update
 * walks. The state in AudioStatesManager ties these steps to the handles: a missing or Stopped
 * state makes both OnClipLoaded and Update drop the playback.
 */
#include "core/audio/PlayerPipeLine.h"

#include <algorithm>
#include <stdexcept>

#include "core/audio/AudioState.h"
#include "core/threading/FrameContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace Plinthar::Audio {
namespace {

// The volume of the playback's own copy of its reference.
class ReferenceSetterImpl final : public IAudioReferenceSetter {
public:
    explicit ReferenceSetterImpl(AudioReference& reference) : reference_(reference) {}
    float Volume() const override { return reference_.Volume; }
    void SetVolume(float volume) override { reference_.Volume = volume; }

private:
    AudioReference& reference_;
};

std::optional<engine::AudioFilter> Filter(float cutoff, float resonance) {
    // Resonance below 1 means no filter, whatever the cutoff. The source is then given nullopt, as
    // a pooled one may carry the filter of an earlier sound.
    if (resonance < 1.0f) return std::nullopt;
    return engine::AudioFilter{cutoff, resonance};
}

}  // namespace

std::shared_ptr<PlayerPipeLine> PlayerPipeLine::Make(const AudioGroup& group) {
    // The constructor is private, hence new instead of make_shared. The handler holds the pipeline
    // weakly, so registering it does not keep the pipeline alive.
    auto pipeline = std::shared_ptr<PlayerPipeLine>(new PlayerPipeLine(group));
    std::weak_ptr<PlayerPipeLine> weak = pipeline;
    GameServices::FrameContext::Instance().AddUpdateHandler([weak] {
        if (auto self = weak.lock()) self->Update();
    });
    return pipeline;
}

// MaxPlaybacks 32 gives the pool the sizes 10 and 32. A value of 0 gives 1 and 1, but
// maxPlaybacks_ keeps the 0, so with Ignore such a group plays nothing.
PlayerPipeLine::PlayerPipeLine(const AudioGroup& group)
    : groupId_(group.Id),
      maxPlaybacks_(group.MaxPlaybacks),
      overPlaybacksAction_(group.OverPlaybacksAction),
      // A group's pool keeps at most its limit; what overflows goes back to
      // the global pool. A limit below 1 still keeps one, the least a pool holds.
      sources_([] { return AudioSourcePool::Instance().Get(); },
               [](AudioSourceObjectPtr& s) {
                   // Cleared on each take, since OnClipLoaded only ever switches mute on.
                   s->Source.SetMute(false);
                   s->Active = true;
               },
               [](AudioSourceObjectPtr& s) {
                   s->Source.Stop();
                   s->Source.SetClip(nullptr);
                   s->Active = false;
               },
               [](AudioSourceObjectPtr& s) { AudioSourcePool::Instance().Release(s); }, true,
               std::min(10, std::max(1, group.MaxPlaybacks)), std::max(1, group.MaxPlaybacks)) {}

// Pipelines live as long as the audio module, that is to the end of the
// process, past the frame host: the update handler checks its pipeline
// instead of being removed here.
PlayerPipeLine::~PlayerPipeLine() = default;

// Needs at least one key, which Play checks first. A single key returns before NextTrigger and so
// uses up no trigger number. With three keys and trigger number 4, Sequence gives 4 % 3 = 1,
// Reserve 3 - 1 - 1 = 1 and SequenceEnd min(2, 4) = 2.
const std::string& PlayerPipeLine::GetAudioSourceKey(const AudioReference& reference) {
    const auto& keys = reference.AddressKeys;
    const int count = static_cast<int>(keys.size());
    if (count == 1) return keys.front();
    const int n = AudioStatesManager::Current().NextTrigger(reference.Id);
    int index = 0;
    switch (reference.Strategy) {
        case AudioSourceStrategy::Sequence: index = n % count; break;
        case AudioSourceStrategy::Reserve: index = count - 1 - n % count; break;
        case AudioSourceStrategy::Round: {
            // Forth and back: 0 .. L-1, then L-2 down to 1.
            const int lap = 2 * count - 2;
            // With three keys lap is 4: n = 2 gives index 2, n = 3 gives 4 - 3 = 1 and n = 4 is
            // back at 0. A single key returned above, so lap is at least 2 and the modulo is
            // defined.
            const int at = n % lap;
            index = at < count ? at : lap - at;
            break;
        }
        case AudioSourceStrategy::Random: index = engine::Random::Range(0, count); break;
        case AudioSourceStrategy::SequenceEnd: index = std::min(count - 1, n); break;
    }
    return keys[static_cast<std::size_t>(index)];
}

std::shared_ptr<AudioController> PlayerPipeLine::Play(const AudioReference* reference, const std::string& eventId,
                                                      const std::string& actionId, double triggerTime,
                                                      const ReferenceSetter& setter) {
    if (reference == nullptr) throw std::invalid_argument("Audio 配置为空");
    // With a limit of 2 and two sounds in queue_, a third gets null under Ignore, before a
    // controller is taken or a trigger number used. Another action lets it through.
    if (static_cast<int>(queue_.size()) >= maxPlaybacks_ && overPlaybacksAction_ == OverPlaybacksAction::Ignore) {
        return nullptr;
    }
    if (reference->AddressKeys.empty()) throw std::invalid_argument("配置的 Audio clip 为空");

    const std::string key = GetAudioSourceKey(*reference);
    auto controller = AudioController::Take(eventId, actionId);
    // From here ExeCmd goes to the controller, so commands collected in the state while the group
    // loaded must move over now.
    if (auto state = AudioStatesManager::Current().Find(actionId)) {
        state->Controller = controller;
        controller->Queue(std::move(state->PendingCommands));
        state->PendingCommands.clear();
    }
    controller->ClipHandle = engine::AssetCatalog::Instance().Load<engine::AudioClip>(key);
    // The playback sounds with its own copy, so a setter changes this sound only.
    std::weak_ptr<PlayerPipeLine> weak = weak_from_this();
    // The callback keeps the controller alive through the load but holds the pipeline weakly.
    controller->ClipHandle.OnCompleted([weak, controller, copy = *reference, triggerTime, setter](const auto&) {
        if (auto self = weak.lock()) self->OnClipLoaded(controller, copy, triggerTime, setter);
    });
    return controller;
}

void PlayerPipeLine::OnClipLoaded(const std::shared_ptr<AudioController>& controller, AudioReference reference,
                                  double triggerTime, const ReferenceSetter& setter) {
    auto& states = AudioStatesManager::Current();
    const std::string actionId = controller->ActionId();
    auto handle = controller->ClipHandle;
    auto state = states.Find(actionId);
    if (!state || state->State == OperationState::Stopped) {
        // Cancelled while its clip loaded: it never sounds.
        handle.Release();
        AudioController::Return(controller);
        return;
    }
    if (handle.Status() != engine::LoadStatus::Succeeded || !handle.Result()) {
        const bool failed = handle.Status() == engine::LoadStatus::Failed;
        // The error text is read before the handle is released. Everything is given back before
        // the throw, because the controller is not in queue_ yet and Update would never reach it.
        const std::string error = failed ? engine::Debug::DescribeException(handle.OperationException()) : "";
        handle.Release();
        states.Release(actionId);
        AudioController::Return(controller);
        if (failed) throw std::runtime_error("加载音频资源出错:" + error);
        throw std::runtime_error("获取音频资源为空.");
    }

    if (setter) {
        ReferenceSetterImpl set(reference);
        setter(set);
    }
    // Only a state still Idle takes the reference's repeats; a playback
    // started by Play is Preparing here, so only a loop (-1) repeats it.
    if (state->State == OperationState::Idle) {
        state->RepeatCount = reference.RepeatCount;
        state->RepeatInterval = reference.RepeatInterval;
    }
    auto source = sources_.Get();
    source->Source.SetClip(handle.Result());
    source->Source.SetLoop(reference.RepeatCount == -1);
    source->Source.SetVolume(reference.Volume);
    source->Source.SetPitch(reference.Pitch);
    source->Name = controller->Id();
    source->Source.SetLowPassFilter(Filter(reference.LowPassCutoffFrequency, reference.LowPassResonance));
    source->Source.SetHighPassFilter(Filter(reference.HighPassCutoffFrequency, reference.HighPassResonance));

    auto& pool = AudioSourcePool::Instance();
    if (reference.VolumeAttenuation > 0.0f) {
        // A mixer group is taken only for an attenuated sound. If there is none to be had, the
        // sound plays without the attenuation.
        if (!controller->MixerGroup) controller->MixerGroup = pool.TakeMixerGroup();
        if (controller->MixerGroup) {
            source->Source.SetOutputAudioMixerGroup(controller->MixerGroup);
            pool.Mixer().SetFloat(controller->MixerGroup->Name() + "Volume", reference.VolumeAttenuation);
        }
    } else {
        source->Source.SetOutputAudioMixerGroup(nullptr);
        pool.ReturnMixerGroup(std::move(controller->MixerGroup));
    }

    // The delay runs from the trigger, not from the clip's arrival: triggered at 10.0 with a delay
    // of 0.5 and loaded at 10.2, the sound waits 0.3 more. A load that outlasts the delay plays at
    // once.
    const double delay = reference.DelayTime > 0.0f ? triggerTime + reference.DelayTime - engine::Time::UnscaledTime() : 0.0;
    if (delay > 0.0) {
        source->Source.PlayDelayed(delay);
    } else {
        source->Source.Play();
    }

    // A playback paused during the load is started and then paused, because Resume only calls
    // UnPause. It stays Paused, whereas Preparing moves on to Play.
    if (state->State == OperationState::Paused) source->Source.Pause();
    if (state->State == OperationState::Preparing) state->State = OperationState::Play;
    if (state->Mute) source->Source.SetMute(true);
    queue_.push_back(controller);
    controller->Attach(std::move(source));
}

void PlayerPipeLine::Update() {
    auto& states = AudioStatesManager::Current();
    for (auto it = queue_.begin(); it != queue_.end();) {
        auto controller = *it;
        auto state = states.Find(controller->ActionId());
        bool release = false;
        if (!state) {
            release = true;
        } else {
            switch (state->State) {
                case OperationState::Play: {
                    auto* source = controller->Source();
                    if (source && !source->IsPlaying()) {
                        // RepeatCount 2 with PlayTimes 0 allows two restarts after the first run.
                        // A negative interval counts as 0.
                        if (state->PlayTimes < state->RepeatCount) {
                            source->PlayDelayed(std::max(static_cast<double>(state->RepeatInterval), 0.0));
                            ++state->PlayTimes;
                        } else {
                            release = true;
                        }
                    }
                    break;
                }
                case OperationState::Idle:
                case OperationState::Preparing:
                case OperationState::Paused: break;
                case OperationState::Stopped: release = true; break;
            }
        }
        // Release removes the controller from queue_, which would invalidate the iterator, so it
        // moves on first. The local copy keeps the controller alive meanwhile.
        ++it;
        if (release) Release(controller);
    }
}

// The clip leaves the source before its handle is released, and OnRelease runs before the state is
// released here. The controller leaves queue_ before Return, so Update cannot meet it again under
// a later playback.
void PlayerPipeLine::Release(const std::shared_ptr<AudioController>& controller) {
    if (auto source = controller->DetachSource()) {
        source->Source.Stop();
        source->Source.SetClip(nullptr);
        source->Source.SetOutputAudioMixerGroup(nullptr);
        sources_.Release(std::move(source));
    }
    AudioSourcePool::Instance().ReturnMixerGroup(std::move(controller->MixerGroup));
    if (controller->OnRelease) controller->OnRelease();
    AudioStatesManager::Current().Release(controller->ActionId());
    if (controller->ClipHandle.IsValid()) controller->ClipHandle.Release();
    queue_.remove(controller);
    AudioController::Return(controller);
}

}  // namespace Plinthar::Audio

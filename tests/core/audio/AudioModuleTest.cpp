/*
 * Exercises the audio module from descriptor files to sounding sources, against a temporary assets
 * folder and a silent backend. The fixture writes the catalogue, descriptors and short clips, then
 * Start registers settings and runs the module's start-up. Tests call Play, advance frames so that
 * groups and clips can load, and look at the result through the returned handle, FindHandles or
 * the group pipelines. Settings, audio states, the source pool and the catalogue are shared by the
 * process, so they are reset around tests. The last two tests need no module and check clip choice
 * and descriptor parsing directly.
 */
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "core/audio/AudioEventBinder.h"
#include "core/audio/AudioModule.h"
#include "core/audio/AudioSourcePool.h"
#include "core/audio/AudioState.h"
#include "core/runtime/GameContext.h"
#include "core/settings/SettingStore.h"
#include "core/threading/MainThreadContext.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ToneGenerator.h"
#include "engine/scene/GameObject.h"
#include "support/PlayerFixture.h"

namespace {

using namespace Plinthar::Audio;
using Plinthar::GameServices::SettingStore;
using Plinthar::GameServices::Status;

// A small assets folder: descriptors under AudioMaster/ (addressed by file
// name), clips under Audio/ (addressed "Audio/NAME"), each clip 0.1 s.
class AudioTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AudioSystem::Instance().UseSilentBackend();
        AudioStatesManager::Current().Reset();
        AudioSourcePool::Instance().Reset();
        SettingStore::Clear();
        std::filesystem::create_directories(dir_.Path() / "AudioMaster");
        std::filesystem::create_directories(dir_.Path() / "Audio");
        Write("catalog.json", R"({ "groups": [ { "dir": "AudioMaster", "address": "key" },
                                                { "dir": "Audio", "address": "path-without-extension" } ] })");
        // Real wave files are generated so that loading takes the normal path; 0.1 s keeps the
        // wait for a clip's end down to a few frames.
        for (const char* clip : {"a", "b", "c"}) {
            engine::Tone tone;
            tone.duration = 0.1;
            auto wav = engine::ToneGenerator::Generate(clip, tone)->ToWav();
            std::ofstream(dir_.Path() / "Audio" / (std::string(clip) + ".wav"), std::ios::binary)
                .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        }
        // Stray is listed here but gets no descriptor file, so "lost" is an event that is known by
        // id while its group cannot be found.
        Write("AudioMaster/AudioSnapshots.descriptor",
              R"([{"groupId":"Music","actions":["loop"]},{"groupId":"Button","actions":["click","dry"]},
                  {"groupId":"Stray","actions":["lost"]}])");
        Write("AudioMaster/Music.descriptor", R"([{"Id":"loop","AddressKeys":["Audio/a"],"RepeatCount":-1}])");
        // The ids missingclip, filtered and attenuated stand in this descriptor but not in the
        // snapshot table; the tests play them once Button has been preloaded.
        Write("AudioMaster/Button.descriptor",
              R"([{"Id":"click","AddressKeys":["Audio/b"],"Volume":0.5},
                  {"Id":"dry","AddressKeys":[]},
                  {"Id":"missingclip","AddressKeys":["Audio/none"]},
                  {"Id":"filtered","AddressKeys":["Audio/c"],"VolumeAttenuation":-6,"LowPassCutoffFrequency":800,
                   "LowPassResonance":1,"HighPassCutoffFrequency":100,"HighPassResonance":0.5},
                  {"Id":"attenuated","AddressKeys":["Audio/c"],"VolumeAttenuation":3}])");
        // The catalogue is set up last, when the folder is complete. A test that changes the files
        // afterwards has to repeat these two calls.
        engine::AssetCatalog::Instance().Reset();
        engine::AssetCatalog::Instance().Initialize(dir_.Path());
    }
    void TearDown() override {
        // The module goes first, while the catalogue, settings and player it worked with are still
        // there.
        module_.reset();
        engine::AssetCatalog::Instance().Reset();
        SettingStore::Clear();
        AudioStatesManager::Current().Reset();
        PlayerTest::TearDown();
    }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_.Path() / name) << text; }

    // Settings like the shipped ones: Music lazy (limit 1), Button preloaded.
    static std::shared_ptr<AudioMasterSetting> Settings(OverPlaybacksAction musicAction = OverPlaybacksAction::PlayOnly) {
        auto settings = AudioMasterSetting::Shipped();
        // Relies on Music being the first group in the shipped settings; reordering them would
        // give the action to another group.
        settings->Groups[0].OverPlaybacksAction = musicAction;
        return settings;
    }

    // Settings must be registered before InitAPI, and start-up finishes over the following frames,
    // hence the two frames before returning. The reference is valid until module_ is reset or
    // Start is called again.
    AudioModule& Start(std::shared_ptr<AudioMasterSetting> settings = Settings()) {
        SettingStore::RegisterSettings(settings);
        // The new module is constructed before the assignment destroys the old one, so a test that
        // starts twice resets module_ in between to keep the two from overlapping.
        module_ = std::make_unique<AudioModule>();
        module_->InitAPI();
        Frames(2);
        return *module_;
    }

    int Playing(const std::string& group) const {
        // A group without a pipeline counts as zero sounds, so tests can ask about a lazy group
        // that has not loaded.
        auto it = module_->Pipelines().find(group);
        return it == module_->Pipelines().end() ? 0 : static_cast<int>(it->second->Playing().size());
    }

    qmtest::TempDir dir_;
    // Declared after dir_, so it is destroyed before the folder is, even if TearDown did not clear
    // it.
    std::unique_ptr<AudioModule> module_;
};

// Loading is checked from both sides: the service's own flag and the module's reference map have
// to agree for each group.
TEST_F(AudioTest, StartLoadsPreloadedGroupsOnly) {
    auto& module = Start();
    EXPECT_EQ(module.CurrentStatus(), Status::Initialized);
    EXPECT_TRUE(module.Service()->IsLoaded("Button"));
    EXPECT_EQ(module.ReferencesMap().count("Button"), 1u);
    EXPECT_FALSE(module.Service()->IsLoaded("Music"));
    EXPECT_EQ(module.ReferencesMap().count("Music"), 0u);
}

TEST_F(AudioTest, StartFailsWithoutSnapshotTable) {
    std::filesystem::remove(dir_.Path() / "AudioMaster/AudioSnapshots.descriptor");
    engine::AssetCatalog::Instance().Reset();
    engine::AssetCatalog::Instance().Initialize(dir_.Path());
    // Capturing has to begin before Start, since the failure is logged during start-up.
    qmtest::LogCapture log;
    auto& module = Start();
    EXPECT_EQ(module.CurrentStatus(), Status::InitializeFailed);
    EXPECT_TRUE(log.Contains("初始化失败:"));
}

TEST_F(AudioTest, PreloadedEventPlaysWhenItsClipArrivesAndEndsWithIt) {
    auto& module = Start();
    auto handle = module.Play("click");
    ASSERT_FALSE(handle.IsEmpty());
    EXPECT_FALSE(handle.IsCompleted());  // preparing
    // The group is already loaded, so a single step is enough for the clip to arrive and the
    // handle to be listed.
    Step();
    ASSERT_EQ(module.FindHandles("click").size(), 1u);
    EXPECT_FALSE(handle.IsCompleted());
    // Starts at an impossible volume, so the check also fails if ExeCmd never runs the callback.
    float volume = -1;
    handle.ExeCmd([&](engine::AudioSource& s) { volume = s.Volume(); });
    EXPECT_FLOAT_EQ(volume, 0.5f);
    Frames(12);
    EXPECT_TRUE(handle.IsCompleted());
    EXPECT_TRUE(module.FindHandles("click").empty());
}

// A lazy group takes two loads, first the group and then its clip. The handle returned at once has
// to stay the same one through both, and commands given meanwhile must still apply on arrival.
TEST_F(AudioTest, LazyGroupLoadsOnFirstPlayAndKeepsTheHandle) {
    auto& module = Start();
    auto handle = module.Play("loop");
    ASSERT_FALSE(handle.IsEmpty());
    handle.Pause();  // before the group has even loaded
    Frames(3);
    EXPECT_TRUE(module.Service()->IsLoaded("Music"));
    auto found = module.FindHandles("loop");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], handle);
    // Starts as true so that the expected false can only come from the callback having run.
    bool playing = true;
    handle.ExeCmd([&](engine::AudioSource& s) { playing = s.IsPlaying(); });
    EXPECT_FALSE(playing);  // arrived paused
    EXPECT_FALSE(handle.IsCompleted());

    handle.Resume();
    Frames(30);  // well past the clip's 0.1 s: it loops
    handle.ExeCmd([&](engine::AudioSource& s) { playing = s.IsPlaying(); });
    EXPECT_TRUE(playing);
    handle.Cancel(true);
    // The handle completes at once, but the module's list is only checked after a step has let it
    // drop the sound.
    EXPECT_TRUE(handle.IsCompleted());
    Step();
    EXPECT_TRUE(module.FindHandles("loop").empty());
}

TEST_F(AudioTest, HandleCancelledWhileLoadingNeverSounds) {
    auto& module = Start();
    for (const char* id : {"click", "loop"}) {  // clip loading; group and clip loading
        SCOPED_TRACE(id);
        auto handle = module.Play(id);
        ASSERT_FALSE(handle.IsEmpty());
        handle.Cancel();
        EXPECT_TRUE(handle.IsCompleted());
        Frames(3);
        EXPECT_TRUE(module.FindHandles(id).empty());
        // Resume on a cancelled handle must not bring the sound back, not even some frames later.
        handle.Resume();  // nothing to resume
        Frames(2);
        EXPECT_TRUE(module.FindHandles(id).empty());
    }
    EXPECT_EQ(Playing("Button") + Playing("Music"), 0);
    // Loads already under way when the handle was cancelled must give their clips back, otherwise
    // they would stay counted here.
    EXPECT_EQ(engine::AssetCatalog::Instance().LoadedAssets().size(), 0u);  // the clips went back
}

TEST_F(AudioTest, GroupLimitIgnoresOrPlaysBeyond) {
    for (auto action : {OverPlaybacksAction::Ignore, OverPlaybacksAction::PlayOnly}) {
        SCOPED_TRACE(static_cast<int>(action));
        auto& module = Start(Settings(action));
        auto first = module.Play("loop");
        // The first sound has to get through the group load and the clip load before it counts
        // against the limit of 1; only then does the second Play meet a full group.
        Frames(3);
        ASSERT_EQ(Playing("Music"), 1);
        auto second = module.Play("loop");
        Frames(2);
        if (action == OverPlaybacksAction::Ignore) {
            EXPECT_TRUE(second.IsEmpty());
            EXPECT_EQ(Playing("Music"), 1);
        } else {
            EXPECT_FALSE(second.IsEmpty());
            EXPECT_EQ(Playing("Music"), 2);
        }
        // The second pass needs a module whose Music group is not loaded and has no sounds, and
        // audio states without the first pass's plays.
        module_.reset();
        AudioStatesManager::Current().Reset();
    }
}

// The descriptor's volume is 0.5, so the setter gives 0.5 * 1.2 = 0.6. If it wrote to the shared
// reference, the plain play would also be 0.6 and the third 0.6 * 1.2 = 0.72.
TEST_F(AudioTest, SetterChangesOnlyItsOwnSound) {
    auto& module = Start();
    auto louder = module.Play("click", [](IAudioReferenceSetter& r) { r.SetVolume(r.Volume() * 1.2f); });
    auto plain = module.Play("click");
    auto again = module.Play("click", [](IAudioReferenceSetter& r) { r.SetVolume(r.Volume() * 1.2f); });
    Step();
    std::vector<float> volumes;
    for (auto* h : {&louder, &plain, &again}) h->ExeCmd([&](engine::AudioSource& s) { volumes.push_back(s.Volume()); });
    ASSERT_EQ(volumes.size(), 3u);
    EXPECT_FLOAT_EQ(volumes[0], 0.6f);
    EXPECT_FLOAT_EQ(volumes[1], 0.5f);
    EXPECT_FLOAT_EQ(volumes[2], 0.6f);
}

TEST_F(AudioTest, FiltersAndAttenuationFollowTheReference) {
    auto& module = Start();
    auto& pool = AudioSourcePool::Instance();
    // Taken before any play as the baseline: the pool is shared, so the test compares with this
    // number instead of assuming a fixed size.
    const int free = pool.FreeMixerGroups();
    auto filtered = module.Play("filtered");
    auto attenuated = module.Play("attenuated");
    Step();
    filtered.ExeCmd([&](engine::AudioSource& s) {
        // A fatal assertion inside a lambda leaves only the lambda; the test itself goes on with
        // the checks below.
        ASSERT_TRUE(s.LowPassFilter().has_value());
        EXPECT_FLOAT_EQ(s.LowPassFilter()->cutoffFrequency, 800.0f);
        EXPECT_FALSE(s.HighPassFilter().has_value());  // resonance below 1
        EXPECT_EQ(s.OutputAudioMixerGroup(), nullptr);  // no attenuation above 0
    });
    std::string group;
    attenuated.ExeCmd([&](engine::AudioSource& s) {
        ASSERT_NE(s.OutputAudioMixerGroup(), nullptr);
        group = s.OutputAudioMixerGroup()->Name();
    });
    float volume = 0;
    // The attenuation is read back from the mixer under the group's name followed by "Volume",
    // which is why the name is copied out of the callback first.
    EXPECT_TRUE(pool.Mixer().GetFloat(group + "Volume", volume));
    EXPECT_FLOAT_EQ(volume, 3.0f);
    // Only the sound with +3 takes a mixer group; the one with -6 takes none, so the count drops
    // by one and not by two.
    EXPECT_EQ(pool.FreeMixerGroups(), free - 1);
    Frames(12);  // both ended and released
    EXPECT_EQ(pool.FreeMixerGroups(), free);
}

TEST_F(AudioTest, MuteFollowsTheHandle) {
    auto& module = Start();
    auto handle = module.Play("click");
    // Set while the clip is still loading, so the mute has to be remembered and put on the source
    // when it arrives.
    handle.SetMute(true);
    Step();
    bool muted = false;
    handle.ExeCmd([&](engine::AudioSource& s) { muted = s.Mute(); });
    EXPECT_TRUE(muted);
    EXPECT_TRUE(handle.Mute());
    handle.SetMute(false);
    handle.ExeCmd([&](engine::AudioSource& s) { muted = s.Mute(); });
    EXPECT_FALSE(muted);
}

TEST_F(AudioTest, MissingEventsLogOrThrow) {
    struct Case {
        std::string id;
        std::string message;
    };
    // The first id is in no snapshot entry; the second is found in the table but its group is not,
    // which gives a different message.
    const std::vector<Case> cases = {
        {"nowhere", "未找到事件Id[nowhere]的相关配置"},
        {"lost", "未找到事件Id[lost]的所在的音频组."},
    };
    {
        auto settings = Settings();
        settings->ThrowMissingException = true;
        auto& module = Start(settings);
        for (const auto& c : cases) {
            try {
                (void)module.Play(c.id);
                ADD_FAILURE() << c.id << " did not throw";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        }
    }
    // The throwing module is gone before the second half starts one with the default settings,
    // where the same ids log and return an empty handle.
    module_.reset();
    qmtest::LogCapture log;
    auto& module = Start();
    for (const auto& c : cases) {
        EXPECT_TRUE(module.Play(c.id).IsEmpty());
        // Checks just the beginning that both messages share; the full texts are compared in the
        // throwing half.
        EXPECT_TRUE(log.Contains("未找到事件Id[" + c.id + "]")) << c.id;
    }
    // A reference without clips, and a clip that cannot load, play nothing.
    EXPECT_TRUE(module.Play("dry").IsEmpty());
    EXPECT_TRUE(log.Contains("配置的 Audio clip 为空"));
    // Unlike "dry", which is refused inside Play, this failure shows only after the load has been
    // tried, so frames must pass before the log and handle are checked.
    auto broken = module.Play("missingclip");
    Frames(2);
    EXPECT_TRUE(log.Contains("加载音频资源出错:"));
    EXPECT_TRUE(broken.IsCompleted());
}

TEST_F(AudioTest, BinderPlaysOnceStartedMutesWhileDisabledAndCancelsOnDestroy) {
    Plinthar::GameServices::MainThreadContext::Install();
    Plinthar::GameServices::GameContext::Reset();
    SettingStore::RegisterSettings(Settings());
    // Shared and registered in GameContext instead of made by Start, because the binder is given
    // only an event id and has to reach the module through the context.
    auto module = std::make_shared<AudioModule>();
    Plinthar::GameServices::GameContext::RegisterPackage(module);
    module->InitAPI();

    auto* object = engine::GameObject::Create("Ambience");
    // Added before any frame has passed since InitAPI, so the binder has to wait for the module's
    // start before it can play.
    auto* binder = object->AddComponent<AudioEventBinder>("loop");
    Frames(8);  // the module's start, then the group and its clip
    ASSERT_EQ(module->FindHandles("loop").size(), 1u);
    EXPECT_EQ(module->FindHandles("loop")[0], binder->Handle());
    binder->SetEnabled(false);
    // Disabling mutes the sound but keeps its handle, so enabling again carries on with the same
    // one.
    EXPECT_TRUE(binder->Handle().Mute());
    binder->SetEnabled(true);
    EXPECT_FALSE(binder->Handle().Mute());
    engine::Object::Destroy(object);
    // Destroy does not take effect at once; the frames let the object go and the cancelled sound
    // leave the list.
    Frames(2);
    EXPECT_TRUE(module->FindHandles("loop").empty());
    // TearDown clears only module_, so this test has to take its own module out of the context.
    Plinthar::GameServices::GameContext::Reset();
}

TEST(AudioClipChoice, EachStrategyPicksInItsOrder) {
    struct Case {
        AudioSourceStrategy strategy;
        std::vector<int> picks;
    };
    // With three clips, Sequence wraps from 2 to 0, Reserve runs the same circle backwards, Round
    // turns at both ends without repeating them (0 1 2 1 0 1 2), and SequenceEnd stays on the
    // last.
    const std::vector<Case> cases = {
        {AudioSourceStrategy::Sequence, {0, 1, 2, 0, 1}},
        {AudioSourceStrategy::Reserve, {2, 1, 0, 2, 1}},
        {AudioSourceStrategy::Round, {0, 1, 2, 1, 0, 1, 2}},
        {AudioSourceStrategy::SequenceEnd, {0, 1, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        // Progress is kept by reference id outside the reference, and all cases use "pick", so
        // without the reset a strategy would continue from the previous one's count.
        AudioStatesManager::Current().Reset();
        AudioReference reference;
        reference.Id = "pick";
        reference.AddressKeys = {"k0", "k1", "k2"};
        reference.Strategy = c.strategy;
        std::vector<int> picks;
        // The key's last character is its index: "k2" gives '2' - '0' = 2.
        for (std::size_t i = 0; i < c.picks.size(); ++i) picks.push_back(PlayerPipeLine::GetAudioSourceKey(reference).back() - '0');
        EXPECT_EQ(picks, c.picks) << static_cast<int>(c.strategy);
    }
    AudioStatesManager::Current().Reset();
    AudioReference random;
    random.Id = "random";
    random.AddressKeys = {"k0", "k1", "k2"};
    random.Strategy = AudioSourceStrategy::Random;
    // Random promises no order, so the draws are only checked to stay within the listed keys.
    for (int i = 0; i < 20; ++i) {
        const auto& key = PlayerPipeLine::GetAudioSourceKey(random);
        EXPECT_TRUE(key == "k0" || key == "k1" || key == "k2");
    }
    AudioReference single;
    single.Id = "single";
    single.AddressKeys = {"only"};
    // A strategy that normally depends on the count, to show that a single address bypasses it.
    single.Strategy = AudioSourceStrategy::Reserve;
    EXPECT_EQ(PlayerPipeLine::GetAudioSourceKey(single), "only");
    EXPECT_EQ(AudioStatesManager::Current().TriggerCount("single"), 0);  // one address: never counted
    AudioStatesManager::Current().Reset();
}

TEST(AudioDescriptorFiles, RejectTrailingContentAndWrongTypes) {
    // Strategies are stored as numbers, here 2 for Round, so renumbering the enum would change the
    // meaning of existing descriptors.
    EXPECT_EQ(ParseReferences(R"([{"Id":"x","AddressKeys":["a"],"Strategy":2}])", "t").at(0).Strategy,
              AudioSourceStrategy::Round);
    // A second array after a complete first one must be refused, not silently ignored.
    EXPECT_THROW(ParseReferences(R"([{"Id":"x"}] [])", "t"), std::runtime_error);
    EXPECT_THROW(ParseReferences(R"([{"Id":5}])", "t"), std::runtime_error);
    EXPECT_THROW(ParseSnapshots(R"({"groupId":"x"})", "t"), std::runtime_error);
    // An entry with only an id is valid; omitted fields fall back to defaults that leave the pitch
    // unchanged.
    auto defaults = ParseReferences(R"([{"Id":"x"}])", "t").at(0);
    EXPECT_FLOAT_EQ(defaults.Pitch, 1.0f);
    EXPECT_EQ(defaults.Priority, 128);
}

}  // namespace

/*
 * Steps audio sources through frames of chosen length and checks the position and playing state a
 * game would read. The base fixture installs a silent output before each test, so the sources
 * advance by frame time alone, with no device needed. A test sets up a source, calls Step once per
 * frame and compares Time and IsPlaying with sums worked out by hand. The last two tests swap the
 * output on the shared AudioSystem, which the fixture sets back to silent afterwards.
 */
#include "engine/audio/AudioSource.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/ToneGenerator.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

class AudioSourceTest : public qmtest::AudioTest {};

// The low sample rate keeps the clips small: 2 s is 16000 sample frames.
AudioClipPtr Clip(double seconds) {
    Tone tone;
    tone.duration = seconds;
    tone.sampleRate = 8000;
    return ToneGenerator::Generate("tone", tone);
}

TEST_F(AudioSourceTest, TimeFollowsUnscaledFrameTimeAndPitch) {
    struct Case {
        float pitch;
        double timeScale;
        double expected;  // after two frames of 0.25 s
    };
    // The expected position is 2 * 0.25 * pitch, so pitch 2 gives 1.0. The time scale has no part
    // in it: at 0.5 the result is still 0.5. At pitch 0 the source stands still but counts as
    // playing.
    for (auto c : {Case{1.0f, 1.0, 0.5}, Case{2.0f, 1.0, 1.0}, Case{0.5f, 1.0, 0.25}, Case{1.0f, 0.5, 0.5},
                   Case{0.0f, 1.0, 0.0}}) {
        SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", time scale " + std::to_string(c.timeScale));
        Time::SetTimeScale(c.timeScale);
        AudioSource source;
        source.SetClip(Clip(2.0));
        source.SetPitch(c.pitch);
        source.Play();
        Step(0.25);
        Step(0.25);
        EXPECT_NEAR(source.Time(), c.expected, 1e-9);
        EXPECT_TRUE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, ClipEndStopsOrWraps) {
    AudioSource once;
    AudioSource looped;
    once.SetClip(Clip(1.0));
    looped.SetClip(Clip(1.0));
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    Step(0.6);
    EXPECT_TRUE(once.IsPlaying());
    // The two steps add up to 1.2 s on a 1 s clip. The plain source ends and rewinds to 0, while
    // the looped one carries the excess over to 0.2.
    Step(0.6);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_DOUBLE_EQ(once.Time(), 0.0);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_NEAR(looped.Time(), 0.2, 1e-9);
    // An ended clip plays again from the start.
    once.Play();
    Step(0.1);
    EXPECT_NEAR(once.Time(), 0.1, 1e-9);
}

TEST_F(AudioSourceTest, PlayDelayedWaitsThenPlaysTheRestOfTheFrame) {
    AudioSource source;
    source.SetClip(Clip(1.0));
    source.PlayDelayed(0.5);
    Step(0.3);
    // Waiting counts as playing, so a caller polling for the end does not
    // give the sound up before it began.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    // 0.6 s have now passed against a delay of 0.5, so the 0.1 s left over in this frame is played
    // and not lost.
    Step(0.3);
    EXPECT_NEAR(source.Time(), 0.1, 1e-9);
}

TEST_F(AudioSourceTest, PauseKeepsPositionAndDelay) {
    AudioSource source;
    source.SetClip(Clip(2.0));
    source.Play();
    Step(0.3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    Step(1.0);
    EXPECT_NEAR(source.Time(), 0.3, 1e-9);
    source.UnPause();
    Step(0.2);
    EXPECT_NEAR(source.Time(), 0.5, 1e-9);
    // Play on a paused source resumes rather than restarts.
    source.Pause();
    source.Play();
    Step(0.1);
    EXPECT_NEAR(source.Time(), 0.6, 1e-9);

    // A delayed start gives up the old position of 0.6 and begins again at 0. Of the 0.4 s delay,
    // 0.1 runs before the pause and 0.2 after it. The last step of 0.2 uses up the remaining 0.1
    // and plays 0.1.
    source.PlayDelayed(0.4);
    Step(0.1);
    source.Pause();
    Step(1.0);
    source.UnPause();
    Step(0.2);
    EXPECT_DOUBLE_EQ(source.Time(), 0.0) << "0.1 s of the delay should remain";
    Step(0.2);
    EXPECT_NEAR(source.Time(), 0.1, 1e-9);
}

TEST_F(AudioSourceTest, SetTimeSeeksStopRewindsAndNewClipStops) {
    AudioSource source;
    source.SetClip(Clip(1.0));
    // A position set while stopped is kept by Play, which starts at 0.7 and not at 0.
    source.SetTime(0.7);
    source.Play();
    Step(0.1);
    EXPECT_NEAR(source.Time(), 0.8, 1e-9);
    source.SetTime(0.2);
    Step(0.1);
    EXPECT_NEAR(source.Time(), 0.3, 1e-9);
    source.SetTime(5.0);
    EXPECT_DOUBLE_EQ(source.Time(), 1.0) << "clamped to the clip";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);

    source.Play();
    source.SetClip(Clip(1.0));
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayDuringAFrameCountsFromTheNextFrame) {
    AudioSource source;
    source.SetClip(Clip(2.0));
    // The frame check lets Play run in the first step only. That frame's 0.5 s must not count,
    // since the sound began during it; the next frame's 0.25 s does.
    P().OnUpdate.Add([&] {
        if (Time::FrameCount() == 1) source.Play();
    });
    Step(0.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    Step(0.25);
    EXPECT_NEAR(source.Time(), 0.25, 1e-9);
}

TEST_F(AudioSourceTest, OneShotsKeepTheSourcePlayingUntilTheyEnd) {
    AudioSource source;
    source.PlayOneShot(Clip(0.5), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), nullptr) << "a one-shot leaves the clip alone";
    Step(0.3);
    EXPECT_TRUE(source.IsPlaying());
    Step(0.3);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(Clip(0.5));
    // Stop cuts off one-shots as well as the clip; otherwise the source would still report playing
    // for 0.5 s.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutClipWarnsAndStaysStopped) {
    qmtest::LogCapture log;
    AudioSource source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(log.Contains("without a clip"));
}

TEST_F(AudioSourceTest, TicksAgainAfterPlayerReset) {
    AudioSource source;
    source.SetClip(Clip(2.0));
    source.Play();
    Step(0.25);
    P().Reset();
    source.Play();
    source.Play();  // a second call must not hook a second tick
    Step(0.25);
    // Counting starts afresh after the reset. Two ticks for the one step would give 0.5.
    EXPECT_NEAR(source.Time(), 0.25, 1e-9);
}

// The game reads the same state whether a device renders the sound or not.
TEST_F(AudioSourceTest, DeviceAndSilentOutputsShowTheSameState) {
    // The 40 frames cover about 0.67 s, enough for each change of state: music at pitch 1.5 wraps
    // its 0.5 s clip after a third of a second of play, is paused and resumed, and sound waits 0.1
    // s, plays 0.3 s and ends. The sources are local, so each run starts with new ones. The traces
    // are compared with ==, so the positions must be equal to the last bit.
    auto run = [this] {
        std::vector<std::pair<double, bool>> trace;
        AudioSource music;
        AudioSource sound;
        music.SetClip(Clip(0.5));
        music.SetLoop(true);
        music.SetPitch(1.5f);
        sound.SetClip(Clip(0.3));
        music.Play();
        sound.PlayDelayed(0.1);
        for (int i = 0; i < 40; ++i) {
            Step(1.0 / 60.0);
            if (i == 10) music.Pause();
            if (i == 20) music.UnPause();
            trace.emplace_back(music.Time(), music.IsPlaying());
            trace.emplace_back(sound.Time(), sound.IsPlaying());
        }
        return trace;
    };
    auto silent = run();
    std::string error;
    auto device = SdlAudioBackend::Open(error);
    if (!device) GTEST_SKIP() << "no SDL audio device: " << error;
    AudioSystem::Instance().UseBackend(std::move(device));
    P().Reset();
    EXPECT_EQ(run(), silent);
}

TEST_F(AudioSourceTest, DefaultOutputFallsBackToSilentWithALogLine) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv changes the variable.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    // No such driver, or SDL's dummy one that plays nothing: no sound is mixed.
    for (const char* driver : {"no-such-driver", "dummy"}) {
        SCOPED_TRACE(driver);
        ::setenv("SDL_AUDIODRIVER", driver, 1);
        qmtest::LogCapture log;
        AudioSystem::Instance().UseDefaultBackend();
        EXPECT_EQ(AudioSystem::Instance().Backend().Name(), "silent");
        EXPECT_TRUE(log.Contains("no output device"));
    }
    // The checks in the loop are EXPECT, which carry on after a failure, so this restore is still
    // reached.
    if (saved) {
        ::setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }

    // Sources must go on advancing after the fallback: a step of 0.3 s runs past the end of the
    // 0.2 s clip.
    AudioSource source;
    source.SetClip(Clip(0.2));
    source.Play();
    Step(0.3);
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace

#pragma once
#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "support/PlayerFixture.h"

namespace qmtest {

// Keeps what the mixer submits, so tests can measure the rendered sound.
class CaptureBackend final : public engine::AudioBackend {
public:
    explicit CaptureBackend(std::vector<float>* sink, int rate = 48000) : sink_(sink), rate_(rate) {}
    std::string_view Name() const override { return "capture"; }
    int SampleRate() const override { return rate_; }
    void Submit(std::span<const float> stereo) override { sink_->insert(sink_->end(), stereo.begin(), stereo.end()); }

private:
    std::vector<float>* sink_;
    int rate_;
};

// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double ChannelRms(std::span<const float> stereo, int channel) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2, ++n) sum += stereo[i] * stereo[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// A fresh player on a manual clock and a silent audio output for every test.
class AudioTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        engine::AudioSystem::Instance().UseSilentBackend();
    }
    void TearDown() override {
        engine::AudioSystem::Instance().UseSilentBackend();
        PlayerTest::TearDown();
    }
    void Capture(int rate = 48000) {
        engine::AudioSystem::Instance().UseBackend(std::make_unique<CaptureBackend>(&captured, rate));
    }
    std::vector<float> captured;
};

}  // namespace qmtest

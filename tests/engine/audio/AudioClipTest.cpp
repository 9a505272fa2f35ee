/*
 * Checks how clips are made from WAV bytes, from raw samples and from generated tones.
 * ToneGenerator supplies known sound, which is written out with ToWav(), decoded again and
 * compared, or measured directly against its envelope. Bytes that cannot be decoded must give a
 * std::runtime_error naming the clip, while bad samples or tone settings must give
 * std::invalid_argument.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/ToneGenerator.h"

using namespace engine;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(AudioClipTest, GeneratedWavDecodesToTheSameSound) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(std::to_string(channels) + " channels");
        Tone tone;
        tone.channels = channels;
        tone.sampleRate = 22050;
        tone.duration = 0.1;
        auto clip = ToneGenerator::Generate("beep", tone);
        auto decoded = AudioClip::FromWav("beep.wav", clip->ToWav());
        // The name is the one given to FromWav(), not that of the clip the bytes came from.
        EXPECT_EQ(decoded->Name(), "beep.wav");
        EXPECT_EQ(decoded->Channels(), channels);
        EXPECT_EQ(decoded->Frequency(), 22050);
        // Asserted before the loop, which indexes both clips by the first one's size.
        ASSERT_EQ(decoded->Samples(), clip->Samples());
        EXPECT_DOUBLE_EQ(decoded->Length(), clip->Length());
        for (std::size_t i = 0; i < clip->Data().size(); ++i) {
            // The tolerance is one step of a 16-bit sample, about 0.00003, which allows for
            // rounding on the way through the file.
            ASSERT_NEAR(decoded->Data()[i], clip->Data()[i], 1.0 / 32767) << "sample " << i;
        }
    }
}

TEST(AudioClipTest, UndecodableBytesFailNamingTheClipAndTheReason) {
    // A real WAV, so that its first 20 bytes make a header that begins correctly and then breaks
    // off; a plain WAV header is 44 bytes long.
    auto valid = ToneGenerator::Generate("t", Tone{})->ToWav();
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    for (auto& c : {Case{"empty", {}, "no data"}, Case{"ogg", Bytes("OggS\0\2\0\0\0\0\0\0\0\0"), "Ogg"},
                    Case{"text", Bytes("this is not a sound file at all"), ""},
                    Case{"truncated header", {valid.begin(), valid.begin() + 20}, ""}}) {
        SCOPED_TRACE(c.name);
        try {
            AudioClip::FromWav("click.wav", c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("Cannot decode audio clip \"click.wav\": "), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            // The message must go on past its fixed beginning, so a reason is given for each of
            // these inputs.
            EXPECT_GT(what.size(), std::string("Cannot decode audio clip \"click.wav\": ").size()) << what;
        }
    }
}

TEST(AudioClipTest, SamplesMustMakeAClip) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each call breaks one rule: three channels, a rate of 0, three values that do not divide into
    // stereo pairs, and a sample that is not a number.
    EXPECT_THROW(AudioClip::FromSamples("c", {0, 0, 0}, 3, 8000), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromSamples("c", {0, 0}, 1, 0), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromSamples("c", {0, 0, 0}, 2, 8000), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromSamples("c", {0, nan}, 1, 8000), std::invalid_argument);
    auto clip = AudioClip::FromSamples("c", {0.1f, 0.2f, 0.3f, 0.4f}, 2, 8000);
    // Samples are counted per channel: four values on two channels are 2, lasting 2 / 8000 s.
    EXPECT_EQ(clip->Samples(), 2);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 8000);
}

TEST(AudioClipTest, TonesRiseAndFallWithTheirEnvelope) {
    for (auto wave : {Waveform::Sine, Waveform::Square}) {
        SCOPED_TRACE(wave == Waveform::Sine ? "sine" : "square");
        Tone tone;
        tone.waveform = wave;
        tone.frequency = 1000;
        tone.duration = 0.2;
        tone.amplitude = 0.8f;
        tone.attack = 0.01;
        tone.release = 0.05;
        tone.sampleRate = 48000;
        auto clip = ToneGenerator::Generate("tone", tone);
        auto data = clip->Data();
        ASSERT_EQ(clip->Samples(), 9600);
        float peak = 0.0f;
        for (float s : data) peak = std::max(peak, std::abs(s));
        // At 1000 Hz and 48000 samples a second a period is 48 samples, so the sine reaches its
        // full height well after the attack.
        EXPECT_NEAR(peak, 0.8f, 0.01f);
        // The attack takes 0.01 × 48000 = 480 samples, so at index 10 the envelope is at most
        // 11/480 and the level below about 0.018.
        EXPECT_LT(std::abs(data[10]), 0.8f * 11 / 480 + 1e-6f) << "attack";
        // The release takes 0.05 × 48000 = 2400 samples, so ten from the end the level must be
        // below about 0.0037.
        EXPECT_LT(std::abs(data[data.size() - 10]), 0.8f * 11 / 2400 + 1e-6f) << "release";
    }
    // Designated initialisers leave the other fields at their defaults, so the named value alone
    // causes the refusal.
    EXPECT_THROW(ToneGenerator::Generate("bad", Tone{.frequency = 0}), std::invalid_argument);
    EXPECT_THROW(ToneGenerator::Generate("bad", Tone{.amplitude = 2}), std::invalid_argument);
}

}  // namespace

/*
 * Builds sound clips from raw samples or WAV bytes and writes them back as 16-bit WAV. FromWav
 * lets SDL parse the file and convert it to floats, tidies the samples and passes them to
 * FromSamples, which checks what the other methods rely on: one or two channels, a positive rate,
 * whole frames and finite values. ToWav lays out the header and the samples by hand, low byte
 * first, whatever the machine's own byte order.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

std::runtime_error DecodeError(const std::string& name, const std::string& reason) {
    return std::runtime_error("Cannot decode audio clip \"" + name + "\": " + reason);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

// Byte by byte: GCC 12 at -O3 takes a ranged insert here for an overflow.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                    int frequency) {
    // Comes before the frame checks because they divide by the channel count.
    if (channels < 1 || channels > 2) {
        throw std::invalid_argument("AudioClip \"" + name + "\": channels must be 1 or 2, got " +
                                    std::to_string(channels) + ".");
    }
    if (frequency <= 0) {
        throw std::invalid_argument("AudioClip \"" + name + "\": frequency must be positive, got " +
                                    std::to_string(frequency) + ".");
    }
    if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        throw std::invalid_argument("AudioClip \"" + name + "\": " + std::to_string(interleaved.size()) +
                                    " samples do not make whole frames of " + std::to_string(channels) +
                                    " channels.");
    }
    // Samples() returns the frame count as an int, so it has to fit one.
    if (interleaved.size() / static_cast<std::size_t>(channels) > static_cast<std::size_t>(INT_MAX)) {
        throw std::invalid_argument("AudioClip \"" + name + "\": too many samples.");
    }
    // A NaN would poison every source mixed after it.
    if (!std::all_of(interleaved.begin(), interleaved.end(), [](float s) { return std::isfinite(s); })) {
        throw std::invalid_argument("AudioClip \"" + name + "\": samples must be finite.");
    }
    return AudioClipPtr(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

AudioClipPtr AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) throw DecodeError(name, "no data.");
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        throw DecodeError(name, "Ogg files are not supported; convert the sound to WAV.");
    }
    // SDL takes the size as an int, so a larger one could not be passed on.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) throw DecodeError(name, "file too large.");

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) throw DecodeError(name, SDL_GetError());
    SDL_AudioSpec format{};
    Uint8* raw = nullptr;
    Uint32 rawLen = 0;
    // The 1 hands the stream to SDL, which closes it on failure too, so no path here frees it.
    if (!SDL_LoadWAV_RW(rw, 1, &format, &raw, &rawLen)) throw DecodeError(name, SDL_GetError());
    // Owns SDL's buffer from here on, so the throws below release it as well.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wav(raw, &SDL_FreeWAV);

    const int channels = std::min<int>(format.channels, 2);
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only the sample format and channel count change and
    // the clip keeps its frequency.
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), format.freq) < 0) {
        throw DecodeError(name, SDL_GetError());
    }
    // SDL converts in place and may need len_mult times the input size, as when 16-bit samples
    // grow into floats. The limit keeps that product within an int.
    if (rawLen > static_cast<Uint32>(INT_MAX / std::max(1, cvt.len_mult))) {
        throw DecodeError(name, "file too large.");
    }
    std::vector<Uint8> work(static_cast<std::size_t>(rawLen) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), raw, rawLen);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(rawLen);
    // When no conversion is needed SDL_ConvertAudio is skipped, so the converted length has to be
    // set by hand.
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) < 0) throw DecodeError(name, SDL_GetError());
    } else {
        cvt.len_cvt = cvt.len;
    }
    const std::size_t count = static_cast<std::size_t>(cvt.len_cvt) / sizeof(float);
    // Drops an incomplete last frame, which FromSamples would reject: 7 stereo samples become 7 -
    // 1 = 6.
    std::vector<float> samples(count - count % static_cast<std::size_t>(channels));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // Float WAV data is taken as it stands, so clamp out-of-range and
    // non-finite values here rather than reject a playable file.
    for (auto& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    return FromSamples(std::move(name), std::move(samples), channels, format.freq);
}

std::vector<std::uint8_t> AudioClip::ToWav() const {
    // The RIFF size field holds 36 header bytes plus 2 bytes per sample and must fit 32 bits.
    if (data_.size() > (0xffffffffu - 36u) / 2u) throw std::length_error("AudioClip \"" + name_ + "\" is too long for WAV.");
    const auto dataBytes = static_cast<std::uint32_t>(data_.size() * 2);
    const auto rate = static_cast<std::uint32_t>(frequency_);
    const auto blockAlign = static_cast<std::uint32_t>(channels_ * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<std::uint32_t>(channels_));
    PutU32(out, rate);
    // Bytes per second: 44100 Hz stereo gives 44100 * 4 = 176400.
    PutU32(out, rate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : data_) {
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767, and 0.5
        // gives 16383.5, rounded to 16384.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        // The unsigned cast keeps the two's complement bits, so -32767 is written as 0x8001, low
        // byte first.
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

}  // namespace engine

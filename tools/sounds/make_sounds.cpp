// make_sounds ASSETS_DIR: writes the game's placeholder sounds as WAVE files
// under ASSETS_DIR/Audio and the audio package's descriptors under
// ASSETS_DIR/AudioMaster. Same input, same bytes: the output is committed.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/ToneGenerator.h"

namespace {

// Shared by the generated tones and the joined clip; if the two differed, pitch and length would
// shift on playback.
constexpr int kRate = 22050;

// Field order matters, because the table in Sounds fills notes by position: {880, 0.06} leaves the
// waveform at Sine and the amplitude at 0.4.
struct Note {
    double frequency;
    double duration;
    engine::Waveform waveform = engine::Waveform::Sine;
    float amplitude = 0.4f;
};

// The group has to match one of the names main loops over; a sound with another group is skipped
// without any message.
struct Sound {
    std::string id;
    std::string group;
    std::vector<Note> notes;
    bool loop = false;
    float volume = 1.0f;
};

// Notes one after another, as one mono clip.
engine::AudioClipPtr Render(const Sound& sound) {
    std::vector<float> samples;
    for (const auto& note : sound.notes) {
        engine::Tone tone;
        tone.waveform = note.waveform;
        tone.frequency = note.frequency;
        tone.duration = note.duration;
        tone.amplitude = note.amplitude;
        // Caps the release at half the note, so short notes keep some body: 0.06 gets 0.03, while
        // 0.25 gets the full 0.05.
        tone.release = std::min(0.05, note.duration / 2);
        tone.sampleRate = kRate;
        auto clip = engine::ToneGenerator::Generate(sound.id, tone);
        // Notes are joined with no gap, so the clip lasts as long as its notes together, and a
        // rest would need a note of its own.
        samples.insert(samples.end(), clip->Data().begin(), clip->Data().end());
    }
    return engine::AudioClip::FromSamples(sound.id, std::move(samples), 1, kRate);
}

// Equal temperament: 12 steps double the frequency and negative steps go down. From 262, step 12
// gives 524 and step -5 about 196; the last se_link_ sound, 18 steps above 440, lands near 1245.
double Semitones(double base, int steps) { return base * std::pow(2.0, steps / 12.0); }

// The order here is the order of entries within each group's descriptor. Ids also name the WAVE
// files, so they must be unique: a duplicate would overwrite the earlier file and be listed twice.
std::vector<Sound> Sounds() {
    using W = engine::Waveform;
    std::vector<Sound> s;
    // Always sets loop to false, which is why the two music entries are pushed directly instead.
    auto add = [&](std::string id, std::string group, std::vector<Note> notes, float volume = 1.0f) {
        s.push_back({std::move(id), std::move(group), std::move(notes), false, volume});
    };
    // Music: quiet arpeggios that loop.
    std::vector<Note> main, level;
    // Eight notes of 0.25 make a loop of 2.0. The last step lies below the base note and leads
    // back to the first when the clip repeats.
    for (int step : {0, 4, 7, 12, 7, 4, 0, -5}) main.push_back({Semitones(262, step), 0.25, W::Sine, 0.25f});
    for (int step : {0, 3, 7, 10, 7, 3, 0, -2}) level.push_back({Semitones(220, step), 0.25, W::Sine, 0.25f});
    s.push_back({"mu_main_loop", "Music", main, true, 0.3f});
    s.push_back({"mu_game_loop", "Music", level, true, 0.3f});

    // A square wave sounds louder than a sine of the same amplitude; the square notes in this
    // table stay between 0.15 and 0.25, below the 0.4 default.
    add("se_button_click", "Button", {{880, 0.06, W::Square, 0.25f}});
    add("se_button_show", "Button", {{660, 0.06}, {990, 0.08}});
    add("se_dialog_show", "Button", {{523, 0.07}, {784, 0.09}});
    add("se_dialog_close", "Button", {{784, 0.07}, {523, 0.09}});

    // Each letter of a swipe one step higher.
    for (int i = 1; i <= 10; ++i) add("se_link_" + std::to_string(i), "UI", {{Semitones(440, 2 * (i - 1)), 0.08}});
    add("se_target_word", "UI", {{659, 0.08}, {784, 0.08}, {1047, 0.14}});
    add("se_bonus_word", "UI", {{784, 0.08}, {1175, 0.14}});
    // Two equal notes rather than one of 0.2: each gets its own release, so the pitch is struck
    // twice.
    add("se_repeat_word", "UI", {{392, 0.1}, {392, 0.1}});
    add("se_no_word", "UI", {{196, 0.18, W::Square, 0.2f}});
    add("se_normal_point", "UI", {{1319, 0.06}});
    add("se_line_shorten", "UI", {{1047, 0.08}, {880, 0.08}, {659, 0.12}});
    add("se_normal_game_win", "UI", {{523, 0.12}, {659, 0.12}, {784, 0.12}, {1047, 0.3}});
    add("se_daily_game_win", "UI", {{587, 0.12}, {740, 0.12}, {880, 0.12}, {1175, 0.3}});
    add("se_daily_game_win1", "UI", {{587, 0.1}, {740, 0.1}, {880, 0.1}, {1175, 0.1}, {1480, 0.25}});
    add("se_daily_game_win2", "UI", {{880, 0.12}, {1175, 0.3}});
    add("se_game_start", "UI", {{392, 0.1}, {523, 0.1}, {659, 0.18}});
    add("se_coins_get", "UI", {{1568, 0.05}, {2093, 0.08}});
    add("se_item_fly", "UI", {{700, 0.05}, {900, 0.05}, {1100, 0.05}});
    add("se_hint", "UI", {{988, 0.08}, {1319, 0.12}});
    add("se_fan", "UI", {{330, 0.06, W::Square, 0.15f}, {440, 0.06, W::Square, 0.15f}, {550, 0.08, W::Square, 0.15f}});
    add("se_lightning", "UI", {{1760, 0.04, W::Square, 0.2f}, {220, 0.16, W::Square, 0.2f}});
    add("se_rotate", "UI", {{494, 0.06}, {587, 0.06}});
    add("se_reward_unlock", "UI", {{659, 0.1}, {988, 0.1}, {1319, 0.2}});
    add("se_bg_unlock", "UI", {{523, 0.1}, {784, 0.2}});
    add("se_badge_unlock", "UI", {{587, 0.1}, {880, 0.2}});
    add("se_badge_collect", "UI", {{880, 0.06}, {1175, 0.1}});
    add("se_tasks_get", "UI", {{784, 0.08}, {988, 0.12}});
    add("se_tasks_finished", "UI", {{659, 0.08}, {784, 0.08}, {988, 0.16}});
    add("se_travel_item_unlock", "UI", {{698, 0.1}, {1047, 0.2}});
    add("se_streak_ignite", "UI", {{330, 0.06}, {494, 0.06}, {659, 0.12}});
    add("se_streak_board", "UI", {{440, 0.1}, {554, 0.14}});
    add("se_streak_reward", "UI", {{784, 0.1}, {1047, 0.18}});
    add("se_streak_reward_open", "UI", {{523, 0.06}, {784, 0.06}, {1047, 0.16}});
    add("se_brain_increase", "UI", {{587, 0.06}, {698, 0.1}});
    add("se_brain_get", "UI", {{698, 0.08}, {880, 0.14}});
    add("se_brain_fire", "UI", {{262, 0.08, W::Square, 0.2f}, {523, 0.14, W::Square, 0.2f}});
    return s;
}

// Binary mode keeps '\n' as a single byte on Windows too, so the descriptors come out identical on
// each platform.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text << '\n';
    // A failed open also ends up here, since it sets the stream's fail state and turns the writes
    // into no-ops. The exception reaches the handler in main, which exits with 1.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds ASSETS_DIR\n");
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        // Both folders must exist before the loop, as an ofstream does not create missing
        // directories. Existing ones are left as they are, so the tool can be run again.
        std::filesystem::create_directories(root / "Audio");
        std::filesystem::create_directories(root / "AudioMaster");
        auto sounds = Sounds();
        // ordered_json keeps keys in insertion order, where plain json would sort them; reordering
        // the assignments below therefore changes the output files.
        nlohmann::ordered_json snapshots = nlohmann::ordered_json::array();
        // Each group gets its own descriptor file and one entry in the snapshots array, in this
        // order.
        for (const char* group : {"Music", "Button", "UI"}) {
            nlohmann::ordered_json references = nlohmann::ordered_json::array();
            nlohmann::ordered_json actions = nlohmann::ordered_json::array();
            for (const auto& sound : sounds) {
                if (sound.group != group) continue;
                auto wav = Render(sound)->ToWav();
                std::ofstream(root / "Audio" / (sound.id + ".wav"), std::ios::binary)
                    .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
                nlohmann::ordered_json r;
                r["Id"] = sound.id;
                // The braces make this an array with one string, not a plain string. The key omits
                // the .wav extension that the file on disk carries.
                r["AddressKeys"] = {"Audio/" + sound.id};
                r["Volume"] = sound.volume;
                // Looping sounds get -1 and one-shot sounds 0.
                r["RepeatCount"] = sound.loop ? -1 : 0;
                references.push_back(r);
                actions.push_back(sound.id);
            }
            WriteText(root / "AudioMaster" / (std::string(group) + ".descriptor"), references.dump(2));
            // The library turns the braces into an object because each inner pair starts with a
            // string. The actions are the ids of the group's sounds, in the same order as its
            // references.
            snapshots.push_back({{"groupId", group}, {"actions", actions}});
        }
        // Written after the loop, once all three groups have added their entry.
        WriteText(root / "AudioMaster" / "AudioSnapshots.descriptor", snapshots.dump(2));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}

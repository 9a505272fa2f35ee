// Writes a player's records into a data folder the way the game saves them,
// so that whole-game checks can start past the first levels:
//
//   qm_seed_data --data-dir DIR [--newest N] [--tutorials-done] [--keys K]
//                [--streak START_DAY:END_DAY]... [--group NAME=A..H]...
//
// --newest: the newest classic level (the one after the last passed);
// --tutorials-done: every tutorial flag set; --keys: travel keys held;
// --streak: a winning-streak run between two local dates (yyyy-mm-dd);
// --group: the stored group of a local experiment, in the experiment
// stand-in's groups file.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/data/saves/SaveSerializer.h"

namespace {

// The game's local experiments: their ids as start-up declares them.
const std::map<std::string, int, std::less<>> kExperiments = {{"word_brain_list", 23}, {"reword_scene_delay", 24}};

// Returns the exit code 2, so that main can report and leave in one statement. A failed write
// exits with 1 instead.
int Usage(const char* why) {
    std::fprintf(stderr, "qm_seed_data: %s\nusage: qm_seed_data --data-dir DIR [--newest N] [--tutorials-done] "
                         "[--keys K] [--streak YYYY-MM-DD:YYYY-MM-DD]... [--group NAME=A..H]...\n", why);
    return 2;
}

// Accepts 0 to 1000000 and leaves `out` alone on failure. The copy gives strtol the terminator a
// string_view may lack, and `end` must reach it, so "12x" is refused. Digits too many for a long
// come back as the largest long and fail the upper bound.
bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string s(text);
    const long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// Takes exactly the ten-character form and yields local midnight. The length test comes first so
// that indexes 4 and 7 exist, and the month is checked before DaysInMonth is asked about it.
// 2023-02-29 is refused, since that month has 28 days.
bool ParseDay(std::string_view text, engine::DateTime& out) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!ParseInt(text.substr(0, 4), y) || !ParseInt(text.substr(5, 2), m) || !ParseInt(text.substr(8, 2), d)) return false;
    if (m < 1 || m > 12 || d < 1 || d > engine::DateTime::DaysInMonth(y, m)) return false;
    out = engine::DateTime(y, m, d, 0, 0, 0, engine::DateTimeKind::Local);
    return true;
}

// Keeps the record's own key and settings, and redirects only the folder, in a copy of the
// settings.
template <class Record>
void Write(const Record& record, const std::filesystem::path& saves) {
    SaveSettings settings = record.GetSaveSettings();
    settings.folder = saves;
    SaveSerializer::WriteTree(record.Key(), record.ToTree(), settings);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir;
    UserData user;
    GuideSaveData guide;
    ActivitySaveData activity;
    bool tutorials = false;
    std::map<std::string, char> groups;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that lacks its value matches no branch that needs one and ends in the last
        // else, as incomplete.
        const bool hasValue = i + 1 < argc;
        if (arg == "--data-dir" && hasValue) {
            dir = argv[++i];
        } else if (arg == "--newest" && hasValue) {
            int n = 0;
            if (!ParseInt(argv[++i], n) || n < 1) return Usage("--newest takes a level from 1");
            // The two ids stay one apart: `--newest 12` stores 11 as passed and 12 as new, and
            // `--newest 1` stores 0 as passed.
            user.PassedClassicLevelID = n - 1;
            user.NewClassicLevelID = n;
        } else if (arg == "--keys" && hasValue) {
            int k = 0;
            if (!ParseInt(argv[++i], k)) return Usage("--keys takes a count");
            user.TotalTravelKeys = k;
        } else if (arg == "--streak" && hasValue) {
            const std::string_view run = argv[++i];
            const auto colon = run.find(':');
            engine::DateTime start, end;
            // The colon test must come first, as the substr calls rely on its position. Equal
            // dates pass, giving a run of a single day.
            if (colon == std::string_view::npos || !ParseDay(run.substr(0, colon), start) ||
                !ParseDay(run.substr(colon + 1), end) || end < start) {
                return Usage("--streak takes START:END, two dates, the end not before the start");
            }
            // Keyed by the start, so a second streak from the same day replaces the first one's
            // end.
            user.WinningStreakRecords[start.Ticks()] = end.Ticks();
            user.IsWinStreakUnLock = true;
        } else if (arg == "--group" && hasValue) {
            const std::string_view pair = argv[++i];
            const auto eq = pair.find('=');
            const std::string name(pair.substr(0, eq));
            // The size test leaves exactly one character after the '=', which makes the index
            // below it valid. For "word_brain_list=C", eq is 15, the size 17 and the letter at 16.
            if (eq == std::string_view::npos || !kExperiments.contains(name) || pair.size() != eq + 2 ||
                pair[eq + 1] < 'A' || pair[eq + 1] > 'H') {
                return Usage("--group takes NAME=A..H, NAME a local experiment");
            }
            groups[name] = pair[eq + 1];
        } else if (arg == "--tutorials-done") {
            tutorials = true;
        } else {
            return Usage(("unknown or incomplete option " + std::string(arg)).c_str());
        }
    }
    if (dir.empty()) return Usage("--data-dir is required");
    if (tutorials) {
        for (bool* flag : {&guide.IsBonusWords, &guide.IsDailyButton, &guide.IsDailyGuide, &guide.IsHomeWSGuide,
                           &guide.IsMegaGuide, &guide.IsMegaSettleGuide, &guide.IsMegaHandShow,
                           &guide.IsRemoveADWindowShow, &guide.IsShowInsterADFirst}) {
            *flag = true;
        }
        activity.IsDailyTaskGuideShow = true;
        activity.IsWordBrainGuideShow = true;
    }
    // Every option has been parsed by now, so a usage error leaves the folder untouched. A failure
    // in here can leave the files written before it.
    try {
        const auto saves = dir / "Saves";
        std::filesystem::create_directories(saves);
        Write(user, saves);
        Write(guide, saves);
        Write(activity, saves);
        for (const auto& [name, group] : groups) {
            std::filesystem::create_directories(dir / "ObjectFiles");
            std::ofstream out(dir / "ObjectFiles" / ("pkg_exp_" + name + ".json"), std::ios::trunc);
            // Letters become numbers from 1, so A is 1, C is 3 and H is 8. The name was checked
            // against kExperiments during parsing, so find succeeds and the name needs no JSON
            // escaping.
            out << "{\"id\":" << kExperiments.find(name)->second << ",\"experimentName\":\"" << name
                << "\",\"forceGroup\":0,\"group\":" << (group - 'A' + 1) << ",\"weights\":[1,1]}";
            // A stream that fails to open does not throw by itself; this turns it into the error
            // exit below.
            if (!out) throw std::runtime_error("cannot write the groups file of " + name);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_seed_data: %s\n", e.what());
        return 1;
    }
    return 0;
}

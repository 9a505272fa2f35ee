// qm_seed DATA_DIR [newest=N] [keys=K] [guides=done]
//
// Writes the player's records into a data folder that the game has run in
// once, so that an outside run starts from a known player: newest classic
// level N (the levels before it passed and entered), K travel keys won, and
// every tutorial marked as done.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/AppInfo.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/data/saves/SaveManager.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: qm_seed DATA_DIR [newest=N] [keys=K] [guides=done]\n");
        return 2;
    }
    try {
        engine::AppInfo::SetPersistentDataPath(argv[1]);
        auto& saves = SaveManager::Instance();
        saves.Init();
        auto user = saves.LoadData<UserData>();
        auto guide = saves.LoadData<GuideSaveData>();
        for (int i = 2; i < argc; ++i) {
            const std::string arg = argv[i];
            const auto eq = arg.find('=');
            const std::string key = arg.substr(0, eq), value = eq == std::string::npos ? "" : arg.substr(eq + 1);
            if (key == "newest") {
                user.PassedClassicLevelID = std::stoi(value) - 1;
                user.NewClassicLevelID = -1;
            } else if (key == "keys") {
                user.TotalTravelKeys = std::stoi(value);
            } else if (key == "guides" && value == "done") {
                for (bool* done : {&guide.IsBonusWords, &guide.IsDailyButton, &guide.IsDailyGuide, &guide.IsHomeWSGuide,
                                   &guide.IsMegaGuide, &guide.IsMegaSettleGuide, &guide.IsRemoveADWindowShow,
                                   &guide.IsShowInsterADFirst}) {
                    *done = true;
                }
            } else {
                std::fprintf(stderr, "qm_seed: unknown setting %s\n", arg.c_str());
                return 2;
            }
        }
        saves.SaveData(user.CopyTo());
        saves.SaveData(guide.CopyTo());
        saves.Flush();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_seed: %s\n", e.what());
        return 1;
    }
    return 0;
}

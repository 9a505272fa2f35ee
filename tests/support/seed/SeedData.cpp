// qm_seed DIR [newest=N] [tutorials=done] [group.NAME=A..H]...
//
// Prepares a data folder for a run of the game from outside: the player's
// records as the game itself saves them (the newest classic level N, every
// level before it passed; the tutorials seen), and the stored group of a
// local experiment in the experiment stand-in's groups file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/AppInfo.h"
#include "game/data/DataCenter.h"
#include "game/data/config/ConfigTables.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/data/saves/SaveManager.h"

namespace {

// The game's local experiments: their ids and weights as start-up declares them.
const std::map<std::string, int> kExperiments = {{"word_brain_list", 23}, {"reword_scene_delay", 24}};

int Usage(const std::string& why) {
    std::fprintf(stderr, "qm_seed: %s\nusage: qm_seed DIR [newest=N] [tutorials=done] [group.NAME=A..H]...\n", why.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("no data folder");
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir / "ObjectFiles");
    engine::AppInfo::SetPersistentDataPath(dir.string());
    auto& catalog = engine::AssetCatalog::Instance();
    catalog.Initialize(std::filesystem::path(QM_SOURCE_DIR) / "assets");
    GameFramework::Config::ConfigTables::Instance().Init();
    auto& data = DataCenter::Instance();
    data.Init();
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) return Usage("not KEY=VALUE: " + arg);
        const std::string key = arg.substr(0, eq), value = arg.substr(eq + 1);
        if (key == "newest") {
            int newest = 0;
            try {
                newest = std::stoi(value);
            } catch (...) {
                return Usage("not a level: " + value);
            }
            if (newest < 1) return Usage("not a level: " + value);
            auto& user = data.UserData();
            user.SetNewClassicLevelID(newest);
            user.SetPassedClassicLevelID(newest - 1);
        } else if (key == "tutorials" && value == "done") {
            auto& guide = data.GuideSaveData();
            guide.CompleteBonusWords();
            guide.CompleteDailyButton();
            guide.CompleteDailyGuide();
            guide.CompleteHomeWSGuide();
            guide.CompleteMegaGuide();
            guide.CompleteMegaSettleGuide();
        } else if (key.rfind("group.", 0) == 0) {
            const std::string name = key.substr(6);
            auto it = kExperiments.find(name);
            if (it == kExperiments.end()) return Usage("not a local experiment: " + name);
            if (value.size() != 1 || value[0] < 'A' || value[0] > 'H') return Usage("not a group A..H: " + value);
            std::ofstream out(dir / "ObjectFiles" / ("pkg_exp_" + name + ".json"), std::ios::trunc);
            out << "{\"id\":" << it->second << ",\"experimentName\":\"" << name << "\",\"forceGroup\":0,\"group\":"
                << (value[0] - 'A' + 1) << ",\"weights\":[1,1]}";
            if (!out) return Usage("cannot write the groups file of " + name);
        } else {
            return Usage("unknown setting: " + arg);
        }
    }
    data.SaveData();
    SaveManager::Instance().Flush();
    return 0;
}

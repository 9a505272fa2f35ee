#include "analytics/experiments/ExperimentModule.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"

namespace Plinthar::Experiment {

ExperimentGroup ExperimentModule::ParseGroup(const std::string& letter) {
    if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'H') return ExperimentGroup::Invalidate;
    return static_cast<ExperimentGroup>(letter[0] - 'A' + 1);
}

void ExperimentModule::Init() {
    LoadGroupsFile();
    SetStatus(GameServices::Status::Initialized);
}

void ExperimentModule::LoadGroupsFile() {
    groups_.clear();
    const std::filesystem::path path = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / GroupsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    // A file that cannot be read puts the player in no experiment's B: all A.
    try {
        std::ifstream in(path, std::ios::binary);
        auto json = nlohmann::json::parse(in);
        if (!json.is_object()) throw std::runtime_error("not an object");
        std::map<std::string, ExperimentGroup> groups;
        for (const auto& [name, value] : json.items()) {
            auto group = value.is_string() ? ParseGroup(value.get<std::string>()) : ExperimentGroup::Invalidate;
            if (group == ExperimentGroup::Invalidate) throw std::runtime_error("no group letter for " + name);
            groups[name] = group;
        }
        groups_ = std::move(groups);
    } catch (const std::exception& e) {
        engine::Debug::LogError("ExperimentModule: " + path.string() + " is malformed (" + e.what() +
                                "); every experiment reads group A.");
    }
}

ExperimentGroup ExperimentModule::WhichGroup(const std::string& name) {
    auto it = groups_.find(name);
    return it == groups_.end() ? ExperimentGroup::A : it->second;
}

void ExperimentModule::SwitchExperimentGroupRuntime(const std::string& name, ExperimentGroup group) {
    switches_.emplace_back(name, group);
    groups_[name] = group;
}

}  // namespace Plinthar::Experiment

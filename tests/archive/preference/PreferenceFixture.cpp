/*
 * Gives the preference tests their file helpers and a hook that counts, holds or fails file steps.
 * Paths are built from the current data folder on each call, so they follow a test that switches
 * folders.
 */
#include "archive/preference/PreferenceFixture.h"

#include "archive/object/ObjectArchiveFaults.h"
#include "archive/preference/DataClient.h"
#include "engine/core/File.h"

namespace qmtest {

using namespace Plinthar::Archive;
namespace fs = std::filesystem;

std::shared_ptr<PreferenceArchive> PreferenceTest::Open(const std::string& name) {
    return std::dynamic_pointer_cast<PreferenceArchive>(Archives::GetArchive<IPreferenceArchive>(name));
}

// Dispose takes the archive out of the registry, so the second Open has to load from disk. An
// archive the caller still holds under this name is disposed afterwards.
PreferenceMap PreferenceTest::Reloaded(const std::string& name) {
    Open(name)->Dispose();
    auto fresh = Open(name);
    Drain(*fresh);  // a damaged load compacts at once
    return MapOf(fresh->GetAll());
}

fs::path PreferenceTest::Prefs(const std::string& name) const {
    return fs::path(engine::AppInfo::PersistentDataPath()) / "Preferences" / (name + ".prefs");
}

fs::path PreferenceTest::Backup(const std::string& name) const {
    return fs::path(engine::AppInfo::PersistentDataPath()) / "Preferences" / (name + ".tmp");
}

Bytes PreferenceTest::Read(const fs::path& path) { return engine::File::ReadAllBytes(path); }

void PreferenceTest::Write(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    engine::File::WriteAllBytes(path, bytes);
}

PreferenceMap MapOf(const std::vector<std::pair<std::string, PreferenceData>>& pairs) {
    return PreferenceMap(pairs.begin(), pairs.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes IntRecord(const std::string& key, std::int32_t value) { return DataClient::ToBytes<std::int32_t>(key, value); }

StepHook::StepHook() {
    engine::File::SetFaultHook([this](engine::WriteStage, const fs::path& target) {
        if (target.parent_path().filename() == "Preferences") Step();
    });
    // The stage is counted and reported before Step may throw, so a failed stage is included in
    // the counts.
    ObjectArchiveFaults::SetFaultHook([this](SaveStage stage, const fs::path&) {
        ++stages_[static_cast<int>(stage)];
        if (atStage) atStage(stage);
        Step();
    });
}

// Both hooks capture this object, so they must be cleared before it goes away.
StepHook::~StepHook() {
    engine::File::SetFaultHook({});
    ObjectArchiveFaults::SetFaultHook({});
}

// Steps count from 0: with failAt at 4 the fifth one throws. With crash set, later steps throw
// too, as a dead process would write nothing more.
void StepHook::Step() {
    const int step = steps_++;
    if (step == 0 && hold) hold();
    if (step == failAt || (crash && step > failAt)) throw Failure();
}

}  // namespace qmtest

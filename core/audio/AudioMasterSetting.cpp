/*
 * Looks up group settings by id and builds the shipped configuration in code.
 */
#include "core/audio/AudioMasterSetting.h"

namespace Plinthar::Audio {

// The first group with the id wins, and null means there is none. The pointer leads into Groups,
// so changing that vector can invalidate it.
const AudioGroup* AudioMasterSetting::FindGroup(const std::string& id) const {
    for (const auto& group : Groups) {
        if (group.Id == id) return &group;
    }
    return nullptr;
}

std::shared_ptr<AudioMasterSetting> AudioMasterSetting::Shipped() {
    auto settings = std::make_shared<AudioMasterSetting>();
    settings->SetAutoInit(true);
    settings->SetEnable(true);
    settings->SetLogLevel(GameServices::LogLevel::Info | GameServices::LogLevel::Warn | GameServices::LogLevel::Error |
                          GameServices::LogLevel::Fatal);
    settings->SetDebug(false);
    settings->CommonKeepAlive = false;
    // Replaces the member's default of true, so these settings log a missing event.
    settings->ThrowMissingException = false;
    settings->FastModeInEditor = true;
    // Every group made here uses PlayOnly instead of the struct's default Ignore. The last
    // argument is the playback limit: 1 for Music, 10 for UI.
    auto group = [](const char* id, const char* description, LoadType load, int maxPlaybacks) {
        AudioGroup g;
        g.Id = id;
        g.Description = description;
        g.LoadType = load;
        g.KeepAlive = false;
        g.MaxPlaybacks = maxPlaybacks;
        g.OverPlaybacksAction = OverPlaybacksAction::PlayOnly;
        return g;
    };
    settings->Groups = {
        group("Music", "背景音乐", LoadType::LazyLoad, 1),
        group("Button", "按钮相关音效", LoadType::PreLoad, 5),
        group("UI", "UI动效相关音效", LoadType::LazyLoad, 10),
    };
    return settings;
}

}  // namespace Plinthar::Audio

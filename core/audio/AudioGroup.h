#pragma once
#include <string>

namespace Plinthar::Audio {

enum class LoadType { LazyLoad = 0, PreLoad = 1 };
enum class OverPlaybacksAction { Ignore = 0, PlayOnly = 1 };

// A group of sounds that share a descriptor and a limit on how many play at once.
struct AudioGroup {
    std::string Id;
    Audio::LoadType LoadType = LoadType::LazyLoad;
    bool KeepAlive = false;
    int MaxPlaybacks = 5;
    Audio::OverPlaybacksAction OverPlaybacksAction = OverPlaybacksAction::Ignore;
    std::string Description;
};

}  // namespace Plinthar::Audio

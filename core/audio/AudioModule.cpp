#include "core/audio/AudioModule.h"

namespace Plinthar::Audio {

void AudioModule::Init() { SetStatus(GameServices::Status::Initialized); }

}  // namespace Plinthar::Audio

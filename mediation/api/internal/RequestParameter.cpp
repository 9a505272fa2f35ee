#include "mediation/api/internal/RequestParameter.h"

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace Tarnwick::Core::Api {

std::string RequestParameter::AdFormatToKey() const { return engine::Utf8::ToLower(Tarnwick::Api::ToString(AdFormat)); }

std::string BannerRequestParameter::AdFormatToKey() const {
    // A banner without a size is refused before any client is made.
    const int width = AdSize ? AdSize->Width() : 0;
    const int height = AdSize ? AdSize->Height() : 0;
    return engine::Format("{0}_{1}_{2}", RequestParameter::AdFormatToKey(), width, height);
}

}  // namespace Tarnwick::Core::Api

/*
 * Formats the two simple error records and holds the shared instances for fixed failures.
 */
#include "mediation/engine/results/SimpleErrorClient.h"

#include "engine/core/Format.h"

namespace Tarnwick::Core {

std::string SimpleErrorClient::ToString() const { return engine::Format("{0}:<{1}>", _errorCode, _errorMsg); }

const std::shared_ptr<const SimpleErrorClient>& SimpleErrorClient::DestroyedErrorClient() {
    // Built on the first call and kept as a static, so the returned reference stays valid and each
    // call gives the same object.
    static const auto error = std::make_shared<const SimpleErrorClient>(-1, "destroyed");
    return error;
}

const std::shared_ptr<const SimpleErrorClient>& SimpleErrorClient::AdClientCreateFailureErrorClient() {
    // Its code is -1 as well, so only the message or the pointer tells it from
    // DestroyedErrorClient.
    static const auto error = std::make_shared<const SimpleErrorClient>(-1, "ad client create failure");
    return error;
}

std::string ShowNotRewardedErrorClient::ToString() const { return engine::Format("{0}:<{1}>", _errorCode, _errorMsg); }

}  // namespace Tarnwick::Core

#pragma once
#include <variant>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/engine/results/IAdErrorClient.h"
#include "mediation/engine/results/MediationError.h"

namespace Tarnwick::Core {

// What one request group delivers: its ad, or an error.
class GroupResult {
public:
    static GroupResult WithSuccess(MediationAdPtr ad);
    static GroupResult WithFailed(MediationError error);

    bool Ok() const { return _ok; }
    // The ad when Ok, else none.
    MediationAdPtr GetResult() const;
    // The error when not Ok, else none.
    AdErrorPtr GetError() const;

private:
    bool _ok = false;
    std::variant<MediationAdPtr, AdErrorPtr> _savedResult;
};

}  // namespace Tarnwick::Core

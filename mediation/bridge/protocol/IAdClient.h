#pragma once
#include <cstdint>
#include <string>

#include "mediation/api/AdPosition.h"
#include "mediation/engine/models/AdSize.h"

namespace Tarnwick::Plugins2::Protocol {

// The commands of one ad client (one format of one network), per unit id.
class IAdClient {
public:
    virtual ~IAdClient() = default;
    // The plug-in's handle of the client.
    virtual std::int64_t UniqueId() const = 0;
    virtual void LoadAd(const std::string& unitId, const Core::AdSize& adSize, Tarnwick::Api::AdPosition adPosition) = 0;
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
    virtual bool IsReady(const std::string& unitId) = 0;
    virtual void Show(const std::string& unitId) = 0;
    virtual void Hide(const std::string& unitId) = 0;
    virtual void Destroy(const std::string& unitId) = 0;
    virtual bool IsDestroyed() const = 0;
};

// Win and loss notices of a bid.
class IAdNotifier {
public:
    virtual ~IAdNotifier() = default;
    virtual void NotifyWin(const std::string& unitId) = 0;
    virtual void NotifyLoss(const std::string& unitId) = 0;
};

// Holding back a bid's creative until the mediation decides.
class IBiddingAdApi {
public:
    virtual ~IBiddingAdApi() = default;
    virtual void SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) = 0;
    virtual bool IsInterceptAdCreativeRequest(const std::string& unitId) = 0;
    virtual void NotifyLoadAdCreative(const std::string& unitId) = 0;
    virtual void NotifyNotLoadAdCreative(const std::string& unitId) = 0;
};

// The per-unit bridge to the plug-in: the client's commands, and whether the
// native side accepted the client.
class IAdClientBridge : public IAdClient, public IAdNotifier, public IBiddingAdApi {
public:
    virtual bool AdClientCreated() const = 0;
};

}  // namespace Tarnwick::Plugins2::Protocol

#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"
#include "mediation/bridge/editor/SingleMediumLoadMonitor.h"
#include "mediation/bridge/protocol/IAdClient.h"
#include "mediation/bridge/protocol/IBridgedAdClient.h"

namespace Tarnwick::Plugins2::Editor {

// A per-unit bridge that plays the plug-in inside the game: it answers the
// client's commands itself and reports the plug-in's callbacks to it on the
// frame loop, following the outcomes and real-second timings the ad monitor
// gives each unit. Main thread only; the owning client keeps it.
class BaseEditorAdClientBridge : public Protocol::IAdClientBridge,
                                 public std::enable_shared_from_this<BaseEditorAdClientBridge> {
public:
    explicit BaseEditorAdClientBridge(const std::shared_ptr<Protocol::IBridgedAdClient>& adClient);
    ~BaseEditorAdClientBridge() override;

    // The client's handle and state (0 and destroyed once it is gone).
    std::int64_t UniqueId() const override;
    bool IsDestroyed() const override;
    bool AdClientCreated() const override { return true; }

    // The request's unit and what the monitor says of it, under its
    // requested id.
    void ConfigParams(const Tarnwick::Core::Api::RequestParameter& reqParam, const Tarnwick::Core::Api::AdParameter& adParam);

    void SetExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void NotifyWin(const std::string& unitId) override;
    void NotifyLoss(const std::string& unitId) override;
    void SetInterceptAdCreativeRequest(const std::string& unitId, bool isIntercept) override;
    bool IsInterceptAdCreativeRequest(const std::string& unitId) override;
    // Only a load held back at its creative hears these; otherwise nothing.
    void NotifyLoadAdCreative(const std::string& unitId) override;
    void NotifyNotLoadAdCreative(const std::string& unitId) override;

    // The unit's monitor record (all off for a unit never configured).
    SingleMediumLoadMonitor Monitor(const std::string& unitId) const;

protected:
    struct MappedParam {
        Tarnwick::Core::Api::AdParameter adParam;
        SingleMediumLoadMonitor monitor;
    };

    virtual std::string ClassName() const = 0;
    // The creative has loaded: the kind makes what it shows and reports.
    virtual void OnCreativeLoaded(const std::string& unitId) = 0;

    // The load of both kinds: the bid, the hold at the creative, the
    // creative.
    void StartLoad(const std::string& unitId);
    // The client, none once it is gone.
    std::shared_ptr<Protocol::IBridgedAdClient> Client() const { return _adClient.lock(); }
    const MappedParam* Mapped(const std::string& unitId) const;
    // The unit's eCPM: the monitor's while it is on, else the configured one.
    double ECpm(const std::string& unitId) const;
    // What a fill of the unit carries: its eCPM where the network reports
    // revenue, else nothing.
    Protocol::NativeObject PluginAdOf(const std::string& unitId) const;
    static Protocol::NativeObject Error(const char* message);
    // A paid report of one impression: eCPM x 1000 micro-USD.
    void ReportPaid(const std::string& unitId) const;
    bool IsFacebook() const;
    // A wait of real milliseconds that ends (cancelled) once the bridge is
    // gone, so no timer of it outlives it.
    static engine::Task<> Sleep(const std::weak_ptr<BaseEditorAdClientBridge>& weak, int milliseconds);

private:
    static engine::Task<> Load(std::weak_ptr<BaseEditorAdClientBridge> weak, std::string unitId);
    static engine::Task<> LoadCreative(std::weak_ptr<BaseEditorAdClientBridge> weak, std::string unitId);

    std::weak_ptr<Protocol::IBridgedAdClient> _adClient;
    std::map<std::string, MappedParam> _paramMapping;
    bool _isInterceptAdCreativeRequest = false;
    // Loads whose bid is in and whose creative waits for a notice.
    std::set<std::string> _heldCreatives;
    engine::CancellationTokenSource _life;
};

}  // namespace Tarnwick::Plugins2::Editor

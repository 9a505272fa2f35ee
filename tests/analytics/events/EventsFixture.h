#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AttributeModule.h"
#include "core/runtime/AbstractPackage.h"
#include "engine/core/AppInfo.h"
#include "engine/core/DateTime.h"
#include "engine/core/File.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/tasks/Task.h"
#include "support/RemoteConfigStandIn.h"

namespace qmtest {

// Attribution that records what it is asked to track.
class AttributionStandIn : public Plinthar::GameServices::AbstractPackage, public Corvelle::Analysis::IAttribution {
public:
    std::string Id() const override { return "AttributeModule"; }
    std::shared_ptr<Plinthar::GameServices::ILogger> Logger() override { return nullptr; }
    void TrackEvent(const std::string& eventToken, const std::string& eventName) override {
        events.emplace_back(eventToken, eventName);
    }
    void TrackTransaction(const std::string&, const std::string&, const std::string&, double,
                          const std::string&) override {}
    // Name comes before token here, the reverse of TrackEvent, whose `events` pairs keep the token
    // first.
    void TrackRevenue(const std::string& eventName, const std::string& eventToken, double revenue,
                      const std::string& currency) override {
        revenues.push_back({eventName, eventToken, revenue, currency});
    }
    void TrackAdRevenue(const std::shared_ptr<Corvelle::Analysis::IAdRevenue>& adRevenue) override {
        adRevenues.push_back(adRevenue);
    }
    std::optional<std::string> GetCampaignDirectly() const override { return campaign; }
    engine::EventHandle AddCampaignChangedEvent(Corvelle::Analysis::CampaignChangedHandler handler) override {
        // Wraps the handler so that it gets this object as sender; the returned handle is what
        // RemoveCampaignChangedEvent needs.
        return campaignChanged.Add([this, handler](const std::string& c) { handler(this, c); });
    }
    void RemoveCampaignChangedEvent(engine::EventHandle handle) override { campaignChanged.Remove(handle); }

    struct Revenue {
        std::string eventName, eventToken;
        double revenue;
        std::string currency;
    };
    std::vector<std::pair<std::string, std::string>> events;  // (token, name)
    std::vector<Revenue> revenues;
    std::vector<std::shared_ptr<Corvelle::Analysis::IAdRevenue>> adRevenues;
    // Setting this raises nothing; a test that wants the change announced must also raise
    // `campaignChanged`.
    std::optional<std::string> campaign;
    engine::Event<const std::string&> campaignChanged;

protected:
    void Init() override { SetStatus(Plinthar::GameServices::Status::Initialized); }
};

// One event as the analysis module raised it: "name k=v k=v", the three
// added parameters left out.
inline std::string EventText(const Corvelle::Analysis::EventInfo& e) {
    std::string text = e.EventName;
    for (const auto& p : e.Parameters) {
        // A test's own parameter would be left out too if its key began with "lib_".
        if (p.Key().rfind("lib_", 0) == 0) continue;
        text += " " + p.Key() + "=" + p.ValueText();
    }
    return text;
}

// The analysis module started, remote configuration and attribution stand-ins
// registered, every raised event recorded, and the calendar on a manual
// clock from 2026-12-31 12:00 UTC.
class EventExtensionTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        engine::Random::InitState(7);
        clock_ = std::make_shared<engine::ManualWallClock>(kStart);
        // In place before StartModule, so that a time read while the module starts is already
        // manual time.
        engine::WallClock::SetCurrent(clock_);
        analysis_ = StartModule();
        remote_ = std::make_shared<RemoteConfigStandIn>();
        Plinthar::GameServices::GameContext::RegisterPackage(remote_);
        attribution_ = std::make_shared<AttributionStandIn>();
        Plinthar::GameServices::GameContext::RegisterPackage(attribution_);
        // Texts are kept in the order raised, so tests can check order as well as content.
        // Incidental events are filtered here and do not reach `sent_`.
        analysis_->OnSendEvent().Add([this](const Corvelle::Analysis::EventInfo& e) {
            if (!Incidental(e.EventName)) sent_.push_back(EventText(e));
        });
    }
    void TearDown() override {
        // The current clock is shared by the whole process and would otherwise carry over into the
        // next test.
        engine::WallClock::SetCurrent(nullptr);
        AnalyticsTest::TearDown();
    }

    // Counted from kStart, not from the current time: At(2.5) is 14:30, and At(0) goes back to
    // noon.
    void At(double hours) { clock_->Set(kStart.AddHours(hours)); }
    void Send(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) analysis_->SendEvent(name, false, {});
    }
    // The raised events whose names start with `prefix`.
    std::vector<std::string> Sent(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : sent_) {
            // Limiting the search to position 0 makes this a prefix test: "core" matches "core1
            // a=2".
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        }
        return out;
    }
    static nlohmann::json ReadData(const std::string& file) {
        auto path = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / file;
        // A missing file gives JSON null, which a test can tell apart from an empty object; text
        // that is not JSON throws.
        if (!std::filesystem::exists(path)) return nullptr;
        return nlohmann::json::parse(engine::File::ReadAllText(path));
    }

    static inline const engine::DateTime kStart{2026, 12, 31, 12, 0, 0, engine::DateTimeKind::Utc};
    std::shared_ptr<engine::ManualWallClock> clock_;
    std::shared_ptr<Corvelle::Analysis::AnalysisModule> analysis_;
    std::shared_ptr<RemoteConfigStandIn> remote_;
    std::shared_ptr<AttributionStandIn> attribution_;
    std::vector<std::string> sent_;
};

}  // namespace qmtest

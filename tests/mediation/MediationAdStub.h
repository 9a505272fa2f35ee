/*
 * Provides an ad for tests that need one but no plug-in or network. It hands back the request,
 * unit, value and duplicate flag it was built with, and answers everything else with fixed values.
 * Nothing here raises the events; a test does that through the references it gets.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "mediation/api/ads/IMediationAd.h"
#include "mediation/api/internal/AdParameter.h"
#include "mediation/api/internal/RequestParameter.h"

namespace qmtest {

// A loaded ad of a request and unit, worth `value`; tests override what
// they watch.
class MediationAdStub : public Tarnwick::Core::IMediationAd {
public:
    // The parameters are shared with the caller, so a later change to them shows through the stub.
    MediationAdStub(Tarnwick::Core::Api::RequestParameterPtr request, Tarnwick::Core::Api::AdParameterPtr unit,
                    double value = 1, bool duplicate = false)
        : request_(std::move(request)), unit_(std::move(unit)), value_(value), duplicate_(duplicate) {}

    engine::Event<>& OnWinnerEvent() override { return winner_; }
    engine::Event<>& OnCallShowMethodEvent() override { return callShow_; }
    engine::Event<Tarnwick::Core::RequestFacebookCreativeReason>& OnBiddingCreativeRequestEvent() override {
        return creative_;
    }
    // There is no real request, plug-in ad or trigger data behind the stub, so code under test
    // must cope with null from these getters.
    std::shared_ptr<Tarnwick::Core::IRequest> Request() const override { return nullptr; }
    Tarnwick::Core::PluginAdPtr PluginAd() const override { return nullptr; }
    Tarnwick::Core::Api::RequestParameterPtr ReqParam() const override { return request_; }
    Tarnwick::Core::Api::AdParameterPtr AdParam() const override { return unit_; }
    Tarnwick::Core::ExtraData& ExtraData() override { return extra_; }
    bool IsDuplicateAd() const override { return duplicate_; }
    bool IsWinner() const override { return false; }
    // The flag is dropped, so IsWinner stays false even after a win; override both to follow it.
    void SetIsWinner(bool) override {}
    bool IsReady() override { return true; }
    std::int64_t GetCreatedTime() const override { return 0; }
    std::int64_t GetCallShowTime() const override { return 0; }
    bool Invalidate() const override { return false; }
    double GetValue() const override { return value_; }
    std::shared_ptr<Tarnwick::Core::TriggerData> TriggerData() const override { return nullptr; }
    std::string ToSimpleString() const override { return "ad"; }
    void Dispose() override {}

private:
    Tarnwick::Core::Api::RequestParameterPtr request_;
    Tarnwick::Core::Api::AdParameterPtr unit_;
    double value_;
    bool duplicate_;
    Tarnwick::Core::ExtraData extra_;
    engine::Event<> winner_, callShow_;
    engine::Event<Tarnwick::Core::RequestFacebookCreativeReason> creative_;
};

}  // namespace qmtest

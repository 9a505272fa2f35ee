/*
 * Fans the notices of one shared full-screen client out to lists of load listeners and show
 * watchers, kept per unit id. Notices that end something (loaded, failed to load, failed to show,
 * closed) take the whole list out before calling it, so each registration hears one such outcome.
 * Notices in the middle of a show (impression, paid, click, reward) go over a copy and leave the
 * watchers registered. The latest loaded ad of each unit stays behind for GetPluginAd.
 */
#include "mediation/api/clients/SingleFullScreenClient.h"

#include <algorithm>

#include "core/threading/MainThreadContext.h"

namespace Tarnwick::Core {
namespace {

using Plinthar::GameServices::MainThreadContext;

template <typename T>
void Append(std::map<std::string, std::vector<std::shared_ptr<T>>>& lists, const std::string& unitId,
            std::shared_ptr<T> callback) {
    MainThreadContext::CheckMainThread();
    // Nothing is replaced or checked for duplicates: an object registered twice for a unit is
    // called twice.
    lists[unitId].push_back(std::move(callback));
}

template <typename T>
void RemoveFrom(std::map<std::string, std::vector<std::shared_ptr<T>>>& lists, const std::string& unitId,
                const std::shared_ptr<T>& callback) {
    MainThreadContext::CheckMainThread();
    auto it = lists.find(unitId);
    if (it == lists.end()) return;
    auto& list = it->second;
    // Compares by pointer and erases the first match only, so an object added twice needs two
    // removals. An unknown callback is ignored, and an emptied list may stay under its unit, which
    // later notices treat like no list.
    if (auto found = std::find(list.begin(), list.end(), callback); found != list.end()) list.erase(found);
}

}  // namespace

// Empties the unit's entry before any callback runs, so callbacks can change the registrations
// without disturbing the caller's loop. With A and B taken, if A registers C for the same unit, C
// lands in a fresh list and waits for the next outcome. B is still called, even if A removes it
// meanwhile.
template <typename T>
std::vector<std::shared_ptr<T>> SingleFullScreenClient::TakeOut(
    std::map<std::string, std::vector<std::shared_ptr<T>>>& lists, const std::string& unitId) {
    std::vector<std::shared_ptr<T>> taken;
    if (auto it = lists.find(unitId); it != lists.end()) {
        taken = std::move(it->second);
        lists.erase(it);
    }
    return taken;
}

PluginAdPtr SingleFullScreenClient::GetPluginAd(const std::string& unitId) const {
    auto it = _pluginAds.find(unitId);
    return it == _pluginAds.end() ? nullptr : it->second;
}

void SingleFullScreenClient::SetLoadCallback(const std::string& unitId, std::shared_ptr<ILoadCallback> callback) {
    Append(_loadCallbacks, unitId, std::move(callback));
}

void SingleFullScreenClient::StopLoad(const std::string& unitId, const std::shared_ptr<ILoadCallback>& callback) {
    RemoveFrom(_loadCallbacks, unitId, callback);
}

void SingleFullScreenClient::StartWatch(const std::string& unitId, std::shared_ptr<IFullScreenCallback> callback) {
    Append(_eventCallbacks, unitId, std::move(callback));
}

void SingleFullScreenClient::StopWatch(const std::string& unitId, const std::shared_ptr<IFullScreenCallback>& callback) {
    RemoveFrom(_eventCallbacks, unitId, callback);
}

// Returns a copy, so a watcher may add or remove watchers while it is being called; the change
// counts from the next notice.
std::vector<std::shared_ptr<IFullScreenCallback>> SingleFullScreenClient::Watchers(const std::string& unitId) const {
    auto it = _eventCallbacks.find(unitId);
    return it == _eventCallbacks.end() ? std::vector<std::shared_ptr<IFullScreenCallback>>{} : it->second;
}

void SingleFullScreenClient::OnAdLoadedImpl(const std::string& unitId, const PluginAdPtr& pluginAd) {
    // Kept per unit: a request that timed out and finds its unit ready
    // takes this one.
    _pluginAds[unitId] = pluginAd;
    // The ad is stored before this loop, so a listener that asks GetPluginAd for this unit already
    // gets the new one.
    for (const auto& listener : TakeOut(_loadCallbacks, unitId)) {
        if (listener) listener->OnLoadSuccess(pluginAd);
    }
}

void SingleFullScreenClient::OnAdFailedToLoadImpl(const std::string& unitId, const AdErrorPtr& error) {
    // The stored ad is left alone: after one good load and one failed one, GetPluginAd still
    // returns the first load's ad.
    for (const auto& listener : TakeOut(_loadCallbacks, unitId)) {
        if (listener) listener->OnLoadFailed(error);
    }
}

void SingleFullScreenClient::OnAdFailedToShowImpl(const std::string& unitId, const AdErrorPtr& error) {
    for (const auto& watcher : TakeOut(_eventCallbacks, unitId)) {
        if (watcher) watcher->OnAdFailedToShow(error);
    }
}

void SingleFullScreenClient::OnAdClosedImpl(const std::string& unitId) {
    // This ends the watch, so a notice for the unit that arrives after closing reaches only
    // watchers registered since.
    for (const auto& watcher : TakeOut(_eventCallbacks, unitId)) {
        if (watcher) watcher->OnAdClosed();
    }
}

void SingleFullScreenClient::OnAdImpressionImpl(const std::string& unitId) {
    for (const auto& watcher : Watchers(unitId)) {
        if (watcher) watcher->OnAdImpression();
    }
}

void SingleFullScreenClient::OnAdPaidImpl(const std::string& unitId, const Tarnwick::Api::AdValue& value,
                                          const ExtraParamsPtr& extraParams) {
    for (const auto& watcher : Watchers(unitId)) {
        if (watcher) watcher->OnAdPaid(value, extraParams);
    }
}

void SingleFullScreenClient::OnAdClickedImpl(const std::string& unitId) {
    for (const auto& watcher : Watchers(unitId)) {
        if (watcher) watcher->OnAdClicked();
    }
}

void SingleFullScreenClient::OnUserEarnedRewardImpl(const std::string& unitId, const Reward& reward) {
    for (const auto& watcher : Watchers(unitId)) {
        if (watcher) watcher->OnUserEarnedReward(reward);
    }
}

}  // namespace Tarnwick::Core

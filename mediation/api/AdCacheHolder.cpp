/*
 * Caches loaded ads in one holder per format, which its loaders share. Put adds ads, TryGetAd
 * hands out the best one, and IsReady decides whether the stock is enough. Counting, lookup and
 * taking purge first, so even a plain count can dispose ads. The lock guards the map of holders,
 * not their contents, which is why the methods that touch the ads check for the main thread.
 */
#include "mediation/api/AdCacheHolder.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "core/threading/MainThreadContext.h"
#include "engine/core/Format.h"
#include "mediation/api/AdFinder.h"
#include "mediation/engine/config/ConcurrentMode.h"
#include "mediation/engine/core/Mediation.h"

namespace Tarnwick::Aider {

namespace {

using Tarnwick::Api::AdFormat;
using Tarnwick::Api::Platform;
using Plinthar::GameServices::MainThreadContext;

std::mutex& InstanceLock() {
    static std::mutex lock;
    return lock;
}
std::map<AdFormat, std::shared_ptr<AdCacheHolder>>& InstanceDict() {
    static std::map<AdFormat, std::shared_ptr<AdCacheHolder>> holders;
    return holders;
}

// An ad without parameters counts as not single, so callers may use AdParam after a true answer.
bool IsSingle(const MediationAdPtr& ad, AdFormat format) {
    const auto adParam = ad->AdParam();
    return adParam && Core::Mediation::IsSingleAd(adParam->Platform(), format);
}

}  // namespace

std::shared_ptr<AdCacheHolder> AdCacheHolder::GetInstance(AdFormat adFormat) {
    std::lock_guard lock(InstanceLock());
    auto& slot = InstanceDict()[adFormat];
    if (!slot) slot = std::make_shared<AdCacheHolder>(adFormat);
    return slot;
}

// Holders are emptied but stay in the map, because loaders keep pointers to them and must go on
// sharing the same one.
void AdCacheHolder::Reset() {
    std::lock_guard lock(InstanceLock());
    for (auto& [format, holder] : InstanceDict()) {
        holder->_cachedAds.clear();
        holder->_isSingleFormatAndOnlySinglePlatformRequest = false;
    }
}

bool AdCacheHolder::Contains(const MediationAdPtr& ad) {
    // The request parameter names the format, so an ad without one can't be looked up and counts
    // as not held.
    if (!ad || !ad->ReqParam()) return false;
    return GetInstance(ad->ReqParam()->AdFormat)->ContainsAd(ad);
}

bool AdCacheHolder::ContainsAd(const MediationAdPtr& ad) {
    RemoveAndDisposeInvalidateAd();
    return std::find(_cachedAds.begin(), _cachedAds.end(), ad) != _cachedAds.end();
}

void AdCacheHolder::RemoveAndDisposeInvalidateAd() {
    MainThreadContext::CheckMainThread();
    // Walks backwards so that an erase shifts only ads already checked: with A, B, C and B stale,
    // C is checked first, B is erased at index 1, and A follows at 0.
    for (auto i = _cachedAds.size(); i-- > 0;) {
        // A copy, not a reference into the vector, since the ad is still needed for Dispose after
        // its element is erased.
        auto ad = _cachedAds[i];
        // An ad that is not single and merely not ready survives the purge, which is why the
        // counts still test IsReady.
        if (ad->Invalidate() || (IsSingle(ad, _adFormat) && !ad->IsReady())) {
            _cachedAds.erase(_cachedAds.begin() + static_cast<std::ptrdiff_t>(i));
            ad->Dispose();
        }
    }
}

int AdCacheHolder::CachedCount() {
    RemoveAndDisposeInvalidateAd();
    return static_cast<int>(std::count_if(_cachedAds.begin(), _cachedAds.end(), [](const auto& ad) { return ad->IsReady(); }));
}

int AdCacheHolder::L1CachedCount() {
    RemoveAndDisposeInvalidateAd();
    return static_cast<int>(std::count_if(_cachedAds.begin(), _cachedAds.end(),
                                          [](const auto& ad) { return ad->IsReady() && ad->IsWinner(); }));
}

int AdCacheHolder::L2CachedCount() {
    RemoveAndDisposeInvalidateAd();
    return static_cast<int>(std::count_if(_cachedAds.begin(), _cachedAds.end(),
                                          [](const auto& ad) { return ad->IsReady() && !ad->IsWinner(); }));
}

std::string AdCacheHolder::GetCacheInfo() {
    const int l1 = L1CachedCount();
    const int l2 = L2CachedCount();
    // Two ready winners and one ready non-winner give "2_1".
    return engine::Format("{0}_{1}", l1, l2);
}

bool AdCacheHolder::IsReady() {
    MainThreadContext::CheckMainThread();
    if (_cachedAds.empty()) return false;
    // The oldest ad's request picks the rule for the whole cache.
    const auto first = _cachedAds.front()->ReqParam();
    if (first && first->AdFormat == AdFormat::Reward &&
        (first->Controller.Concurrent() == Core::ConcurrentMode::CsMaxV7 ||
         first->Controller.Concurrent() == Core::ConcurrentMode::CsMaxV5)) {
        // The cascades keep unconsumed slots without a purge; a slot counts
        // only while its ad can still be shown, or a ready answer would be
        // followed by an empty trigger.
        return std::any_of(_cachedAds.begin(), _cachedAds.end(), [](const auto& ad) {
            const auto reqParam = ad->ReqParam();
            return reqParam && !reqParam->AdSlotConsumed && !ad->Invalidate() && ad->IsReady();
        });
    }
    RemoveAndDisposeInvalidateAd();
    int ready = 0, l1 = 0;
    for (const auto& ad : _cachedAds) {
        if (!ad->IsReady()) continue;
        ++ready;
        if (ad->IsWinner()) ++l1;
    }
    // One ready winner is enough after a load limited to single units of one platform. Otherwise
    // it takes two winners and three ready ads in total: two winners alone fail, two winners plus
    // one other pass, and one winner plus five others fail.
    if (_isSingleFormatAndOnlySinglePlatformRequest) return l1 >= 1;
    return l1 >= 2 && ready >= 3;
}

void AdCacheHolder::Put(const MediationAdPtr& ad) {
    MainThreadContext::CheckMainThread();
    if (!ad) return;
    if (IsSingle(ad, _adFormat)) {
        const auto adParam = ad->AdParam();
        // The same unit means equal platform and equal ReqSdkUnitId. IsSingle has already shown
        // that adParam is not null.
        const auto it = std::find_if(_cachedAds.begin(), _cachedAds.end(), [&](const MediationAdPtr& cached) {
            const auto cachedParam = cached->AdParam();
            return cachedParam && cachedParam->Platform() == adParam->Platform() &&
                   cachedParam->ReqSdkUnitId == adParam->ReqSdkUnitId;
        });
        if (it != _cachedAds.end()) {
            const auto newId = ad->PluginAd() ? ad->PluginAd()->Id() : std::nullopt;
            // Two missing ids don't count as the same fill: without a new id, the cached ad is
            // replaced.
            const auto oldId = (*it)->PluginAd() ? (*it)->PluginAd()->Id() : std::nullopt;
            // The single client hands the same fill to every request of its unit.
            if (newId && newId == oldId) return;
            // Replaced, not disposed: the client's single ad lives on in the new object.
            _cachedAds.erase(it);
        }
    }
    // Appending keeps the oldest ad first; a replacement therefore moves to the end instead of
    // taking over the old position.
    _cachedAds.push_back(ad);
}

MediationAdPtr AdCacheHolder::TryGetAd() {
    RemoveAndDisposeInvalidateAd();
    auto ad = AdFinder::FindBestAd4Cache(_cachedAds);
    // The mark is on the request parameter, where the cascade branch of IsReady looks, so a slot
    // already handed out no longer makes the format ready.
    if (ad && ad->ReqParam()) ad->ReqParam()->AdSlotConsumed = true;
    return ad;
}

std::set<std::string> AdCacheHolder::GetCachedAdMobUnits() {
    RemoveAndDisposeInvalidateAd();
    std::set<std::string> units;
    for (const auto& ad : _cachedAds) {
        const auto adParam = ad->AdParam();
        if (adParam && adParam->Platform() == Platform::Admob) units.insert(adParam->SdkUnitId());
    }
    return units;
}

void AdCacheHolder::NotifyBeforeStartRequestGroups(const Core::Api::RequestParameterPtr&,
                                                   const std::vector<Core::Api::AdParameterPtr>& adParameters) {
    MainThreadContext::CheckMainThread();
    // Stays true for an empty list, as the loop never runs. Two single units of one platform also
    // keep it true; a second platform or one unit that is not single makes it false.
    bool single = true;
    for (const auto& adParam : adParameters) {
        if (adParam->Platform() != adParameters.front()->Platform() ||
            !Core::Mediation::IsSingleAd(adParam->Platform(), _adFormat)) {
            single = false;
            break;
        }
    }
    // Overwritten by each load, so the latest one sets the threshold IsReady applies to the whole
    // format, including ads cached earlier.
    _isSingleFormatAndOnlySinglePlatformRequest = single;
}

}  // namespace Tarnwick::Aider

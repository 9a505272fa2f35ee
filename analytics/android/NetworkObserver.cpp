/*
 * Holds the latest network description: the engine's reachability at construction, then whatever
 * text Android reports, stored unaltered. Writers and readers take the same mutex.
 */
#include "analytics/android/NetworkObserver.h"

#include "engine/core/AppInfo.h"

namespace Corvelle::Analysis {

NetworkObserver::NetworkObserver()
    : AndroidJavaProxy("com.corvelle.bi.INetworkObserver"), currentNetworkType_(FromReachability()) {
    // Android calls this by name, so the string must match the interface's method.
    Method("OnNetworkChanged", [this](const std::string& description) { OnNetworkChanged(description); });
}

NetworkObserver& NetworkObserver::Default() {
    static NetworkObserver observer;
    return observer;
}

std::string NetworkObserver::FromReachability() {
    switch (engine::AppInfo::InternetReachability()) {
        case engine::NetworkReachability::NotReachable: return "network-null";
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "Mobile";
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "WIFI";
    }
    // Reached only by a reachability value outside the three cases.
    return "network-unknown";
}

void NetworkObserver::OnNetworkChanged(const std::string& networkDescription) {
    std::lock_guard lock(mutex_);
    currentNetworkType_ = networkDescription;
}

std::string NetworkObserver::CurrentNetworkType() const {
    std::lock_guard lock(mutex_);
    // The copy is made while the lock is held, so the caller's text cannot change under it.
    return currentNetworkType_;
}

void NetworkObserver::ResetForTests() {
    std::lock_guard lock(mutex_);
    currentNetworkType_ = FromReachability();
}

}  // namespace Corvelle::Analysis

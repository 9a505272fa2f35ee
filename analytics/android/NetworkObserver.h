#pragma once
#include <mutex>
#include <string>

#include "platform/android/AndroidJavaProxy.h"

namespace Corvelle::Analysis {

// Receives network changes from Android ("com.corvelle.bi.INetworkObserver").
// Android reports on its own thread while the main thread reads: the text
// is guarded.
class NetworkObserver : public platform::android::AndroidJavaProxy {
public:
    NetworkObserver();
    static NetworkObserver& Default();

    void OnNetworkChanged(const std::string& networkDescription);
    std::string CurrentNetworkType() const;

    // The engine's reachability as text: "network-null", "Mobile", "WIFI".
    static std::string FromReachability();
    // Back to the engine's reachability (tests).
    void ResetForTests();

private:
    mutable std::mutex mutex_;
    std::string currentNetworkType_;
};

}  // namespace Corvelle::Analysis

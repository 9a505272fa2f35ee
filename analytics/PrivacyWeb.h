#pragma once
#include <memory>
#include <optional>
#include <string>

#include "analytics/PrivacyModule.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/android/AndroidJavaProxy.h"

namespace Corvelle::Analysis {

// The Android web panel ("com.web.WebPanel") and, at the same time, its
// callback ("com.web.IWebCallback"). The panel calls back on a thread of its
// own; the answers are raised on the main thread.
class AndroidPlatformWebApi : public IPlatformWebApi,
                              public platform::android::AndroidJavaProxy,
                              public std::enable_shared_from_this<AndroidPlatformWebApi> {
public:
    explicit AndroidPlatformWebApi(DefaultPrivacyWeb* privacyWeb);

    // A panel made already keeps its first style and margins.
    void Init(int style, int marginTop, int marginBottom) override;
    void LoadUrl(const std::string& url) override;
    void Destroy() override;

private:
    // `raise` runs on the main thread, then the close event; then the panel
    // is forgotten.
    void Answer(void (DefaultPrivacyWeb::*raise)());

    DefaultPrivacyWeb* privacyWeb_;
    std::optional<platform::android::AndroidJavaObject> webPanelInstance_;
};

}  // namespace Corvelle::Analysis

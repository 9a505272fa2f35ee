#include "analytics/AnalysisSetting.h"

#include "engine/core/Format.h"

namespace Corvelle::Analysis {

std::string AppsFlyerSetting::Mask(const std::string& key) {
    if (key.size() <= 4) return std::string(key.size(), '*');
    return key.substr(0, 2) + std::string(key.size() - 4, '*') + key.substr(key.size() - 2);
}

std::string AppsFlyerSetting::ToString() const {
    return engine::Format("Enable: {0}\n LogLevel: {1}\n DevKey: {2}\n AppId: {3}", Enable,
                          Plinthar::GameServices::ToString(LogLevel), Mask(DevKey), AppId);
}

std::string AnalysisSetting::ToString() const {
    return PackageModuleSettings::ToString() + "\n AppsFlyer: " + AppsFlyerSetting->ToString();
}

}  // namespace Corvelle::Analysis

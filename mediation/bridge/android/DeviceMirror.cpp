/*
 * Turns one JSON text into typed fields in the constructor, so the getters answer from memory.
 * Three small readers look up a key and go through the value's plain text, and numbers are then
 * parsed from that text. Nothing is read again later, so fresh values need a new mirror.
 */
#include "mediation/bridge/android/DeviceMirror.h"

#include <nlohmann/json.hpp>

#include "engine/core/Number.h"
#include "mediation/bridge/plugin/PluginManagerHelper.h"
#include "mediation/engine/log/L.h"
#include "mediation/engine/utils/Extensions.h"

namespace Tarnwick::Plugins2::Android {
namespace {

using nlohmann::json;

std::string TextOf(const json& info, const char* key) {
    auto it = info.find(key);
    return it == info.end() ? std::string() : Tarnwick::Core::Extensions::JsonPlainText(*it);
}

// A missing key and text that does not parse both give 0, so a caller cannot tell either from a
// real 0.
int IntOf(const json& info, const char* key) {
    int value = 0;
    auto it = info.find(key);
    if (it == info.end() || !engine::TryParseInt(Tarnwick::Core::Extensions::JsonPlainText(*it), value)) return 0;
    return value;
}

std::int64_t LongOf(const json& info, const char* key) {
    std::int64_t value = 0;
    auto it = info.find(key);
    if (it == info.end() || !engine::TryParseLong(Tarnwick::Core::Extensions::JsonPlainText(*it), value)) return 0;
    return value;
}

}  // namespace

DeviceMirror::DeviceMirror() : DeviceMirror(Core::PluginManagerHelper::GetDeviceInfo()) {}

DeviceMirror::DeviceMirror(const std::optional<std::string>& deviceInfo) {
    if (!deviceInfo || deviceInfo->empty()) return;
    // The false turns exceptions off: damaged text gives a discarded value, which the is_object()
    // test below rejects together with valid JSON of another kind, such as an array.
    const auto info = json::parse(*deviceInfo, nullptr, false);
    if (!info.is_object()) return;  // not JSON: the plug-in's facts are unknown
    _deviceBrand = TextOf(info, "device_brand");
    _deviceModel = TextOf(info, "device_model");
    _deviceVName = TextOf(info, "device_vname");
    _deviceVCode = IntOf(info, "device_vcode");
    _deviceId = TextOf(info, "device_id");
    _adId = TextOf(info, "ad_id");
    _appVCode = IntOf(info, "app_vcode");
    _appFirstInstallTime = LongOf(info, "app_first_install_time");
    _appLastUpdateTime = LongOf(info, "app_last_update_time");
    Tarnwick::Core::L::MaskIdentifier(_deviceId);
    Tarnwick::Core::L::MaskIdentifier(_adId);
}

}  // namespace Tarnwick::Plugins2::Android

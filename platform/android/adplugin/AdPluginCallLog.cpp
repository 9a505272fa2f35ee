/*
 * Writes plug-in calls to a file as JSON lines, after replacing known identifiers in their string
 * values. Mask has to be given an identifier before the entry that contains it is appended, since
 * lines already written are not changed. ToJson turns bridge values into JSON that callers can put
 * into an entry, and one mutex covers both the identifier list and the file write.
 */
#include "platform/android/adplugin/AdPluginCallLog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "platform/android/JavaStandIn.h"

namespace platform::android {

// Keeps the length: "abcdefgh" becomes "ab****gh". With four characters or fewer the kept ends
// would show everything, so "abcd" becomes "****".
std::string AdPluginCallLog::Masked(const std::string& identifier) {
    if (identifier.size() <= 4) return std::string(identifier.size(), '*');
    return identifier.substr(0, 2) + std::string(identifier.size() - 4, '*') + identifier.substr(identifier.size() - 2);
}

void AdPluginCallLog::Mask(const std::string& identifier) {
    // Shorter ones would mask ordinary words.
    if (identifier.size() < 4) return;
    std::lock_guard lock(mutex_);
    if (std::find(identifiers_.begin(), identifiers_.end(), identifier) != identifiers_.end()) return;
    identifiers_.push_back(identifier);
    // Longest first, so that an identifier containing a shorter one is replaced whole before the
    // shorter one can break it up.
    std::stable_sort(identifiers_.begin(), identifiers_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

// Forgets the identifiers but leaves the file as it is.
void AdPluginCallLog::Clear() {
    std::lock_guard lock(mutex_);
    identifiers_.clear();
}

// Takes no lock; Append holds it while this reads identifiers_.
std::string AdPluginCallLog::MaskTexts(std::string text) const {
    for (const auto& id : identifiers_) {
        const std::string masked = Masked(id);
        // The search goes on behind the replacement, so masked text is not searched again for the
        // same identifier.
        for (auto at = text.find(id); at != std::string::npos; at = text.find(id, at + masked.size())) {
            text.replace(at, id.size(), masked);
        }
    }
    return text;
}

void AdPluginCallLog::MaskAll(nlohmann::json& value) const {
    if (value.is_string()) {
        value = MaskTexts(value.get<std::string>());
    } else if (value.is_structured()) {
        for (auto& child : value) MaskAll(child);
    }
}

void AdPluginCallLog::Append(nlohmann::json entry) {
    // Held until the line is written, so that lines from two threads do not mix.
    std::lock_guard lock(mutex_);
    MaskAll(entry);
    const auto path = std::filesystem::path(engine::AppInfo::PersistentDataPath()) / FileName;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // An indent of -1 keeps the entry on one line, and invalid UTF-8 is replaced where dump would
    // otherwise throw.
    out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) engine::Debug::LogWarning("ad plug-in: cannot write " + path.string());
}

nlohmann::json AdPluginCallLog::ToJson(const JavaValue& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, JavaObjectRef>) {
                return v ? nlohmann::json{{"object", v->ClassName()}} : nlohmann::json(nullptr);
            } else if constexpr (std::is_same_v<T, JavaProxyRef>) {
                return v ? nlohmann::json{{"proxy", v.InterfaceName()}} : nlohmann::json(nullptr);
            } else {
                return v;
            }
        },
        value);
}

nlohmann::json AdPluginCallLog::ToJson(const JavaArgs& args) {
    auto array = nlohmann::json::array();
    for (const auto& a : args) array.push_back(ToJson(a));
    return array;
}

}  // namespace platform::android

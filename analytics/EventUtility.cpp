/*
 * Checks analytics names and text values against the naming rules and throws on the first one
 * broken. CheckEvent and CheckUserProperty return at once unless IsDebugPackage holds; the
 * single-name checks they call have no such gate and throw in a release package too. Each name
 * check hands its label and length limit to CheckCommon, and event names and user property keys
 * are then looked up in a reserved list as well. The package kind sits in one process-wide atomic
 * that is filled on first use and cleared by Reload.
 */
#include "analytics/EventUtility.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "core/environment/AppRuntime.h"
#include "engine/core/Utf8.h"

namespace Corvelle::Analysis {
namespace {

// -1 unread, else 0 or 1: read once, on first use.
std::atomic<int> gDebugPackage{-1};

// The checks fail through here, so their messages start with Marker. [[noreturn]] records that a
// check never goes on to its next rule after a broken one.
[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument(EventUtility::Marker + message); }

// Only ASCII white space counts: the space and codes 9 to 13. Bytes of longer UTF-8 characters
// never match, so a name made of wide spaces gets past this test and fails at the pattern instead.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// Goes by the Unicode general category. Combining marks are not listed, so a letter followed by a
// separate accent mark is refused while the single accented letter passes.
bool IsWordCharacter(UChar32 c) {
    switch (u_charType(c)) {
        case U_UPPERCASE_LETTER:
        case U_LOWERCASE_LETTER:
        case U_TITLECASE_LETTER:
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
        case U_DECIMAL_DIGIT_NUMBER:
        case U_CONNECTOR_PUNCTUATION: return true;
        default: return false;
    }
}

template <typename List>
bool Contains(const List& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The pointer leads into the static list of ReversedPrefix, so it stays valid after the return.
// Case matters: "ga_x" is caught, "GA_x" is not.
const std::string* ReservedPrefixOf(const std::string& name) {
    for (const auto& prefix : EventUtility::ReversedPrefix()) {
        if (name.starts_with(prefix)) return &prefix;
    }
    return nullptr;
}

// The four rules shared by every name: blank, length, pattern, prefix.
void CheckCommon(const std::string& name, const std::string& what, int maxLength) {
    if (name.empty() || IsBlank(name)) Fail(what + " 不可为空");
    // A character outside the basic plane counts as two units: one ASCII letter followed by 20
    // such characters is 41 units and breaks a limit of 40.
    const int length = engine::Utf8::Utf16Length(name);
    if (length < 1 || length > maxLength) {
        Fail(what + " 长度必须为[1, " + std::to_string(maxLength) + "]范围内：" + name);
    }
    if (!EventUtility::MatchesNamePattern(name)) Fail(what + " 必须以字母开头，只能是字母数字下划线组合：" + name);
    if (const auto* prefix = ReservedPrefixOf(name)) {
        Fail(*prefix + " 为" + what + " 保留前缀，不可以其开头：" + name);
    }
}

}  // namespace

const std::vector<std::string>& EventUtility::ReversedNameForEventKey() {
    static const std::vector<std::string> names{
        "ad_activeview", "ad_click", "ad_exposure", "ad_query", "ad_reward", "adunit_exposure", "app_clear_data",
        "app_exception", "app_remove", "app_store_refund", "app_store_subscription_cancel",
        "app_store_subscription_convert", "app_store_subscription_renew", "app_update", "app_upgrade",
        "dynamic_link_app_open", "dynamic_link_app_update", "dynamic_link_first_open", "error", "firebase_campaign",
        "first_open", "first_visit", "in_app_purchase", "notification_dismiss", "notification_foreground",
        "notification_open", "notification_receive", "os_update", "session_start", "session_start_with_rollout",
        "user_engagement"};
    return names;
}

const std::vector<std::string>& EventUtility::ReversedNameForUserPropertyKey() {
    static const std::vector<std::string> names{"first_open_time", "first_visit_time", "last_dep_link_referrer",
                                                "user_id", "first_open_after_install"};
    return names;
}

const std::vector<std::string>& EventUtility::ReversedPrefix() {
    static const std::vector<std::string> prefixes{"firebase_", "google_", "ga_"};
    return prefixes;
}

bool EventUtility::IsDebugPackage() {
    // Two threads may both find -1 and both ask AppRuntime. No lock is needed for that, as each
    // one stores and returns the answer it read itself.
    int known = gDebugPackage.load();
    if (known < 0) {
        known = Plinthar::GameServices::AppRuntime::IsDebugPackage() ? 1 : 0;
        gDebugPackage.store(known);
    }
    return known == 1;
}

void EventUtility::Reload() { gDebugPackage.store(-1); }

// The first character must be an ASCII letter, the later ones may be any Unicode word character:
// "aé_1" matches, "éa" does not.
bool EventUtility::MatchesNamePattern(const std::string& name) {
    if (name.empty()) return false;
    const char first = name[0];
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto length = static_cast<int32_t>(name.size());
    int32_t i = 1;
    while (i < length) {
        UChar32 c;
        // U8_NEXT moves i past the whole sequence and gives a negative c for malformed UTF-8,
        // which therefore fails the match.
        U8_NEXT(bytes, i, length, c);
        if (c < 0 || !IsWordCharacter(c)) return false;
    }
    return true;
}

void EventUtility::CheckEventName(const std::string& name) {
    CheckCommon(name, "统计事件 eventName", 40);
    // The comparison is exact, so "error" is refused and "Error" passes.
    if (Contains(ReversedNameForEventKey(), name)) Fail(name + " 为统计事件 eventName 保留字，不可作为事件名使用");
}

void EventUtility::CheckEventParameterKey(const std::string& parameterKey) {
    // Parameter keys have no reserved list, so "error" is accepted here though it is refused as an
    // event name.
    CheckCommon(parameterKey, "统计事件 EventParameter.Key", 40);
}

void EventUtility::CheckUserPropertyKey(const std::string& key) {
    CheckCommon(key, "用户属性 UserProperty.Key", 24);
    if (Contains(ReversedNameForUserPropertyKey(), key)) {
        Fail(key + " 为用户属性 UserProperty.Key 保留字，不可作为属性名使用");
    }
}

void EventUtility::CheckEvent(const std::string& eventName, const std::vector<EventParameter>& parameters) {
    if (!IsDebugPackage()) return;
    CheckEventName(eventName);
    for (const auto& parameter : parameters) {
        CheckEventParameterKey(parameter.Key());
        const auto& value = parameter.GetValue();
        // A parameter without a value has only its key checked.
        if (!value) continue;
        // Only the text alternative is measured, other kinds of value pass. Exactly 100 units is
        // still accepted.
        if (const auto* text = std::get_if<std::string>(&*value); text && engine::Utf8::Utf16Length(*text) > 100) {
            Fail("统计事件 [" + eventName + "] 的参数 [" + parameter.Key() + "] 的参数值长度超过 100 了：" + *text);
        }
    }
}

void EventUtility::CheckUserProperty(const std::string& propertyName, const std::optional<std::string>& propertyValue) {
    if (!IsDebugPackage()) return;
    CheckUserPropertyKey(propertyName);
    // An absent value passes, and so does an empty one.
    if (propertyValue && engine::Utf8::Utf16Length(*propertyValue) > 100) {
        Fail("用户属性 [" + propertyName + "] 的值长度超过 100 了：" + *propertyValue);
    }
}

}  // namespace Corvelle::Analysis

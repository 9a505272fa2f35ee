#pragma once
#include <any>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tasks/Task.h"
#include "mediation/engine/config/PlatformMedium.h"
#include "mediation/engine/results/IAdErrorClient.h"

namespace Tarnwick::Core {

// Small operations the mediation's parts share. Texts that may be absent
// are optionals; a plain string converts to one.
class Extensions {
public:
    static bool IsNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }
    // Unicode white space counts as blank.
    static bool IsNullOrWhiteSpace(const std::optional<std::string>& s);
    static bool IsNullOrEmptyOrWhiteSpace(const std::optional<std::string>& s) {
        return IsNullOrEmpty(s) || IsNullOrWhiteSpace(s);
    }

    // UTF-8 text and its bytes; none stays none.
    static std::optional<std::string> GetNullableString(const std::optional<std::vector<std::uint8_t>>& bytes);
    static std::optional<std::vector<std::uint8_t>> GetNullableBytes(const std::optional<std::string>& s);

    // The first 100 characters (UTF-16 units), as analytics values allow.
    static std::optional<std::string> ToAnalysisEventValue(const std::optional<std::string>& str);
    // "<code>_<message>", with "/<mediated code>_<mediated message>" when the
    // plug-in's error names them; cut to 100 characters.
    static std::string ToAnalyticsErrorMessage(const IAdErrorClient& errorClient);

    // A JSON value as plain text: a string as it is, a number or boolean in
    // its invariant form ("True"/"False"), null as the empty text, an object or
    // array as compact JSON.
    static std::string JsonPlainText(const nlohmann::json& value);

    // When the task fails, its exception is logged on the main thread; it
    // never leaves the frame loop.
    template <typename T>
    static void CheckException(const engine::Task<T>& task) {
        if (!task.IsValid()) return;
        task.OnCompleted([task] {
            if (task.IsFaulted()) LogOnMainThread(task.Exception());
        });
    }
    static void LogOnMainThread(std::exception_ptr failure);

    template <typename T, typename F>
    static T& Apply(T& obj, F&& action) {
        action(obj);
        return obj;
    }

    // Each medium's Index becomes its position, from 0.
    static void InjectIndex(std::vector<PlatformMedium>& indices);

    // Takes the element at `index` out under the list's lock.
    template <typename T>
    static T RemoveAndGet(std::mutex& listLock, std::vector<T>& list, std::size_t index) {
        std::lock_guard lock(listLock);
        T value = std::move(list.at(index));
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return value;
    }

    // True with the value when the key is there and holds a T.
    template <typename T>
    static bool TryGetValue(const std::map<std::string, std::any>& dictionary, const std::string& key, T& value) {
        auto it = dictionary.find(key);
        if (it != dictionary.end()) {
            if (const T* typed = std::any_cast<T>(&it->second)) {
                value = *typed;
                return true;
            }
        }
        value = T{};
        return false;
    }

    // The element with the smallest key, the first of equal ones; none for
    // an empty list.
    template <typename T, typename F>
    static std::optional<T> MinBy(const std::vector<T>& source, F&& selector) {
        std::optional<T> best;
        std::optional<std::decay_t<decltype(selector(std::declval<const T&>()))>> bestKey;
        for (const auto& item : source) {
            auto key = selector(item);
            if (!bestKey || key < *bestKey) {
                best = item;
                bestKey = key;
            }
        }
        return best;
    }
};

}  // namespace Tarnwick::Core

/*
 * Converts descriptor text into typed records, all or nothing. ParseArray checks the outer shape,
 * the two public parsers check each element, and Read fills one field at a time over the struct's
 * defaults. Failures in the text surface as a std::runtime_error that starts with the source name,
 * and no partial list is returned.
 */
#include "core/audio/AudioReference.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"

namespace Plinthar::Audio {
namespace {

using nlohmann::json;

json ParseArray(std::string_view text, const std::string& source) {
    // The parser rejects anything after the value.
    json doc;
    // The parser's own error is rethrown with the source in front, so a bad descriptor can be
    // traced to its file.
    try {
        doc = engine::ParseJson<json>(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(source + ": not valid JSON (" + e.what() + ").");
    }
    if (!doc.is_array()) throw std::runtime_error(source + ": expected a JSON array.");
    return doc;
}

// A missing or null field keeps its default; a field of another type fails.
template <typename T>
void Read(const json& object, const char* key, T& into, const std::string& source) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    try {
        // Enums are stored as numbers: a Strategy of 3 becomes Random, while the string "Random"
        // fails as a wrong type.
        if constexpr (std::is_enum_v<T>) {
            into = static_cast<T>(it->template get<int>());
        } else {
            into = it->template get<T>();
        }
    } catch (const json::exception&) {
        throw std::runtime_error(source + ": field \"" + key + "\" has the wrong type.");
    }
}

}  // namespace

std::vector<AudioReference> ParseReferences(std::string_view text, const std::string& source) {
    std::vector<AudioReference> references;
    for (const auto& item : ParseArray(text, source)) {
        // Without this check an element such as 5 would pass as a reference with every field at
        // its default, because find on a non-object finds nothing.
        if (!item.is_object()) throw std::runtime_error(source + ": every reference must be a JSON object.");
        AudioReference r;
        // A missing Id is not an error here; the reference is kept with an empty id.
        Read(item, "Id", r.Id, source);
        Read(item, "AddressKeys", r.AddressKeys, source);
        Read(item, "Description", r.Description, source);
        Read(item, "DelayTime", r.DelayTime, source);
        Read(item, "Pitch", r.Pitch, source);
        Read(item, "Volume", r.Volume, source);
        Read(item, "VolumeAttenuation", r.VolumeAttenuation, source);
        Read(item, "RepeatCount", r.RepeatCount, source);
        Read(item, "RepeatInterval", r.RepeatInterval, source);
        Read(item, "Priority", r.Priority, source);
        Read(item, "Strategy", r.Strategy, source);
        Read(item, "LowPassCutoffFrequency", r.LowPassCutoffFrequency, source);
        Read(item, "LowPassResonance", r.LowPassResonance, source);
        Read(item, "HighPassCutoffFrequency", r.HighPassCutoffFrequency, source);
        Read(item, "HighPassResonance", r.HighPassResonance, source);
        references.push_back(std::move(r));
    }
    return references;
}

std::vector<GroupSnapshot> ParseSnapshots(std::string_view text, const std::string& source) {
    std::vector<GroupSnapshot> snapshots;
    for (const auto& item : ParseArray(text, source)) {
        if (!item.is_object()) throw std::runtime_error(source + ": every snapshot must be a JSON object.");
        GroupSnapshot s;
        Read(item, "groupId", s.groupId, source);
        // One non-string entry makes the whole list fail, so ["a", 1] throws instead of yielding
        // "a".
        Read(item, "actions", s.actions, source);
        snapshots.push_back(std::move(s));
    }
    return snapshots;
}

}  // namespace Plinthar::Audio

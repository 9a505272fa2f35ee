#pragma once
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Record.h"

namespace Corvelle::Analysis {

// A dictionary the JSON records can hold: the live map is what the code
// uses; the two parallel lists are what is written ({"keys":[…],"values":[…]})
// and are rebuilt by the serializer's hooks on each side.
template <typename K, typename V>
class SerializableDictionary {
public:
    const std::vector<K>& Keys() const { return keys; }
    const std::vector<V>& Values() const { return values; }
    std::map<K, V>& Dictionary() { return dictionary_; }
    const std::map<K, V>& Dictionary() const { return dictionary_; }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : dictionary_) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    // A short "values" gives the missing ones V's default; extra values are
    // dropped; a repeated key keeps its last pair.
    void OnAfterDeserialize() {
        dictionary_.clear();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            dictionary_.insert_or_assign(keys[i], i < values.size() ? values[i] : V{});
        }
    }

    static constexpr auto Fields() {
        return std::tuple{engine::Field("keys", &SerializableDictionary::keys),
                          engine::Field("values", &SerializableDictionary::values)};
    }

private:
    std::vector<K> keys;
    std::vector<V> values;
    std::map<K, V> dictionary_;
};

}  // namespace Corvelle::Analysis

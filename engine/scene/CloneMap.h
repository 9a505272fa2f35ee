#pragma once
#include <unordered_map>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

// Originals to their copies for one Instantiate: a cloned component points
// its references into the copy where they pointed inside the original tree.
class CloneMap {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }

    // The copy of `original`, or `original` itself when it lies outside the
    // cloned tree.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = map_.find(static_cast<const Object*>(original));
        if (it == map_.end()) return original;
        return dynamic_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& original) const {
        return Ref<T>(Remap(original.Get()));
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine

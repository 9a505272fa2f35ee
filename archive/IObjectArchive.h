#pragma once
#include <optional>
#include <string_view>

#include "archive/IArchive.h"
#include "engine/tasks/Task.h"

namespace Plinthar::Archive {

// One value of type T kept in one file. Main thread only.
template <typename T>
class IObjectArchive : public virtual IArchive {
public:
    using ValueType = T;
    // The registry's name of the kind: the first half of the cache key.
    static constexpr std::string_view KindName = "IObjectArchive`1";

    // Hands the live value over for writing. Completes with true once the
    // file holds it (or a newer value), false when the write failed; it never
    // fails itself, except on a disposed archive ("Archive is Disposed!").
    virtual engine::Task<bool> Save() = 0;
    // Empties the value and removes the file.
    virtual void Clear() = 0;
    // A copy of the value last saved or loaded; nothing when none is stored.
    virtual std::optional<T> Value() const = 0;
    // Replaces the live value; nothing is written until Save.
    virtual void SetValue(T value) = 0;
    // The live value, to read and change in place; null when nothing is stored.
    virtual T* MemoryValue() = 0;
};

}  // namespace Plinthar::Archive

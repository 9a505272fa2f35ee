#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// A weak handle to a scene object or component. It reads as none once its
// object is destroyed, as the engine's destroyed objects compare equal to
// null; going through a dead handle throws instead of touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: as a pointer converts
    Ref(T* object) {        // NOLINT
        if (object) {
            life_ = static_cast<const Object*>(object)->LifeToken();
            ptr_ = object;
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}  // NOLINT

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    // Against a pointer to a base or derived class of T.
    template <class U>
        requires(!std::is_same_v<U, T> && (std::is_convertible_v<T*, const U*> || std::is_convertible_v<U*, const T*>))
    friend bool operator==(const Ref& a, const U* b) {
        return a.Get() == b;
    }

private:
    template <class U>
    friend class Ref;

    T& Checked() const {
        T* p = Get();
        if (!p) {
            throw MissingReferenceError(ptr_ ? "the object of this handle has been destroyed"
                                             : "the handle refers to no object");
        }
        return *p;
    }

    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine

#pragma once
#include <memory>
#include <stdexcept>

namespace engine {

namespace detail {
// Shared by an object and every weak handle to it; cleared when the object
// is really destroyed (not when Destroy is merely requested).
struct Life {
    bool alive = true;
};
}  // namespace detail

// Thrown when code goes through a handle whose object has been destroyed.
class MissingReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Base of everything the scene owns: game objects and their components.
class Object {
public:
    Object();
    // A copy is a new object: fresh identity, no handles.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    int GetInstanceID() const { return id_; }

    // Destroys the object at the end of the current frame (a game object
    // with its children). Null is ignored; a second request changes nothing.
    static void Destroy(Object* object);
    // Destroys the object now, running its hooks. Prefer Destroy.
    static void DestroyImmediate(Object* object);

private:
    template <class T>
    friend class Ref;
    friend class Scene;
    friend class GameObject;
    const std::shared_ptr<detail::Life>& LifeToken() const;
    void MarkDestroyed();

    mutable std::shared_ptr<detail::Life> life_;  // made on the first handle
    int id_;
};

}  // namespace engine

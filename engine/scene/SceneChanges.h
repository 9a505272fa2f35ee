#pragma once
#include <cstdint>
#include <cstring>

namespace engine {

// Counts changes to what the scene's objects show and where they lie:
// placements, activity, hierarchy, components and their drawn state, the
// screen. Whatever is worked out from those (placements, layouts, the draw
// list, raycasts) holds while the count stays the same. Main thread only,
// as the scene is.
class SceneChanges {
public:
    static std::uint64_t Count() { return count_; }
    static void Note() { ++count_; }
    // Of those, the changes to the tree's make-up: objects, components,
    // activity and enabling, sibling order, how canvases sort.
    static std::uint64_t Structure() { return structure_; }
    static void NoteStructure() {
        ++structure_;
        Note();
    }

    // Sets `field` and notes a change when the value's bits differ.
    template <class T>
    static void Set(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        Note();
    }
    template <class T>
    static void SetStructure(T& field, const T& value) {
        if (std::memcmp(&field, &value, sizeof(T)) == 0) return;
        field = value;
        NoteStructure();
    }

private:
    static inline std::uint64_t count_ = 1;
    static inline std::uint64_t structure_ = 1;
};

}  // namespace engine

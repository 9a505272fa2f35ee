#pragma once
#include "engine/ui/UIDrawContext.h"

namespace engine {

// Implemented by components that clip what is drawn below their object
// (rectangle masks, hole masks): the draw pass asks every enabled one on an
// object before it walks the object's children. The object's own graphics
// are not affected.
class IClipper {
public:
    virtual ~IClipper() = default;
    // `context` describes the clipper's object.
    virtual void ClipDescendants(ClipState& state, const UIDrawContext& context) const = 0;
};

}  // namespace engine

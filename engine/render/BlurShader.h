#pragma once
#include "engine/render/Material.h"

namespace engine {

// A separable Gaussian blur: pass 0 blurs along rows, pass 1 along columns;
// "_BlurRadius" is the deviation in target pixels (at least 0.1). Edges
// repeat their last pixel. Integer weights, so a picture blurs to the same
// bytes on every run and machine. A source of another size is first scaled
// to the target's.
class BlurShader {
public:
    BlurShader() = delete;
    static const ShaderPtr& Get();
    static constexpr const char* kRadiusProperty = "_BlurRadius";
};

}  // namespace engine

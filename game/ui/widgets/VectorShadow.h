#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace UITools {

// A shadow that follows another element at a fixed distance.
class VectorShadow : public engine::Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    engine::Transform* Target = nullptr;
    engine::Vector3 _Distance{11, -11, 0};

protected:
    void Start() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::RectTransform* _Rect = nullptr;
};

}  // namespace UITools

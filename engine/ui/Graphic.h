#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;

// The few materials UI draws with: the default, and the grey one that
// shows a graphic desaturated (locked badges, disabled buttons).
enum class UIMaterial { Default, Grey };

// Base of everything that draws on a canvas. A graphic builds its geometry
// in its rectangle's local space (OnPopulateMesh); the draw pass keeps it
// until the graphic is marked dirty or its rectangle changes, and maps it
// to the screen every frame. Graphics draw in hierarchy order within their
// canvas, parents below children.
//
// The base class draws its rectangle in its colour.
class Graphic : public Component {
public:
    static constexpr bool kRequiresRectTransform = true;

    Color GetColor() const { return color_; }
    void SetColor(Color color);
    UIMaterial GetMaterial() const { return material_; }
    void SetMaterial(UIMaterial material) { SceneChanges::Set(material_, material); }
    // Whether pointer raycasts can hit it.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { SceneChanges::Set(raycastTarget_, v); }
    // The nearest enabled canvas on or above this object.
    Canvas* GetCanvas() const;

    void SetVerticesDirty() { MarkDirty(); }
    void SetMaterialDirty() { MarkDirty(); }
    void SetAllDirty() { MarkDirty(); }
    bool IsDirty() const { return dirty_; }
    // The local geometry, rebuilt first when dirty or the rectangle changed.
    const UIMesh& UpdateMesh();

    // A raycaster asks this once a point lies in the rectangle: false lets
    // it through (transparent pixels and the like).
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const;

protected:
    virtual void OnPopulateMesh(UIMesh& mesh);
    // Last word on each command before it is queued (holes cut by this
    // graphic, a blend mode chosen per frame ...).
    virtual void OnEmit(DrawCommand& command, const UIDrawContext& context) const;

    // Whether the commands made of this graphic follow from its mesh and
    // what the draw pass knows of it alone, so that they can be kept while
    // those stay (not so when OnEmit reads other objects).
    virtual bool KeepsCommands() const { return true; }

private:
    friend class UIRenderer;
    void MarkDirty() {
        dirty_ = true;
        SceneChanges::Note();
    }

    // The draw pass's commands for this graphic and what they were made
    // from; a copy of the graphic starts without them.
    struct Emitted {
        Emitted() = default;
        Emitted(const Emitted&) {}
        Emitted& operator=(const Emitted&) { return *this; }

        bool valid = false;
        std::uint64_t mesh = 0;
        Matrix4x4 world;
        float alpha = 0;
        const Camera* camera = nullptr;
        float screenHeight = 0;
        int width = 0, height = 0;
        UIMaterial material = UIMaterial::Default;
        ClipState clip;
        std::vector<DrawCommand> commands;
    };

    Color color_ = Color::White();
    UIMaterial material_ = UIMaterial::Default;
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect builtRect_;
    std::uint64_t meshVersion_ = 0;  // one more at each rebuild of the mesh
    UIMesh mesh_;
    Emitted emitted_;
};

}  // namespace engine

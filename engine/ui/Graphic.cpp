/*
 * Supplies the lazy mesh cache and default behaviour for canvas graphics. Changes only mark the
 * mesh dirty, and UpdateMesh rebuilds it through the virtual OnPopulateMesh.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

Canvas* Graphic::GetCanvas() const {
    for (GameObject* o = GetGameObject(); o; o = o->Parent()) {
        const auto canvases = o->ComponentsOfType<Canvas>();
        // Only the first canvas on an object is considered; if it is disabled, the search
        // continues with the parent.
        if (!canvases.empty() && canvases[0]->Enabled()) return canvases[0];
    }
    return nullptr;
}

const UIMesh& Graphic::UpdateMesh() {
    Rect rect = GetRectTransform()->GetRect();
    if (dirty_ || rect != builtRect_) {
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        builtRect_ = rect;
        // Cleared after populating, so a dirty mark set during OnPopulateMesh is lost.
        dirty_ = false;
        ++meshVersion_;
    }
    return mesh_;
}

bool Graphic::IsRaycastLocationValid(Vector2, const Camera*) const { return true; }

void Graphic::OnPopulateMesh(UIMesh& mesh) { mesh.AddRect(GetRectTransform()->GetRect(), color_); }

void Graphic::OnEmit(DrawCommand&, const UIDrawContext&) const {}

}  // namespace engine

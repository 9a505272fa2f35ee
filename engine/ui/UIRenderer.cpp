#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Rasterizer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IClipper.h"

namespace engine {

namespace {

struct Slot {
    Canvas* canvas;
    bool overlay;
    int sortingOrder;
    int index;  // hierarchy order, for ties
};

void CollectSlots(GameObject* go, bool insideCanvas, std::vector<Slot>& out) {
    if (!go->ActiveInHierarchy()) return;
    auto* canvas = go->GetComponent<Canvas>();
    bool enabled = canvas && canvas->Enabled();
    if (enabled && (!insideCanvas || canvas->OverrideSorting())) {
        bool overlay = canvas->EventCamera() == nullptr;
        out.push_back({canvas, overlay, canvas->SortingOrder(), static_cast<int>(out.size())});
    }
    for (int i = 0; i < go->ChildCount(); ++i) CollectSlots(go->GetChild(i), insideCanvas || enabled, out);
}

// The upright box around a part's clip, in draw-list pixels.
Rect LocalClipToScreen(const Rect& local, const UIDrawContext& ctx) {
    const Vector2 a = ctx.LocalToScreen({local.xMin(), local.yMin(), 0});
    const Vector2 b = ctx.LocalToScreen({local.xMax(), local.yMax(), 0});
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

class Walker {
public:
    Walker(const UIRenderer::Visitor& visit) : visit_(visit) {}

    void WalkSlot(const Slot& slot) {
        GameObject* go = slot.canvas->GetGameObject();
        Transform* parent = go->GetTransform()->Parent();
        context_ = {};
        context_.canvas = slot.canvas;
        context_.projection.camera = slot.canvas->EventCamera();
        context_.projection.screenHeight = static_cast<float>(Screen::Height());
        Matrix4x4 parentWorld = parent ? parent->LocalToWorldMatrix() : Matrix4x4::Identity();
        float alpha = parent ? CanvasGroup::EffectiveAlpha(parent->GetGameObject()) : 1.0f;
        ClipState none;
        Walk(go, parentWorld, alpha, none, true);
    }

private:
    void Walk(GameObject* go, const Matrix4x4& parentWorld, float alpha, const ClipState& clip, bool slotRoot) {
        if (!go->ActiveInHierarchy()) return;
        bool clips = false;
        for (int i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->ComponentAt(i);
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !slotRoot) {
                // A disabled nested canvas hides its content; one with its
                // own sorting draws in its own slot.
                if (!canvas->Enabled() || canvas->OverrideSorting()) return;
            }
            if (auto* group = dynamic_cast<CanvasGroup*>(c); group && group->Enabled()) {
                alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
            }
            clips = clips || (c->Enabled() && dynamic_cast<IClipper*>(c));
        }
        Matrix4x4 world = parentWorld * go->GetTransform()->LocalMatrix();
        context_.localToWorld = world;
        context_.alpha = alpha;
        context_.clip = &clip;
        for (int i = 0; i < go->ComponentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(go->ComponentAt(i));
            if (g && g->Enabled()) visit_(*g, context_);
        }
        const ClipState* childClip = &clip;
        ClipState narrowed;
        if (clips) {
            narrowed = clip;
            for (int i = 0; i < go->ComponentCount(); ++i) {
                Component* c = go->ComponentAt(i);
                auto* clipper = dynamic_cast<IClipper*>(c);
                if (clipper && c->Enabled()) {
                    context_.localToWorld = world;
                    context_.alpha = alpha;
                    context_.clip = &clip;
                    clipper->ClipDescendants(narrowed, context_);
                }
            }
            childClip = &narrowed;
        }
        for (int i = 0; i < go->ChildCount(); ++i) Walk(go->GetChild(i), world, alpha, *childClip, false);
    }

    const UIRenderer::Visitor& visit_;
    UIDrawContext context_;
};

}  // namespace

UIRenderer& UIRenderer::Instance() {
    static UIRenderer renderer;
    return renderer;
}

UIRenderer::UIRenderer() {
    auto& scene = Scene::Instance();
    scene.OnWillRenderCanvases.Add([this] { WillRenderCanvases.Invoke(); });
    scene.OnRender.Add([this] {
        Build(frame_);
        OnFrameReady.Invoke(frame_);
    });
}

void UIRenderer::VisitGraphics(const Visitor& visit) { VisitGraphics(visit, nullptr, false); }

void UIRenderer::VisitGraphics(const Visitor& visit, const Camera* camera, bool filter) {
    std::vector<Slot> slots;
    for (GameObject* root : Scene::Instance().RootObjects()) CollectSlots(root, false, slots);
    if (filter) {
        std::erase_if(slots, [camera](const Slot& slot) {
            const Camera* seen = slot.canvas->EventCamera();
            if (camera) return seen != camera;
            return seen != nullptr && seen->TargetTexture() != nullptr;
        });
    }
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        return std::tie(a.overlay, a.sortingOrder, a.index) < std::tie(b.overlay, b.sortingOrder, b.index);
    });
    Walker walker(visit);
    for (const Slot& slot : slots) walker.WalkSlot(slot);
}

void UIRenderer::Build(DrawList& out) { BuildFor(out, nullptr); }

void UIRenderer::RenderCamera(const Camera& camera) {
    const RenderTexturePtr& target = camera.TargetTexture();
    if (!target) return;
    DrawList list;
    BuildFor(list, &camera);
    target->Clear(camera.BackgroundColor());
    target->Draw(list);
}

void UIRenderer::BuildFor(DrawList& out, const Camera* camera) {
    out.Clear();
    // Commands that can reach no pixel of the target are left out.
    int width = Screen::Width(), height = Screen::Height();
    if (camera && camera->TargetTexture()) {
        width = camera->TargetTexture()->Width();
        height = camera->TargetTexture()->Height();
    }
    VisitGraphics([&](Graphic& g, const UIDrawContext& ctx) {
        if (ctx.alpha <= 0) return;
        const ClipState& clip = *ctx.clip;
        if (clip.clip && (clip.rect.width <= 0 || clip.rect.height <= 0)) return;
        const UIMesh& mesh = g.UpdateMesh();
        for (const UIMeshPart& part : mesh.Parts()) {
            if (part.indices.empty()) continue;
            DrawCommand cmd;
            cmd.texture = part.texture;
            cmd.alphaTexture = part.alphaTexture;
            cmd.grey = part.grey || g.GetMaterial() == UIMaterial::Grey;
            cmd.blend = part.blend;
            cmd.indices = part.indices;
            cmd.vertices.reserve(part.vertices.size());
            for (const UIVertex& v : part.vertices) {
                Color c = v.color;
                c.a *= ctx.alpha;
                cmd.vertices.push_back({ctx.LocalToScreen(v.position), v.uv, c});
            }
            cmd.clip = clip.clip;
            cmd.clipRect = clip.rect;
            cmd.holes = clip.holes;
            if (part.clip) {
                ClipState narrowed{clip.clip, clip.rect, {}};
                narrowed.Intersect(LocalClipToScreen(*part.clip, ctx));
                if (narrowed.rect.width <= 0 || narrowed.rect.height <= 0) continue;
                cmd.clip = true;
                cmd.clipRect = narrowed.rect;
            }
            g.OnEmit(cmd, ctx);
            if (Rasterizer::Bounds(cmd, width, height).Empty()) continue;
            out.Add(std::move(cmd));
        }
    }, camera, true);
}

}  // namespace engine

/*
 * Turns the scene's canvases into draw commands. CollectSlots finds the canvases that sort on
 * their own, VisitGraphics filters and sorts them, and Walker descends each one, handing
 * transform, alpha and clip down to the visitor. BuildFor is the visitor that makes commands; with
 * keep set it stores them in each graphic and reuses them while their inputs match. RenderFrame
 * skips even that when the scene's change count stands still, and debug builds check both
 * shortcuts against a fresh result.
 */
#include "engine/ui/UIRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneChanges.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IClipper.h"

namespace engine {

namespace {

// One separately sorted canvas, the unit in which the draw order is decided.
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
    // A canvas gets a slot when it is outermost or overrides sorting; other nested canvases draw
    // as part of the slot around them. A disabled canvas does not count as enclosing, so an
    // enabled one beneath it can still be outermost.
    if (enabled && (!insideCanvas || canvas->OverrideSorting())) {
        bool overlay = canvas->EventCamera() == nullptr;
        // The list is shared by all roots and a parent is added before its children, so its size
        // serves as a unique hierarchy index.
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
        // The walk begins at the canvas's own object, so what its ancestors contribute to
        // placement and alpha has to be gathered here.
        Matrix4x4 parentWorld = parent ? parent->LocalToWorldMatrix() : Matrix4x4::Identity();
        float alpha = parent ? CanvasGroup::EffectiveAlpha(parent->GetGameObject()) : 1.0f;
        // Each slot starts unclipped: a nested canvas with its own sorting is not cut by clippers
        // above it.
        ClipState none;
        Walk(go, parentWorld, alpha, none, true);
    }

private:
    // The components are looked up by type, as lists the objects keep; the
    // visitors add or remove none.
    void Walk(GameObject* go, const Matrix4x4& parentWorld, float alpha, const ClipState& clip, bool slotRoot) {
        if (!go->ActiveInHierarchy()) return;
        // The slot's own root skips this test; a canvas that overrides sorting would otherwise end
        // its own walk at once.
        if (!slotRoot) {
            const auto canvases = go->ComponentsOfType<Canvas>();
            for (std::size_t i = 0; i < canvases.size(); ++i) {
                // A disabled nested canvas hides its content; one with its
                // own sorting draws in its own slot.
                if (!canvases[i]->Enabled() || canvases[i]->OverrideSorting()) return;
            }
        }
        const auto groups = go->ComponentsOfType<CanvasGroup>();
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const CanvasGroup* group = groups[i];
            // An inherited 0.5 and a group alpha of 0.5 give 0.25, or 0.5 when the group ignores
            // its parents.
            if (group->Enabled()) alpha = group->IgnoreParentGroups() ? group->Alpha() : alpha * group->Alpha();
        }
        const auto clippers = go->ComponentsOfType<IClipper>();
        bool clips = false;
        // Looks for an enabled clipper first, so the clip state with its vector of holes is copied
        // only where it will change.
        for (std::size_t i = 0; i < clippers.size() && !clips; ++i) clips = clippers.ComponentAt(i)->Enabled();
        Matrix4x4 world = parentWorld * go->GetTransform()->LocalMatrix();
        // One context serves the whole walk and is overwritten at each object. Its clip pointer
        // refers to a local further up the recursion, so a visitor must copy whatever it wants to
        // keep.
        context_.localToWorld = world;
        context_.alpha = alpha;
        context_.clip = &clip;
        const auto graphics = go->ComponentsOfType<Graphic>();
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            Graphic* g = graphics[i];
            // Graphics on the clipper's own object are drawn with the incoming clip; only the
            // children get the narrowed one.
            if (g->Enabled()) visit_(*g, context_);
        }
        const ClipState* childClip = &clip;
        ClipState narrowed;
        if (clips) {
            narrowed = clip;
            for (std::size_t i = 0; i < clippers.size(); ++i) {
                if (!clippers.ComponentAt(i)->Enabled()) continue;
                context_.localToWorld = world;
                context_.alpha = alpha;
                context_.clip = &clip;
                // Enabled clippers on one object add up, as each works on the state the previous
                // one left.
                clippers[i]->ClipDescendants(narrowed, context_);
            }
            childClip = &narrowed;
        }
        for (int i = 0; i < go->ChildCount(); ++i) Walk(go->GetChild(i), world, alpha, *childClip, false);
    }

    // Held by reference, so the callable has to outlive the walker.
    const UIRenderer::Visitor& visit_;
    UIDrawContext context_;
};

// Compares bits, not values: 0.0 and -0.0 count as different, which costs only a rebuild, while an
// unchanged NaN counts as the same. The zero test keeps the null data pointers of empty vectors
// away from memcmp.
bool SameBits(const void* a, const void* b, std::size_t n) { return n == 0 || std::memcmp(a, b, n) == 0; }

// Holes are compared in order and field by field; the same holes in another order count as a
// difference.
bool SameHoles(const std::vector<DrawHole>& a, const std::vector<DrawHole>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const DrawHole &x = a[i], &y = b[i];
        if (x.shape != y.shape || !SameBits(&x.rect, &y.rect, sizeof(Rect)) || !SameBits(&x.cornerRadius, &y.cornerRadius, sizeof(float)) ||
            !SameBits(&x.feather, &y.feather, sizeof(float))) {
            return false;
        }
    }
    return true;
}

bool SameClip(const ClipState& a, const ClipState& b) {
    return a.clip == b.clip && SameBits(&a.rect, &b.rect, sizeof(Rect)) && SameHoles(a.holes, b.holes);
}

// Every field of two commands, their stamps aside.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    // The size tests must precede the memory compares, which take their length from a alone and
    // would read past the end of a shorter b.
    return a.texture == b.texture && a.clip == b.clip && SameBits(&a.clipRect, &b.clipRect, sizeof(Rect)) && a.grey == b.grey &&
           a.alphaTexture == b.alphaTexture && a.blend == b.blend && a.vertices.size() == b.vertices.size() &&
           a.indices.size() == b.indices.size() && SameBits(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(DrawVertex)) &&
           SameBits(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(std::uint32_t)) && SameHoles(a.holes, b.holes);
}

}  // namespace

UIRenderer& UIRenderer::Instance() {
    static UIRenderer renderer;
    return renderer;
}

UIRenderer::UIRenderer() {
    auto& scene = Scene::Instance();
    // The scene's render events are hooked up here, so no frame is drawn until Instance has been
    // called once.
    scene.OnWillRenderCanvases.Add([this] { WillRenderCanvases.Invoke(); });
    scene.OnRender.Add([this] {
        RenderFrame();
        // Fires on each render, also when the list was kept, and after RenderFrame so that
        // listeners get the current frame.
        OnFrameReady.Invoke(frame_);
    });
}

// While nothing in the scene changed, the last frame's list stands.
void UIRenderer::RenderFrame() {
    // Read before building: a change noted during the build then leaves the stored count behind,
    // and the next frame builds again.
    const std::uint64_t now = SceneChanges::Count();
    if (now != frameBuiltAt_) {
        BuildFor(frame_, nullptr, true);
        frameBuiltAt_ = now;
    }
#if !defined(NDEBUG)
    // What is kept must be what would be built afresh: a change somewhere
    // that noted nothing would leave the screen behind.
    DrawList fresh;
    // Built without keep, so the check does not overwrite the commands it is checking.
    BuildFor(fresh, nullptr, false);
    const auto& a = std::as_const(frame_).Commands();
    const auto& b = std::as_const(fresh).Commands();
    bool same = a.size() == b.size();
    for (std::size_t i = 0; same && i < a.size(); ++i) same = SameCommand(a[i], b[i]);
    if (!same) {
        Debug::LogError("UIRenderer: the kept draw list (" + std::to_string(a.size()) + " commands) is not the one the scene draws now (" +
                        std::to_string(b.size()) + "): a change was not noted");
        std::abort();
    }
#endif
}

// Without the filter, canvases seen by a camera with a target texture are visited too.
void UIRenderer::VisitGraphics(const Visitor& visit) { VisitGraphics(visit, nullptr, false); }

void UIRenderer::VisitGraphics(const Visitor& visit, const Camera* camera, bool filter) {
    // Where the canvases are and how they sort changes with the tree alone.
    static std::vector<Slot> found;
    static std::uint64_t foundAt = 0;
    if (foundAt != SceneChanges::Structure()) {
        found.clear();
        for (GameObject* root : Scene::Instance().RootObjects()) CollectSlots(root, false, found);
        foundAt = SceneChanges::Structure();
    }
#if !defined(NDEBUG)
    else {
        // Debug builds collect the slots again even when the structure count is unchanged, and
        // stop if canvas, overlay or sorting order differ.
        std::vector<Slot> fresh;
        for (GameObject* root : Scene::Instance().RootObjects()) CollectSlots(root, false, fresh);
        bool same = fresh.size() == found.size();
        for (std::size_t i = 0; same && i < fresh.size(); ++i) {
            same = fresh[i].canvas == found[i].canvas && fresh[i].overlay == found[i].overlay && fresh[i].sortingOrder == found[i].sortingOrder;
        }
        if (!same) {
            Debug::LogError("UIRenderer: the kept canvases are not the scene's: a change to the tree was not noted");
            std::abort();
        }
    }
#endif
    // Works on a copy: filtering and sorting belong to this call, while the kept list must stay
    // complete for the next. A visitor that itself calls VisitGraphics cannot disturb this loop
    // either.
    std::vector<Slot> slots = found;
    if (filter) {
        std::erase_if(slots, [camera](const Slot& slot) {
            const Camera* seen = slot.canvas->EventCamera();
            // With a camera, only its own canvases stay. Without one, overlay canvases and those
            // whose camera has no target texture stay.
            if (camera) return seen != camera;
            return seen != nullptr && seen->TargetTexture() != nullptr;
        });
    }
    std::stable_sort(slots.begin(), slots.end(), [](const Slot& a, const Slot& b) {
        // False sorts before true, so a camera canvas of order 5 is still drawn before, and thus
        // under, an overlay canvas of order 0.
        return std::tie(a.overlay, a.sortingOrder, a.index) < std::tie(b.overlay, b.sortingOrder, b.index);
    });
    Walker walker(visit);
    for (const Slot& slot : slots) walker.WalkSlot(slot);
}

void UIRenderer::Build(DrawList& out) { BuildFor(out, nullptr, true); }

void UIRenderer::RenderCamera(const Camera& camera) {
    const RenderTexturePtr& target = camera.TargetTexture();
    if (!target) return;
    DrawList list;
    BuildFor(list, &camera, true);
    // The target is cleared even when the list is empty, so a camera that sees no canvas still
    // shows its background.
    target->Clear(camera.BackgroundColor());
    target->Draw(list);
}

void UIRenderer::BuildFor(DrawList& out, const Camera* camera, bool keep) {
    // Commands that can reach no pixel of the target are left out.
    int width = Screen::Width(), height = Screen::Height();
    if (camera && camera->TargetTexture()) {
        width = camera->TargetTexture()->Width();
        height = camera->TargetTexture()->Height();
    }
    // Points into the commands the graphics keep. An entry holds only while its graphic does not
    // build again, which is why the list is emptied at both ends of this method.
    std::vector<const DrawCommand*>& queued = queued_;
    queued.clear();
    std::vector<DrawCommand> made;
    VisitGraphics([&](Graphic& g, const UIDrawContext& ctx) {
        // Leaves before UpdateMesh, so a fully transparent graphic, or below one with an empty
        // clip, does no mesh work.
        if (ctx.alpha <= 0) return;
        const ClipState& clip = *ctx.clip;
        if (clip.clip && (clip.rect.width <= 0 || clip.rect.height <= 0)) return;
        // Comes before the version test below, so that the version compared belongs to the mesh
        // about to be drawn.
        const UIMesh& mesh = g.UpdateMesh();
        Graphic::Emitted& e = g.emitted_;
        const UIMaterial material = g.GetMaterial();
        // The same mesh drawn the same way makes the same commands (through
        // a camera, which may have moved, it is drawn again).
        if (keep && e.valid && g.KeepsCommands() && e.mesh == g.meshVersion_ && SameBits(&e.world, &ctx.localToWorld, sizeof(Matrix4x4)) &&
            SameBits(&e.alpha, &ctx.alpha, sizeof(float)) && e.camera == nullptr && ctx.projection.camera == nullptr &&
            SameBits(&e.screenHeight, &ctx.projection.screenHeight, sizeof(float)) && e.width == width && e.height == height &&
            e.material == material && SameClip(e.clip, clip)) {
            // Kept commands are queued by pointer without copying their vertices.
            for (const DrawCommand& c : e.commands) queued.push_back(&c);
            return;
        }
        made.clear();
        for (const UIMeshPart& part : mesh.Parts()) {
            if (part.indices.empty()) continue;
            DrawCommand cmd;
            cmd.texture = part.texture;
            cmd.alphaTexture = part.alphaTexture;
            cmd.grey = part.grey || material == UIMaterial::Grey;
            cmd.blend = part.blend;
            cmd.indices = part.indices;
            cmd.vertices.reserve(part.vertices.size());
            for (const UIVertex& v : part.vertices) {
                Color c = v.color;
                // Fades a copy, leaving the mesh's own colour alone, so group alpha does not pile
                // up over frames: 0.8 under 0.5 gives 0.4 each time.
                c.a *= ctx.alpha;
                cmd.vertices.push_back({ctx.LocalToScreen(v.position), v.uv, c});
            }
            cmd.clip = clip.clip;
            cmd.clipRect = clip.rect;
            cmd.holes = clip.holes;
            if (part.clip) {
                // Holes are left out because the command already has its copy; only the rectangle
                // is narrowed. With no inherited clip, Intersect takes the part's rectangle whole.
                ClipState narrowed{clip.clip, clip.rect, {}};
                narrowed.Intersect(LocalClipToScreen(*part.clip, ctx));
                if (narrowed.rect.width <= 0 || narrowed.rect.height <= 0) continue;
                cmd.clip = true;
                cmd.clipRect = narrowed.rect;
            }
            g.OnEmit(cmd, ctx);
            // Tested after OnEmit, so the bounds are those of the command as the graphic finally
            // left it.
            if (Rasterizer::Bounds(cmd, width, height).Empty()) continue;
            made.push_back(std::move(cmd));
        }
        if (!keep) {
            // A list of its own (checks): nothing kept is touched.
            for (DrawCommand& c : made) scratch_.push_back(std::move(c));
            return;
        }
        // A command made again as it was keeps its stamp, so what compares
        // frames tells it is the same at once.
        for (std::size_t i = 0; i < made.size(); ++i) {
            // Commands are matched by position. If the first of three drops out, the others move
            // up, are compared with different neighbours and usually get new stamps. This must run
            // before the swap, while e.commands still holds the old ones.
            const bool same = e.valid && i < e.commands.size() && SameCommand(e.commands[i], made[i]);
            made[i].stamp = same ? e.commands[i].stamp : DrawCommand::NewStamp();
        }
        // The old commands land in made and are cleared for the next graphic, which reuses the
        // buffer.
        e.commands.swap(made);
        // An empty result is kept as well, so a graphic wholly off the target is not worked out
        // again while its inputs stay the same.
        e.valid = true;
        e.mesh = g.meshVersion_;
        e.world = ctx.localToWorld;
        e.alpha = ctx.alpha;
        e.camera = ctx.projection.camera;
        e.screenHeight = ctx.projection.screenHeight;
        e.width = width;
        e.height = height;
        e.material = material;
        e.clip = clip;
        // Queued only after the swap, when the commands are in the vector that stays with the
        // graphic.
        for (const DrawCommand& c : e.commands) queued.push_back(&c);
    }, camera, true);
    // The list is replaced only once the whole visit is done; scratch_ is then emptied so the next
    // unkept build starts with nothing left over.
    if (!keep) {
        out.Clear();
        for (DrawCommand& c : scratch_) out.Add(std::move(c));
        scratch_.clear();
        return;
    }
    out.Assign(queued);
    queued.clear();
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UIDrawContext.h"

namespace engine {

class Camera;
class Graphic;

// The canvas draw pass. In the player's render phase it walks the active
// canvases (by sorting: camera canvases, then overlay ones, each by sorting
// order, ties in hierarchy order) and their graphics in hierarchy order,
// and fills one draw list for the frame; a renderer back end takes it from
// Frame() or OnFrameReady. A frame in which nothing in the scene changed
// (SceneChanges) keeps the last list; otherwise each graphic whose mesh,
// placement, alpha and clip stayed gives the commands it gave before.
class UIRenderer {
public:
    static UIRenderer& Instance();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Clears `out` and draws every canvas into it, except those seen by a
    // camera with a target texture.
    void Build(DrawList& out);
    // Clears the camera's target to its background colour and draws the
    // canvases it sees into it; nothing without a target.
    void RenderCamera(const Camera& camera);
    // The draw list of the last render phase.
    const DrawList& Frame() const { return frame_; }
    Event<const DrawList&> OnFrameReady;

    // Visits every enabled graphic of the active canvases in draw order
    // (back to front), drawn or not (alpha 0 included), with what the draw
    // pass knows of it: raycasters and tests build on this.
    using Visitor = std::function<void(Graphic&, const UIDrawContext&)>;
    void VisitGraphics(const Visitor& visit);

    // See Canvas::WillRenderCanvases.
    Event<> WillRenderCanvases;

private:
    UIRenderer();
    void RenderFrame();
    // Only canvases whose camera is `camera`, or, when null, those whose
    // camera draws to the screen. With `keep`, graphics keep what they made
    // for the next time.
    void BuildFor(DrawList& out, const Camera* camera, bool keep);
    void VisitGraphics(const Visitor& visit, const Camera* camera, bool filter);
    DrawList frame_;
    std::uint64_t frameBuiltAt_ = 0;  // the scene's count of changes then
    std::vector<const DrawCommand*> queued_;
    std::vector<DrawCommand> scratch_;
};

}  // namespace engine

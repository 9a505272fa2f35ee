#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/render/FrameDamage.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

class SdlDrawer;

// Opening the window failed (most often: no display).
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How a window draws its frames: with the software rasteriser, as the
// headless renderer does, or through the GPU (SDL's accelerated renderer);
// Auto takes the GPU when SDL offers a real one.
enum class RendererKind { Software, Gpu, Auto };
// "software", "gpu" or "auto"; none for another word.
std::optional<RendererKind> ParseRendererKind(std::string_view name);

struct WindowOptions {
    std::string title;
    // Screen size: the frame the UI draws. The window shows it scaled down
    // to fit the display, keeping its proportions.
    int width = RenderBackend::DefaultWidth;
    int height = RenderBackend::DefaultHeight;
    RendererKind renderer = RendererKind::Software;
};

// A desktop window through SDL2. In software, frames are drawn by the
// rasteriser exactly as the headless renderer draws them and what changed
// is uploaded and shown, so both give the same pixels. Through the GPU the
// draw list goes to SDL_RenderGeometry (SdlDrawer); screenshots still come
// from the rasteriser. A frame that changed nothing is not shown again.
// PumpEvents reports the window's events as the phone's player reports its
// own: closing the window or Ctrl+Q is the phone's quit (the app goes to
// the background, focus lost then pause, and the player quits); minimising
// is the app going to the background and restoring its return (unpause,
// then focus); the mouse acts as one finger, in screen pixels; key presses
// go out as keys, typed text (while a field wants it) as text, and the
// clipboard is the desktop's.
class WindowRenderer final : public RenderBackend {
public:
    // Throws WindowError when SDL cannot open a window.
    explicit WindowRenderer(WindowOptions options = {});
    ~WindowRenderer() override;

    int Width() const override { return offscreen_.Width(); }
    int Height() const override { return offscreen_.Height(); }
    void Present(const DrawList& list) override;
    bool FrameChanged() const override { return changed_; }
    TexturePtr FrameTexture() const override;
    void PumpEvents() override;
    bool HasTouch() const override { return false; }
    bool WaitsWhenIdle() const override { return true; }
    void WaitForEvents(double seconds) override;
    void Wake() override;
    void SetTextInput(bool active) override;

    void SaveScreenshot(const std::filesystem::path& path) const;
    // Whether frames go through the GPU, and SDL's name of the renderer.
    bool UsesGpu() const { return drawer_ != nullptr; }
    std::string RendererName() const;

    // The window's size in window pixels, and where a window pixel lies on
    // the screen (outside the shown frame the result is outside the screen).
    Vector2Int WindowSize() const;
    Vector2 WindowToScreen(Vector2 windowPixel) const;

    // What the window shows of the last frame, read from the renderer at
    // the renderer's output size (checks, debug dumps).
    Texture ReadWindowPixels() const;

    bool IsMinimized() const { return minimized_; }
    // SDL's id of the window, which its events carry.
    unsigned WindowId() const { return windowId_; }

private:
    void HandleEvent(const SDL_Event& event);
    void DrawToBackBuffer() const;
    void Show() const;
    void EmitPointer(PointerSample::Kind kind, int windowX, int windowY);
    void LeaveForeground();
    void QuitAsAPhoneDoes();
    bool OpenGpu();

    mutable HeadlessRenderer offscreen_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;      // software: the frame
    std::unique_ptr<SdlDrawer> drawer_;  // GPU
    FrameDamage gpuFrames_;               // GPU: the list last shown
    mutable bool offscreenStale_ = false;  // GPU: the rasteriser's frame lags the shown one
    bool changed_ = true;
    bool exposed_ = false;                 // the window must be shown again, changed or not
    unsigned wakeEvent_ = 0;
    unsigned windowId_ = 0;
    bool minimized_ = false;
    bool focused_ = true;
    bool pressed_ = false;
    Vector2 lastPointer_;
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/HeadlessRenderer.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {

// Opening the window failed (most often: no display).
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string title;
    // Screen size: the frame the UI draws. The window shows it scaled down
    // to fit the display, keeping its proportions.
    int width = RenderBackend::DefaultWidth;
    int height = RenderBackend::DefaultHeight;
};

// A desktop window through SDL2. Frames are drawn by the software
// rasteriser exactly as the headless renderer draws them, then uploaded and
// shown, so both give the same pixels. PumpEvents reports the window's
// events as the phone's player reports its own: closing asks the player to
// quit; minimising is the app going to the background (focus lost, then
// pause) and restoring its return (unpause, then focus); the mouse acts as
// one finger, in screen pixels.
class WindowRenderer final : public RenderBackend {
public:
    // Throws WindowError when SDL cannot open a window.
    explicit WindowRenderer(WindowOptions options = {});
    ~WindowRenderer() override;

    int Width() const override { return offscreen_.Width(); }
    int Height() const override { return offscreen_.Height(); }
    void Present(const DrawList& list) override;
    TexturePtr FrameTexture() const override { return offscreen_.FrameTexture(); }
    void PumpEvents() override;
    bool HasTouch() const override { return false; }

    void SaveScreenshot(const std::filesystem::path& path) const { offscreen_.SaveScreenshot(path); }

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

    HeadlessRenderer offscreen_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    unsigned windowId_ = 0;
    bool minimized_ = false;
    bool focused_ = true;
    bool pressed_ = false;
    Vector2 lastPointer_;
};

}  // namespace engine

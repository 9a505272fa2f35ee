#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Shows the scene's canvases through a back end, frame after frame: the
// screen takes the back end's size, the back end reads the platform's
// events at the start of each frame (its pointer samples go to Input), and
// the canvas draw pass's frame is presented in the render phase. One at a time; hooks the player, so make it after Player::Reset.
class ScreenPresenter {
public:
    explicit ScreenPresenter(RenderBackend& backend);
    ~ScreenPresenter();
    ScreenPresenter(const ScreenPresenter&) = delete;
    ScreenPresenter& operator=(const ScreenPresenter&) = delete;

    // The presenter alive now, or none.
    static ScreenPresenter* Current();
    RenderBackend& Backend() const { return backend_; }
    int FramesPresented() const { return frames_; }

    // Writes what the screen shows (the last frame presented) as a PNG,
    // atomically. Throws FileError when it cannot be written and
    // std::logic_error when the back end keeps no pixels.
    void SaveScreenshot(const std::filesystem::path& path) const;
    // The hook for scripted checks: asked during a frame, the picture of
    // that frame, written at its end once it is drawn; asked between
    // frames, the last one at once. Failures are logged, not thrown.
    void RequestScreenshot(std::filesystem::path path);

private:
    void WritePending();

    RenderBackend& backend_;
    std::vector<EventHandle> playerHooks_;
    EventHandle frameHook_ = 0;
    std::vector<std::filesystem::path> pending_;
    int frames_ = 0;
};

}  // namespace engine

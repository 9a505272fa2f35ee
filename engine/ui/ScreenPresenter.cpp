/*
 * Ties a render back end to the player loop through hooks: events are pumped at the start of a
 * frame, the draw list is presented when ready, and queued screenshots are written at the end. The
 * constructor makes the connections and the destructor undoes them. The back end is held by
 * reference and used in both, so it must outlive the presenter.
 */
#include "engine/ui/ScreenPresenter.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Player.h"
#include "engine/render/ImageCodec.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

namespace {
ScreenPresenter*& Active() {
    static ScreenPresenter* active = nullptr;
    return active;
}
}  // namespace

ScreenPresenter::ScreenPresenter(RenderBackend& backend) : backend_(backend) {
    // Tested before anything is connected, so a failed second presenter leaves the first one's
    // hooks and input alone.
    if (Active()) throw std::logic_error("a screen presenter is already showing the screen");
    Screen::SetSize(backend.Width(), backend.Height());
    Input::Connect(backend);
    auto& player = Player::Instance();
    // The destructor removes these by position: 0 is the frame start, 1 the frame end.
    playerHooks_.push_back(player.OnBeginFrame.Add([this] { backend_.PumpEvents(); }));
    playerHooks_.push_back(player.OnEndOfFrame.Add([this] { WritePending(); }));
    frameHook_ = UIRenderer::Instance().OnFrameReady.Add([this](const DrawList& list) {
        backend_.Present(list);
        ++frames_;
        // Something moved, or a finger is down: the next frame comes at the
        // frame rate, not after an idle wait.
        if (backend_.FrameChanged() || Input::GetMouseButton(0) || Input::TouchCount() > 0) Player::Instance().RequestFrame();
    });
    if (backend_.WaitsWhenIdle()) {
        player.SetIdleWait([this](double seconds) { backend_.WaitForEvents(seconds); }, [this] { backend_.Wake(); });
    }
    Active() = this;
}

ScreenPresenter::~ScreenPresenter() {
    auto& player = Player::Instance();
    // The hooks capture `this`, so they have to go before the object does.
    player.OnBeginFrame.Remove(playerHooks_[0]);
    player.OnEndOfFrame.Remove(playerHooks_[1]);
    UIRenderer::Instance().OnFrameReady.Remove(frameHook_);
    if (backend_.WaitsWhenIdle()) player.SetIdleWait({}, {});
    Input::Disconnect();
    Active() = nullptr;
}

ScreenPresenter* ScreenPresenter::Current() { return Active(); }

void ScreenPresenter::SaveScreenshot(const std::filesystem::path& path) const {
    TexturePtr frame = backend_.FrameTexture();
    if (!frame) throw std::logic_error("this renderer keeps no pixels to take a screenshot of");
    File::WriteAtomic(path, ImageCodec::EncodePng(*frame));
}

void ScreenPresenter::RequestScreenshot(std::filesystem::path path) {
    pending_.push_back(std::move(path));
    if (!Player::Instance().IsRunningFrame()) WritePending();
}

void ScreenPresenter::WritePending() {
    // Taking the list out first lets a request made during the loop queue up without disturbing
    // the iteration.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& path : pending) {
        // Each path has its own try, so one failure does not lose the rest.
        try {
            SaveScreenshot(path);
            Debug::Log("Screenshot saved to " + path.string());
        } catch (const std::exception& e) {
            Debug::LogError("Screenshot " + path.string() + " failed: " + e.what());
        }
    }
}

}  // namespace engine

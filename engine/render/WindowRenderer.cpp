#include "engine/render/WindowRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/core/Player.h"
#include "engine/input/Clipboard.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlDrawer.h"

namespace engine {
namespace {

KeyCode KeyOf(SDL_Keycode sym) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    switch (sym) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        default: return KeyCode::None;
    }
}

// Where a w x h frame lands, centred and kept in proportion, in an outer
// area of ow x oh.
SDL_Rect FitRect(int ow, int oh, int w, int h) {
    if (ow <= 0 || oh <= 0 || w <= 0 || h <= 0) return {0, 0, std::max(ow, 0), std::max(oh, 0)};
    double scale = std::min(static_cast<double>(ow) / w, static_cast<double>(oh) / h);
    int fw = std::max(1, static_cast<int>(std::lround(w * scale)));
    int fh = std::max(1, static_cast<int>(std::lround(h * scale)));
    return {(ow - fw) / 2, (oh - fh) / 2, fw, fh};
}

// The last one out also ends SDL, which is what closes its D-Bus
// connection (X11 opens one for input methods).
void ShutDownVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

std::string SdlError() {
    const char* e = SDL_GetError();
    return e && *e ? e : "unknown error";
}

// Mesa's CPU drivers call themselves accelerated; they are not a GPU.
bool RunsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (!(info.flags & SDL_RENDERER_ACCELERATED) || std::string_view(info.name) == "software") return true;
    if (std::string_view(info.name).starts_with("opengl")) {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned kGlRenderer = 0x1F01;
        auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = get ? get(kGlRenderer) : nullptr;
        std::string_view gl = name ? reinterpret_cast<const char*>(name) : "";
        for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
            if (gl.find(cpu) != std::string_view::npos) return true;
        }
    }
    return false;
}

}  // namespace

std::optional<RendererKind> ParseRendererKind(std::string_view name) {
    if (name == "software") return RendererKind::Software;
    if (name == "gpu") return RendererKind::Gpu;
    if (name == "auto") return RendererKind::Auto;
    return std::nullopt;
}

WindowRenderer::WindowRenderer(WindowOptions options) : offscreen_(options.width, options.height) {
    if (offscreen_.Width() <= 0 || offscreen_.Height() <= 0) {
        throw WindowError("Cannot open a window of " + std::to_string(options.width) + " x " + std::to_string(options.height) +
                          " pixels.");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string reason = SdlError();
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        throw WindowError("Cannot open the window: " + reason + ". Is there a display (DISPLAY or WAYLAND_DISPLAY)?");
    }
    // The frame keeps its size; a window too big for the display shows it
    // scaled down, with a margin for the title bar.
    int ww = offscreen_.Width(), wh = offscreen_.Height();
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double fit = std::min(static_cast<double>(usable.w) / ww, static_cast<double>(usable.h) / wh);
        if (fit < 1.0) {
            fit *= 0.95;
            ww = std::max(1, static_cast<int>(std::floor(ww * fit)));
            wh = std::max(1, static_cast<int>(std::floor(wh * fit)));
        }
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const bool software = options.renderer == RendererKind::Software;
    // Drawn on the CPU, nor should the window's own framebuffer go through OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, SDL_WINDOW_SHOWN);
    if (window_ && !software && !OpenGpu()) {
        if (options.renderer == RendererKind::Gpu) {
            Debug::LogWarning("quillmarsh: no GPU renderer here; the window draws in software.");
        }
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // In software the frame is finished on the CPU; SDL's software renderer
    // only copies it to the window, with no GPU driver to differ by, or to need.
    if (window_ && !drawer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (drawer_) {
        texture_ = nullptr;
    } else if (renderer_) {
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, offscreen_.Width(),
                                     offscreen_.Height());
    }
    if (!texture_ && !drawer_) {
        std::string reason = SdlError();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        ShutDownVideo();
        throw WindowError("Cannot open the window: " + reason + ".");
    }
    // The frame is opaque; its alpha must not blend with the back buffer.
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        const Texture& frame = *offscreen_.FrameTexture();
        SDL_UpdateTexture(texture_, nullptr, frame.Pixels().data(), frame.Width() * 4);
    }
    windowId_ = SDL_GetWindowID(window_);
    wakeEvent_ = SDL_RegisterEvents(1);
    // SDL starts with text input on; typed text is wanted only while a
    // field has the focus (and an input method's window only then).
    SDL_StopTextInput();
    Clipboard::Connect({[] {
                            char* text = SDL_GetClipboardText();
                            std::string out = text ? text : "";
                            SDL_free(text);
                            return out;
                        },
                        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
    Show();
}

// An accelerated renderer that is a real GPU, or false (and none kept).
bool WindowRenderer::OpenGpu() {
    {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa's GL drivers keep an allocation from their one-time set-up and
        // unload before the leak check; it is theirs, not ours.
        __lsan::ScopedDisabler driverSetUp;
#endif
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer_) return false;
    if (RunsOnTheCpu(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return false;
    }
    drawer_ = std::make_unique<SdlDrawer>(renderer_);
    return true;
}

std::string WindowRenderer::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

WindowRenderer::~WindowRenderer() {
    Clipboard::Disconnect();
    drawer_.reset();
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    ShutDownVideo();
}

void WindowRenderer::Present(const DrawList& list) {
    if (drawer_) {
        changed_ = !gpuFrames_.Update(list, Width(), Height()).empty();
        offscreenStale_ = offscreenStale_ || changed_;
    } else {
        offscreen_.Present(list);
        changed_ = offscreen_.FrameChanged();
        // Only what was drawn anew goes up to the window's picture.
        const Texture& frame = *offscreen_.FrameTexture();
        for (const PixelRect& r : offscreen_.Damage()) {
            SDL_Rect rect{r.x0, r.y0, r.Width(), r.Height()};
            SDL_UpdateTexture(texture_, &rect, frame.Pixels().data() + static_cast<std::size_t>(r.y0) * frame.Width() + r.x0,
                              frame.Width() * 4);
        }
    }
    if (changed_ || exposed_) Show();
    exposed_ = false;
}

TexturePtr WindowRenderer::FrameTexture() const {
    // Through the GPU the rasteriser draws the frame only when asked for it.
    if (drawer_ && offscreenStale_) {
        offscreen_.Present(gpuFrames_.Last());
        offscreenStale_ = false;
    }
    return offscreen_.FrameTexture();
}

void WindowRenderer::SaveScreenshot(const std::filesystem::path& path) const {
    File::WriteAtomic(path, ImageCodec::EncodePng(*FrameTexture()));
}

void WindowRenderer::WaitForEvents(double seconds) {
    int ms = static_cast<int>(std::ceil(std::clamp(seconds, 0.0, 10.0) * 1000.0));
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

void WindowRenderer::SetTextInput(bool active) {
    if (active == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void WindowRenderer::Wake() {
    if (wakeEvent_ == static_cast<unsigned>(-1) || wakeEvent_ == 0) return;
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
}

// Copies the frame, fitted, onto the renderer's back buffer.
void WindowRenderer::DrawToBackBuffer() const {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_Rect target = FitRect(ow, oh, Width(), Height());
    SDL_SetRenderDrawColor(renderer_, ClearColor.r, ClearColor.g, ClearColor.b, 255);
    SDL_RenderClear(renderer_);
    if (drawer_) {
        drawer_->Draw(gpuFrames_.Last(), Width(), Height(), {target.x, target.y, target.w, target.h});
        return;
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

void WindowRenderer::Show() const {
    DrawToBackBuffer();
    SDL_RenderPresent(renderer_);
}

Vector2Int WindowRenderer::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

Vector2 WindowRenderer::WindowToScreen(Vector2 p) const {
    Vector2Int size = WindowSize();
    SDL_Rect shown = FitRect(size.x, size.y, Width(), Height());
    if (shown.w <= 0 || shown.h <= 0) return p;
    return {(p.x - shown.x) * static_cast<float>(Width()) / shown.w, (p.y - shown.y) * static_cast<float>(Height()) / shown.h};
}

Texture WindowRenderer::ReadWindowPixels() const {
    // The back buffer is undefined after a present: draw the frame again
    // and read it before presenting.
    DrawToBackBuffer();
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    Texture shot(ow, oh);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot.MutablePixels().data(), ow * 4) != 0) {
        throw WindowError("Cannot read the window's pixels: " + SdlError() + ".");
    }
    SDL_RenderPresent(renderer_);
    return shot;
}

void WindowRenderer::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void WindowRenderer::EmitPointer(PointerSample::Kind kind, int windowX, int windowY) {
    Vector2 p = WindowToScreen({static_cast<float>(windowX), static_cast<float>(windowY)});
    lastPointer_ = p;
    PointerSample sample;
    sample.x = p.x;
    sample.y = p.y;
    sample.pressed = pressed_;
    sample.kind = kind;
    OnPointer.Invoke(sample);
}

// The app leaves the screen: a finger cannot stay down on an app in the
// background, and focus goes first.
void WindowRenderer::LeaveForeground() {
    if (pressed_) {
        pressed_ = false;
        PointerSample up{lastPointer_.x, lastPointer_.y, false, PointerSample::Kind::Up};
        OnPointer.Invoke(up);
    }
    if (focused_) {
        focused_ = false;
        Player::Instance().SendFocus(false);
    }
}

// The finger and the focus go first, as the window knows them.
void WindowRenderer::QuitAsAPhoneDoes() {
    LeaveForeground();
    Player::Instance().QuitAsAPhoneDoes();
}

void WindowRenderer::HandleEvent(const SDL_Event& event) {
    auto& player = Player::Instance();
    switch (event.type) {
        case SDL_QUIT:
            if (!player.QuitRequested()) QuitAsAPhoneDoes();
            break;
        case SDL_KEYDOWN: {
            if (event.key.windowID != windowId_) break;
            const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
            if (event.key.keysym.sym == SDLK_q && ctrl) {
                if (!player.QuitRequested()) QuitAsAPhoneDoes();
                break;
            }
            const KeyCode key = KeyOf(event.key.keysym.sym);
            if (key != KeyCode::None) OnKey.Invoke({key, ctrl, (event.key.keysym.mod & KMOD_SHIFT) != 0});
            break;
        }
        case SDL_TEXTINPUT:
            if (event.text.windowID != windowId_) break;
            OnText.Invoke(std::string(event.text.text));
            break;
        case SDL_WINDOWEVENT:
            if (event.window.windowID != windowId_) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (!player.QuitRequested()) QuitAsAPhoneDoes();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: exposed_ = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (minimized_) break;
                    minimized_ = true;
                    LeaveForeground();
                    player.SendPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (!minimized_) break;
                    minimized_ = false;
                    player.SendPause(false);
                    focused_ = true;
                    player.SendFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // While minimised the pause already covers it.
                    if (minimized_ || !focused_) break;
                    focused_ = false;
                    player.SendFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // While minimised, focus comes back with the restore.
                    if (minimized_ || focused_) break;
                    focused_ = true;
                    player.SendFocus(true);
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.windowID != windowId_ || event.button.button != SDL_BUTTON_LEFT || pressed_) break;
            pressed_ = true;
            EmitPointer(PointerSample::Kind::Down, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.windowID != windowId_) break;
            EmitPointer(PointerSample::Kind::Move, event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.windowID != windowId_ || event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pressed_ = false;
            EmitPointer(PointerSample::Kind::Up, event.button.x, event.button.y);
            break;
        default: break;
    }
}

}  // namespace engine

/*
 * Draws the debug box's GUI calls with Dear ImGui and turns the resulting draw lists into a mesh
 * for the engine's canvas. Pass runs one frame: it fits the shared glyph atlas to the scale, feeds
 * input, makes this object the DebugGui backend while the draw callback runs, and rebuilds the
 * mesh if what was drawn differs from last time. During the callback two parallel stacks, scopes_
 * and layouts_, track what is open and where the next item goes, so each Begin pushes on both and
 * PopScope pops both. Sizes are in GUI units until BuildMesh and the recorded rectangles multiply
 * them by the scale. Window and control rectangles are gathered during a pass and published only
 * when it completes, so the pointer and control queries answer from the last full pass.
 */
#include "debugbox/legacy/ImGuiBackend.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "debugbox/legacy/LayoutOptions.h"
#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Utf8.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"
#include "engine/text/FontRegistry.h"

namespace Pryglass::Box {

// Tells PopScope which ImGui call closes a scope. Both group kinds end with EndGroup, but the
// framed one then gets a border drawn round it. PushScope takes the kind as a plain int.
enum ScopeKind { kWindow, kChild, kGroup, kFramedGroup };

namespace {

using engine::KeyCode;

// The box's sizes: its windows are 480 wide, with 10 of padding a side.
constexpr float kSkinFont = 14;
constexpr engine::Color kGlass = LayoutOptions::Glass;

// One atlas for every context: its glyphs are rasterised at a scale, so a
// new scale rebuilds it (a turned screen).
struct Atlas {
    ImFontAtlas atlas;
    // Filled at the first build and reused for later scales. ImGui keeps only a pointer to these
    // ranges until the atlas is built, so they live here beside it and not in a local.
    ImVector<ImWchar> ranges;
    ImVector<ImWchar> smallRanges;
    // The scale the glyphs were rasterised at; 0 until the first build.
    float scale = 0;
    // Owns the texture that the atlas's TexID refers to by raw pointer.
    engine::TexturePtr texture;
    ImFont* fonts[3] = {nullptr, nullptr, nullptr};  // 6, 12, 14
};

Atlas& Shared() {
    static Atlas* atlas = new Atlas;  // contexts may outlive static destruction order
    return *atlas;
}

// Adds one font made of two faces, Latin first. Where both faces have a character, ImGui keeps the
// glyph added first, so Latin text keeps its look. The size is multiplied by the scale: 14 at
// scale 2 is rasterised at 28 pixels, and Pass shrinks it back for layout.
void AddFamily(Atlas& a, float size, const ImWchar* ranges) {
    auto& registry = engine::FontRegistry::Instance();
    const auto& latin = registry.Get(engine::FontRegistry::kDejaVuSans).Regular();
    const auto& chinese = registry.Get(engine::FontRegistry::kWenQuanYiMicroHei).Regular();
    ImFontConfig config;
    config.OversampleH = 1;  // drawn 1:1 on screen; wide Chinese ranges stay small
    config.OversampleV = 1;
    config.PixelSnapH = true;
    // The face's place within its file, as one font file may hold several faces.
    config.FontNo = latin.FaceIndex();
    ImFont* font = a.atlas.AddFontFromFileTTF(latin.Path().c_str(), size * a.scale, &config, ranges);
    if (!font) throw std::runtime_error("the debug box cannot read its font " + latin.Path());
    // Merging goes into the font added last, so this second add has to follow the first directly,
    // with no other font between them.
    config.MergeMode = true;
    config.FontNo = chinese.FaceIndex();
    if (!a.atlas.AddFontFromFileTTF(chinese.Path().c_str(), size * a.scale, &config, ranges)) {
        throw std::runtime_error("the debug box cannot read its font " + chinese.Path());
    }
}

// Clearing the atlas destroys its fonts, so every ImFont pointer taken earlier is stale afterwards
// and fonts is filled anew. That is why it must run between frames: Pass gets here before
// NewFrame, while ImGui holds no font of the coming frame.
void BuildAtlas(Atlas& a, float scale) {
    a.atlas.Clear();
    a.scale = scale;
    a.atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    if (a.ranges.empty()) {
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(a.atlas.GetGlyphRangesDefault());
        builder.AddRanges(a.atlas.GetGlyphRangesChineseSimplifiedCommon());
        for (const auto& text : ImGuiBackend::OwnTexts()) builder.AddText(text.c_str());
        builder.BuildRanges(&a.ranges);
        ImFontGlyphRangesBuilder small;
        small.AddRanges(a.atlas.GetGlyphRangesDefault());
        small.BuildRanges(&a.smallRanges);
    }
    AddFamily(a, 6, a.smallRanges.Data);  // "FPS" only
    AddFamily(a, 12, a.ranges.Data);
    AddFamily(a, 14, a.ranges.Data);
    if (!a.atlas.Build()) throw std::runtime_error("the debug box cannot build its glyph atlas");
    // A merged face adds no font of its own, so the three AddFamily calls leave three fonts in the
    // order 6, 12, 14. FontFor's indexes rely on that order.
    for (int i = 0; i < 3; ++i) a.fonts[i] = a.atlas.Fonts[i];
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    a.atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    auto texture = std::make_shared<engine::Texture>(width, height);
    texture->SetName("DebugBoxGlyphs");
    auto& out = texture->MutablePixels();
    // The atlas holds only coverage. White pixels with the coverage as alpha let the vertex colour
    // alone decide the colour of the text.
    for (int i = 0; i < width * height; ++i) out[static_cast<std::size_t>(i)] = {255, 255, 255, pixels[i]};
    a.texture = std::move(texture);
    a.atlas.TexID = a.texture.get();
    // The pixels are copied into the engine's texture by now, so ImGui's font files and bitmap can
    // go. The glyph metrics stay for measuring and drawing text.
    a.atlas.ClearInputData();
    a.atlas.ClearTexData();
}

// Rebuilds only for a new scale or when there is no texture yet. The atlas is shared, so a rebuild
// for one backend also replaces the fonts the others draw with.
Atlas& AtlasAt(float scale) {
    auto& a = Shared();
    if (a.scale != scale || !a.texture) BuildAtlas(a, scale);
    return a;
}

// Snaps a wanted size to one of the three fonts and does not scale it: 0 or less means the skin's
// 14, 8 gives the 6 font, 13 gives the 12 font and 20 still gives the 14 font. The pointers are
// null until the first build.
ImFont* FontFor(int size) {
    auto& a = Shared();
    if (size <= 0) size = static_cast<int>(kSkinFont);
    return size <= 8 ? a.fonts[0] : size <= 13 ? a.fonts[1] : a.fonts[2];
}

ImVec4 ToImGui(engine::Color c) { return {c.r, c.g, c.b, c.a}; }
ImVec2 ToImGui(engine::Vector2 v) { return {v.x, v.y}; }

// ImGui wants the alignment as a fraction of the free space, from 0 at the left or top to 1 at the
// right or bottom. An engine value of 1 becomes 0.5, the centre.
ImVec2 Align(const std::optional<engine::TextAnchor>& anchor, engine::TextAnchor otherwise) {
    const auto a = anchor.value_or(otherwise);
    return {static_cast<float>(engine::HorizontalAlignment(a)) * 0.5f,
            static_cast<float>(engine::VerticalAlignment(a)) * 0.5f};
}

// Brightens or darkens and keeps the alpha. Channels are clamped: 0.9 by 1.2 would be 1.08 and
// becomes 1.
engine::Color Shade(engine::Color c, float by) {
    return {std::clamp(c.r * by, 0.0f, 1.0f), std::clamp(c.g * by, 0.0f, 1.0f), std::clamp(c.b * by, 0.0f, 1.0f), c.a};
}

// The engine's key codes index ImGui's KeysDown array directly. KeyMap, ReadInput and KeyPressed
// must use this same number, and a code has to lie within that array.
int KeyIndex(KeyCode key) { return static_cast<int>(key); }

// ImGui reads the returned pointer after the call, so the text is kept in a static string. It
// holds until the next call.
const char* ClipboardText(void*) {
    static std::string text;
    text = engine::Clipboard::GetText();
    return text.c_str();
}

void SetClipboardText(void*, const char* text) { engine::Clipboard::SetText(text ? text : ""); }

// Pushes a control's font and text colour; pops them when it goes.
struct TextStyle {
    TextStyle(const GuiOptions& options, std::optional<engine::Color> otherwise = std::nullopt) {
        ImGui::PushFont(FontFor(options.fontSize));
        // The option's colour wins over the control's own default. With neither, nothing is pushed
        // and the text takes the current style's colour.
        if (auto colour = options.color ? options.color : otherwise) {
            ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(*colour));
            coloured = true;
        }
    }
    ~TextStyle() {
        if (coloured) ImGui::PopStyleColor();
        ImGui::PopFont();
    }
    // A copy would pop the font and colour a second time.
    TextStyle(const TextStyle&) = delete;
    TextStyle& operator=(const TextStyle&) = delete;
    bool coloured = false;
};

// Where the current window's (or scroll view's) content space starts, in
// ImGui's screen space: it moves with the scroll.
ImVec2 ContentOrigin() {
    // The start position is relative to the window and already has the scroll taken off. A window
    // at y 100 with 8 of padding, scrolled by 30, starts at -22, so the origin is 78 and a
    // rectangle at y 50 lands at 128.
    const ImVec2 window = ImGui::GetWindowPos();
    const ImVec2 start = ImGui::GetCursorStartPos();
    return {window.x + start.x, window.y + start.y};
}

void Append(std::vector<std::uint8_t>& out, const void* data, std::size_t bytes) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), p, p + bytes);
}

}  // namespace

// BuildAtlas adds these characters to the default and common Chinese ranges. A new caption of the
// box with a rarer character has to be listed here to get its glyph, and as the ranges are
// gathered only once, the list must be complete before the first pass.
const std::vector<std::string>& ImGuiBackend::OwnTexts() {
    // What the box itself says; a text of a page that a user typed or a log
    // holds may still show "?" for a rare character.
    static const std::vector<std::string> texts{
        "请等待...", "扫描面板出错了，请检查.", "返回", "关闭", "提示", "确定", "✔", "☑", "☐", "…",
        "【叮嘱】【调试】【信息】【警告】【错误】【断言】", "清除", "正则匹配", "锁定滚动", "监听中",
        "正则表达式无效：", "正则匹配超时", "系统日志", "开发环境", "当前页卡拦截事件", "设备信息", "屏幕信息",
        "内存信息", "项目信息", "美术品质", "操作系统：", "系统内存：", "处理器：", "处理器数量：", "显卡：",
        "显卡类型：", "显存：", "显卡标识：", "显卡供应商：", "显卡供应商标识码：", "设备模式：", "设备名称：",
        "设备类型：", "设备标识：", "解析度：", "分辨率：", "全屏", "总内存：", "已占用内存：", "空闲中内存：",
        "进程常驻内存：", "进程虚拟内存：", "卸载未使用的资源", "使用GC垃圾回收", "项目名称：", "项目ID：",
        "项目版本：", "测试数据：", "开发构建：", "Gamehost版本：", "公司名称：", "退出程序", "图形质量：",
        "[最低]", "[最高]", "降低一级图形质量", "提升一级图形质量", "公共库配置", "未找到已注册的公共库设置",
        "分组实验", "分组实验还未初始化成功...", "分组实验为空...", "实验名:", "实验Id:", "远程", "本地",
        "当前分组:", "【分组数：", "【来源:", "配置详情", "取消强制分组", "强制切换分组为:", "清除实验存档",
        "操作成功！", "警告！！！", "错误！！！", "继续", "取消"};
    return texts;
}

// Asks the 14 font, whose ranges the 12 font shares but the 6 font does not. It is false for
// everything until the first build. Characters above 0xFFFF are refused first, because a 16-bit
// ImWchar would cut U+1F600 down to 0xF600 and find the wrong glyph.
bool ImGuiBackend::HasGlyph(char32_t c) {
    auto& a = Shared();
    if (!a.fonts[2] || c > 0xFFFF) return false;
    return a.fonts[2]->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr;
}

ImGuiBackend::ImGuiBackend() {
    IMGUI_CHECKVERSION();
    auto* before = ImGui::GetCurrentContext();
    // A context that is handed an atlas does not own it, so destroying this context leaves the
    // shared atlas to the others.
    context_ = ImGui::CreateContext(&Shared().atlas);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing lands in the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // Lets one draw list pass 65,536 vertices although its indices are 16 bits wide. ImGui then
    // gives commands a VtxOffset, which BuildMesh has to add.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.BackendPlatformName = "quillmarsh";
    io.BackendRendererName = "quillmarsh-canvas";
    io.ConfigInputTextCursorBlink = false;  // a still box draws no new frames
    io.ConfigWindowsResizeFromEdges = false;
    io.GetClipboardTextFn = ClipboardText;
    io.SetClipboardTextFn = SetClipboardText;
    // -1 means unmapped, so the keys left out below never count as pressed for ImGui's own
    // shortcuts.
    for (int& key : io.KeyMap) key = -1;
    io.KeyMap[ImGuiKey_Tab] = KeyIndex(KeyCode::Tab);
    io.KeyMap[ImGuiKey_LeftArrow] = KeyIndex(KeyCode::LeftArrow);
    io.KeyMap[ImGuiKey_RightArrow] = KeyIndex(KeyCode::RightArrow);
    io.KeyMap[ImGuiKey_UpArrow] = KeyIndex(KeyCode::UpArrow);
    io.KeyMap[ImGuiKey_DownArrow] = KeyIndex(KeyCode::DownArrow);
    io.KeyMap[ImGuiKey_PageUp] = KeyIndex(KeyCode::PageUp);
    io.KeyMap[ImGuiKey_PageDown] = KeyIndex(KeyCode::PageDown);
    io.KeyMap[ImGuiKey_Home] = KeyIndex(KeyCode::Home);
    io.KeyMap[ImGuiKey_End] = KeyIndex(KeyCode::End);
    io.KeyMap[ImGuiKey_Delete] = KeyIndex(KeyCode::Delete);
    io.KeyMap[ImGuiKey_Backspace] = KeyIndex(KeyCode::Backspace);
    io.KeyMap[ImGuiKey_Enter] = KeyIndex(KeyCode::Return);
    io.KeyMap[ImGuiKey_Escape] = KeyIndex(KeyCode::Escape);
    io.KeyMap[ImGuiKey_A] = KeyIndex(KeyCode::A);
    io.KeyMap[ImGuiKey_C] = KeyIndex(KeyCode::C);
    io.KeyMap[ImGuiKey_V] = KeyIndex(KeyCode::V);
    io.KeyMap[ImGuiKey_X] = KeyIndex(KeyCode::X);
    io.KeyMap[ImGuiKey_Y] = KeyIndex(KeyCode::Y);
    io.KeyMap[ImGuiKey_Z] = KeyIndex(KeyCode::Z);
    ImGuiStyle& style = ImGui::GetStyle();
    // Leaves 460 of a 480 wide window for its content.
    style.WindowPadding = {10, 8};
    style.WindowRounding = 6;
    style.FrameRounding = 3;
    style.ItemSpacing = {4, 4};
    style.WindowTitleAlign = {0.5f, 0.5f};
    style.WindowBorderSize = 1;
    style.DisplayWindowPadding = {0, 0};
    ImGui::SetCurrentContext(before);
}

// Gives up the engine's text input if this backend still holds it, since no later pass would do
// so.
ImGuiBackend::~ImGuiBackend() {
    if (wantedText_) engine::Input::SetTextInputActive(false);
    ImGui::DestroyContext(context_);
}

// Runs one GUI frame with draw between NewFrame and Render. It returns true when the drawing
// changed and mesh_ was rebuilt; on false mesh_ still shows the right picture. The scale must be
// above zero, as sizes are divided by it.
bool ImGuiBackend::Pass(const GuiTransform& transform, double deltaTime, const std::function<void()>& draw) {
    ImGui::SetCurrentContext(context_);
    // Has to come before NewFrame, which picks up the default font and uses the atlas for the
    // whole frame.
    auto& atlas = AtlasAt(transform.scale);
    transform_ = transform;
    ImGuiIO& io = ImGui::GetIO();
    // ImGui works in units and not pixels: a screen 960 pixels wide at scale 2 is 480 units wide.
    io.DisplaySize = {static_cast<float>(engine::Screen::Width()) / transform.scale,
                      static_cast<float>(engine::Screen::Height()) / transform.scale};
    // ImGui asserts that time moves on between frames, so a delta of zero is raised to a tiny
    // step.
    io.DeltaTime = static_cast<float>(std::max(deltaTime, 1e-4));
    // Undoes the scale the glyphs were rasterised at. At scale 2 the 14 font has 28 pixel glyphs,
    // laid out at 14 units; BuildMesh doubles the positions again, so one texel meets one pixel.
    io.FontGlobalScale = 1.0f / atlas.scale;
    io.FontDefault = atlas.fonts[2];
    ReadInput();
    // pointerWasDown_ keeps the pass of a release counted as input too, since a click takes effect
    // on the release.
    const bool input = pointerDown_ || pointerWasDown_ || !engine::Input::KeyPresses().empty() ||
                       !engine::Input::InputString().empty();

    ImGui::NewFrame();
    // Only the gathering lists are emptied. windowRects_ and controls_ keep the last full pass, so
    // questions asked while draw runs still get an answer.
    scopes_.clear();
    layouts_.clear();
    passWindowRects_.clear();
    passControls_.clear();
    covers_.clear();
    auto* before = DebugGui::SetBackend(this);
    try {
        draw();
    } catch (...) {
        // ImGui needs each Begin matched before the frame ends, even after a throw. The mesh, the
        // published rectangles and the snapshot stay those of the last full pass.
        CloseScopes(0);
        DebugGui::SetBackend(before);
        ImGui::EndFrame();
        throw;
    }
    // Closes whatever draw left open, so that a page which forgot an End does not upset the frame.
    CloseScopes(0);
    DebugGui::SetBackend(before);
    ImGui::Render();
    windowRects_ = passWindowRects_;
    controls_ = passControls_;
    // Requests that no window took up in this pass are dropped, so they cannot pull a window
    // forward much later. A request must therefore come before its window's BeginWindow, in the
    // same pass or ahead of it.
    focus_.clear();
    front_.clear();

    // The engine is told only when the wish changes, not on every pass.
    if (io.WantTextInput != wantedText_) {
        wantedText_ = io.WantTextInput;
        engine::Input::SetTextInputActive(wantedText_);
    }
    const auto drawn = ImGui::GetDrawData();
    std::vector<std::uint8_t> now;
    now.reserve(lastDraw_.size());
    // The transform is part of the comparison, so a new scale or offset counts as a change even
    // when the draw lists are equal. A new scale is also what normally rebuilds the atlas, so its
    // texture need not be compared.
    Append(now, &transform_, sizeof transform_);
    for (int l = 0; drawn && l < drawn->CmdListsCount; ++l) {
        const ImDrawList* list = drawn->CmdLists[l];
        Append(now, list->VtxBuffer.Data, static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        Append(now, list->IdxBuffer.Data, static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        // Copied field by field, so that the command's pointers and padding do not make equal
        // drawings look different.
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            Append(now, &cmd.ClipRect, sizeof cmd.ClipRect);
            Append(now, &cmd.VtxOffset, sizeof cmd.VtxOffset);
            Append(now, &cmd.IdxOffset, sizeof cmd.IdxOffset);
            Append(now, &cmd.ElemCount, sizeof cmd.ElemCount);
        }
    }
    const bool changed = now != lastDraw_;
    if (changed) {
        lastDraw_.swap(now);
        BuildMesh();
    }
    // Settling: one more pass after a change or an input, until a pass
    // draws what the one before it drew.
    if (changed || input) engine::Player::Instance().RequestFrame();
    return changed;
}

// Runs after transform_ is set, which it needs for the pointer, and before NewFrame, which turns
// this state into clicks and key presses.
void ImGuiBackend::ReadInput() {
    ImGuiIO& io = ImGui::GetIO();
    using engine::Input;
    bool has = true, down = false;
    engine::Vector2 point;  // y up
    if (Input::TouchSupported()) {
        if (Input::TouchCount() > 0) {
            const auto touch = Input::GetTouch(0);
            point = touch.position;
            // A touch that ends still gives its position with the button up, so ImGui sees the
            // release over the control and not off the screen.
            down = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
        } else {
            has = false;
        }
    } else {
        point = Input::MousePosition();
        down = Input::GetMouseButton(0);
    }
    // The engine's y runs up and ImGui's down: on a screen 600 high, a point at y 590 is 10 from
    // the top.
    const engine::Vector2 screen{point.x, static_cast<float>(engine::Screen::Height()) - point.y};
    // The old state must be saved before it is overwritten. The next test needs it to find the
    // moment of the press, because who owns a press is decided once and holds until the release.
    // The filter is given the point with y up; without a filter every press is the box's.
    pointerWasDown_ = pointerDown_;
    // A press is the box's only when the box is what it lands on (a dialog
    // of the other box, or the game, may lie above or beside it).
    if (down && !pointerDown_) pressForBox_ = pressFilter_ ? pressFilter_(point) : true;
    pointerDown_ = down;
    pointer_ = screen;
    io.MouseDown[0] = down && pressForBox_;
    // With no finger on a touch screen the pointer is put at ImGui's mark for no mouse, so nothing
    // stays hovered after a tap.
    io.MousePos = has ? ImVec2{screen.x / transform_.scale, screen.y / transform_.scale} : ImVec2{-FLT_MAX, -FLT_MAX};

    // A key is down only in a pass that has its press among the current ones, so all are cleared
    // first. The modifiers are gathered from the presses themselves.
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
    io.KeyCtrl = io.KeyShift = false;
    for (const auto& key : Input::KeyPresses()) {
        io.KeysDown[KeyIndex(key.key)] = true;
        io.KeyCtrl = io.KeyCtrl || key.ctrl;
        io.KeyShift = io.KeyShift || key.shift;
    }
    if (!Input::InputString().empty()) io.AddInputCharactersUTF8(Input::InputString().c_str());
}

// Turns the draw lists into mesh parts in pixels, still with y down, in the order they were drawn.
// Each part has one clip rectangle and is either plain or textured with the atlas. Without draw
// data the mesh is left empty.
void ImGuiBackend::BuildMesh() {
    mesh_.Clear();
    const auto drawn = ImGui::GetDrawData();
    if (!drawn) return;
    const float s = transform_.scale;
    const auto& atlas = Shared();
    const ImVec2 white = atlas.atlas.TexUvWhitePixel;
    // Maps a vertex of the draw list to its place in the current part, with -1 for not yet copied.
    // Vertices shared by triangles are thus copied once per part.
    std::vector<int> remap;
    // ImGui packs red in the lowest byte and alpha in the highest: 0xFF0000FF is opaque red.
    auto colour = [](ImU32 c) {
        return engine::Color{static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
                             static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>((c >> 24) & 0xFF) / 255.0f};
    };
    for (int l = 0; l < drawn->CmdListsCount; ++l) {
        const ImDrawList* list = drawn->CmdLists[l];
        // An opaque window's background is a rounded shape, which the
        // rasteriser cannot tell hides the game: a plain fill under it, that
        // the background paints over exactly, tells it so.
        const auto cover = std::find_if(covers_.begin(), covers_.end(), [&](const Cover& c) { return c.drawList == list; });
        if (cover != covers_.end() && !list->CmdBuffer.empty()) {
            const ImVec4& c = list->CmdBuffer[0].ClipRect;
            auto& part = mesh_.BeginPart(nullptr);
            part.clip = engine::Rect::MinMax(c.x * s, c.y * s, c.z * s, c.w * s);
            const engine::Rect& r = cover->rect;
            part.vertices = {{{r.xMin() * s, r.yMin() * s, 0}, {0, 0}, colour(cover->colour)},
                             {{r.xMax() * s, r.yMin() * s, 0}, {1, 0}, colour(cover->colour)},
                             {{r.xMax() * s, r.yMax() * s, 0}, {1, 1}, colour(cover->colour)},
                             {{r.xMin() * s, r.yMax() * s, 0}, {0, 1}, colour(cover->colour)}};
            part.indices = {0, 1, 2, 0, 2, 3};
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0) continue;
            const ImDrawIdx* idx = list->IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* verts = list->VtxBuffer.Data + cmd.VtxOffset;
            const auto clip =
                engine::Rect::MinMax(cmd.ClipRect.x * s, cmd.ClipRect.y * s, cmd.ClipRect.z * s, cmd.ClipRect.w * s);
            // True when all three corners of the triangle sit exactly on the white texel.
            // Comparing floats for equality works because ImGui copies that one coordinate into
            // the vertices unchanged.
            auto plain = [&](unsigned first) {
                for (unsigned k = 0; k < 3; ++k) {
                    const ImVec2 uv = verts[idx[first + k]].uv;
                    if (uv.x != white.x || uv.y != white.y) return false;
                }
                return true;
            };
            // Shapes sample only the atlas's white texel: they go untextured,
            // so the rasteriser fills them plainly. Runs keep the drawing order.
            for (unsigned run = 0; run + 2 < cmd.ElemCount;) {
                const bool shapes = plain(run);
                // Extends the run while the triangles are of the same sort. With 12 indices, two
                // shape triangles and then two glyph triangles, the runs are 0 to 6 and 6 to 12,
                // giving two parts.
                unsigned end = run + 3;
                while (end + 2 < cmd.ElemCount && plain(end) == shapes) end += 3;
                auto& part = mesh_.BeginPart(shapes ? nullptr : atlas.texture);
                part.alphaTexture = !shapes;
                part.clip = clip;
                part.indices.reserve(end - run);
                for (unsigned i = run; i < end; ++i) {
                    const ImDrawIdx v = idx[i];
                    if (remap.size() <= v) remap.resize(static_cast<std::size_t>(v) + 1, -1);
                    if (remap[v] < 0) {
                        remap[v] = static_cast<int>(part.vertices.size());
                        const ImDrawVert& d = verts[v];
                        part.vertices.push_back({{d.pos.x * s, d.pos.y * s, 0}, {d.uv.x, d.uv.y}, colour(d.col)});
                    }
                    part.indices.push_back(static_cast<std::uint32_t>(remap[v]));
                }
                // Resets only the entries this run used, which is cheaper than clearing the table
                // for each part. Without it the next part would point at vertices of this one.
                for (unsigned i = run; i < end; ++i) remap[idx[i]] = -1;
                run = end;
            }
        }
    }
}

// Takes a point in pixels with y down, like the stored rectangles. A press that began in the box
// stays the box's until it is released, even when dragged outside its windows.
bool ImGuiBackend::WantsPointer(engine::Vector2 screenPoint) const {
    if (pointerDown_ && pressForBox_) return true;
    return std::any_of(windowRects_.begin(), windowRects_.end(),
                       [&](const engine::Rect& r) { return r.Contains(screenPoint); });
}

// Gives the centre, in pixels, of the first control of that name in drawing order in the last full
// pass. It is empty when no such control was showing.
std::optional<engine::Vector2> ImGuiBackend::ControlCenter(const std::string& name) const {
    for (const auto& [shown, rect] : controls_) {
        if (shown == name) return rect.center();
    }
    return std::nullopt;
}

// The two counts say how many style pushes PopScope has to undo. The caller must push a layout
// right after, since PopScope removes one from each stack.
void ImGuiBackend::PushScope(int kind, int colours, int vars) { scopes_.push_back({kind, colours, vars}); }

void ImGuiBackend::PopScope() {
    const Scope scope = scopes_.back();
    scopes_.pop_back();
    switch (scope.kind) {
        case kWindow: {
            // Read before End, after which another window is the current one.
            const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
            const float s = transform_.scale;
            passWindowRects_.push_back({pos.x * s, pos.y * s, size.x * s, size.y * s});
            ImGui::End();
            break;
        }
        case kChild: ImGui::EndChild(); break;
        case kGroup: ImGui::EndGroup(); break;
        case kFramedGroup: {
            ImGui::EndGroup();
            // EndGroup makes the whole group the last item, so its bounds are known only now. The
            // border is drawn 2 units outside them.
            const ImVec2 lo = ImGui::GetItemRectMin(), hi = ImGui::GetItemRectMax();
            ImGui::GetWindowDrawList()->AddRect({lo.x - 2, lo.y - 2}, {hi.x + 2, hi.y + 2},
                                                ImGui::GetColorU32(ImGuiCol_Border), 3);
            break;
        }
        default: break;
    }
    // These styles were pushed before the matching Begin, so they may come off only after its End.
    if (scope.colours) ImGui::PopStyleColor(scope.colours);
    if (scope.vars) ImGui::PopStyleVar(scope.vars);
    if (!layouts_.empty()) layouts_.pop_back();
}

std::size_t ImGuiBackend::OpenScopes() const { return scopes_.size(); }

// Closes from the innermost scope outwards until depth are left: with five open and a depth of 2,
// three are closed. A caller can note OpenScopes beforehand and later return to that level.
void ImGuiBackend::CloseScopes(std::size_t depth) {
    while (scopes_.size() > depth) PopScope();
}

// Must be called before each item that flows with the layout. ImGui moves to a new line after an
// item, so from the second item on a row has to pull the cursor back up. Controls placed by a
// rectangle do not call it.
void ImGuiBackend::Next() {
    if (layouts_.empty()) return;
    auto& layout = layouts_.back();
    if (layout.horizontal && layout.items > 0) ImGui::SameLine();
    ++layout.items;
}

namespace {

// The width left for an item: the window's, within a fixed-width column.
float AvailWidth(const std::vector<ImGuiBackend::Layout>& layouts) {
    float width = ImGui::GetContentRegionAvail().x;
    // Looks outwards for the nearest column with a fixed width. A column 200 wide that starts at x
    // 100 has 150 left when the cursor is at 150. The search ends at a scroll view, since columns
    // around the view do not bound its content.
    for (auto it = layouts.rbegin(); it != layouts.rend(); ++it) {
        if (it->width > 0) {
            width = std::min(width, it->width - (ImGui::GetCursorScreenPos().x - it->startX));
            break;
        }
        if (it->scroll) break;
    }
    return std::max(1.0f, width);
}

}  // namespace

// Has to follow its item directly, as it reads the last item's rectangle. Only the part inside the
// window's clip is kept, and an item scrolled wholly out of view is not recorded, so ControlCenter
// always gives a point that shows.
void ImGuiBackend::Remember(const std::string& text) {
    ImRect item(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
    item.ClipWith(ImGui::GetCurrentWindow()->ClipRect);
    if (item.GetWidth() <= 0 || item.GetHeight() <= 0) return;
    const float s = transform_.scale;
    passControls_.emplace_back(ControlName(text),
                               engine::Rect{item.Min.x * s, item.Min.y * s, item.GetWidth() * s, item.GetHeight() * s});
}

// Opens a window and returns its rectangle in the host's units, without the transform's offset. A
// height of 0 or less lets the height follow the content while the width stays fixed. The host
// should pass the returned rectangle back on the next pass, as that is how a drag is kept.
engine::Rect ImGuiBackend::BeginWindow(const GuiWindow& window) {
    const float s = transform_.scale;
    const ImVec2 offset{transform_.offset.x / s, transform_.offset.y / s};
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize |
                             ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                             ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;
    if (window.title.empty() || !window.framed) flags |= ImGuiWindowFlags_NoTitleBar;
    if (!window.framed) flags |= ImGuiWindowFlags_NoBackground;
    if (!window.draggable) flags |= ImGuiWindowFlags_NoMove;
    if (window.rect.height <= 0) flags |= ImGuiWindowFlags_AlwaysAutoResize;

    // Compares with what was returned last time. If a drag moved the window from (30, 40) to (50,
    // 60), (50, 60) is returned; when the host passes it back nothing is forced. Any other
    // position counts as a move by the host and overrides ImGui's.
    auto state = windows_.find(window.id);
    // The host moved it: else ImGui keeps where a drag left it.
    if (state == windows_.end() || state->second.returned.min() != window.rect.min()) {
        ImGui::SetNextWindowPos({window.rect.x + offset.x, window.rect.y + offset.y}, ImGuiCond_Always);
    }
    if (window.rect.height > 0) {
        ImGui::SetNextWindowSize({window.rect.width, window.rect.height}, ImGuiCond_Always);
    } else {
        // An equal minimum and maximum pin the width, while the height is free to fit the content.
        ImGui::SetNextWindowSizeConstraints({window.rect.width, 0}, {window.rect.width, FLT_MAX});
    }
    // Focus must be asked for before Begin. The move to the front further down needs the window to
    // exist, so it waits until after.
    if (auto it = std::find(focus_.begin(), focus_.end(), window.id); it != focus_.end()) {
        ImGui::SetNextWindowFocus();
        focus_.erase(it);
    }
    int colours = 0, vars = 0;
    if (window.customBackground) {
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ToImGui(kGlass));
        ImGui::PushStyleColor(ImGuiCol_TitleBg, ToImGui(Shade(kGlass, 1.4f)));
        ImGui::PushStyleColor(ImGuiCol_TitleBgActive, ToImGui(Shade(kGlass, 1.8f)));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{1, 1, 1, 1});
        colours = 4;
    }
    if (!window.framed) {
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2{0, 0});
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        vars = 2;
    }
    // ImGui takes a window's identity only from what follows the three hashes, so a changed title
    // keeps the window's position and focus.
    const std::string name = window.title + "###w" + std::to_string(window.id);
    const bool shown = ImGui::Begin(name.c_str(), nullptr, flags);
    if (shown && !(flags & ImGuiWindowFlags_NoBackground) && !ImGui::IsWindowCollapsed()) {
        // Its background's rectangle, less the rounded corners and the soft edge.
        const ImGuiWindow* w = ImGui::GetCurrentWindow();
        const ImU32 colour = ImGui::GetColorU32(ImGuiCol_WindowBg);
        // With a rounding of 6 the inset is 7, so a 480 wide window gets a cover 466 wide. The
        // cover is recorded only if the background is fully opaque and something is left after the
        // insets.
        const float inset = w->WindowRounding + 1, top = w->TitleBarHeight() + inset;
        if ((colour >> IM_COL32_A_SHIFT & 0xFF) == 0xFF && w->Size.x > 2 * inset && w->Size.y > top + inset) {
            covers_.push_back({w->DrawList, {w->Pos.x + inset, w->Pos.y + top, w->Size.x - 2 * inset, w->Size.y - top - inset}, colour});
        }
    }
    if (auto it = std::find(front_.begin(), front_.end(), window.id); it != front_.end()) {
        ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
        front_.erase(it);
    }
    // Pushed even if Begin returned false, because ImGui wants an End for every Begin.
    PushScope(kWindow, colours, vars);
    layouts_.push_back({false, 0, -1, ImGui::GetCursorScreenPos().x, false});
    // The counters that tell equal controls apart start again in each window, so a control's
    // identity does not depend on the windows drawn before it.
    seen_.clear();
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    const engine::Rect rect{pos.x - offset.x, pos.y - offset.y, size.x, window.rect.height > 0 ? size.y : size.y};
    windows_[window.id].returned = rect;
    return rect;
}

// Acts only when the window is the innermost open scope, so an unmatched call does nothing. What
// is still open at the end of the pass is closed by CloseScopes.
void ImGuiBackend::EndWindow() {
    if (!scopes_.empty() && scopes_.back().kind == kWindow) PopScope();
}

// Only queued here; BeginWindow carries it out when it meets the id.
void ImGuiBackend::FocusWindow(int id) {
    focus_.push_back(id);
    front_.push_back(id);
}

void ImGuiBackend::BringWindowToFront(int id) { front_.push_back(id); }

void ImGuiBackend::Label(const std::string& text, const GuiOptions& options) {
    const std::string shown = ShownText(text);
    TextStyle style(options);
    Next();
    const bool sized = options.width > 0 || options.height > 0 || options.alignment || options.background ||
                       options.expandWidth;
    // A wrapped label uses only the width; its height, alignment and background are ignored. The
    // wrap position is measured from the window's left edge, hence the cursor's x is added.
    if (options.wrap) {
        const float width = options.width > 0 ? options.width : AvailWidth(layouts_);
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
        ImGui::TextUnformatted(shown.c_str(), shown.c_str() + shown.size());
        ImGui::PopTextWrapPos();
        return;
    }
    if (!sized) {
        ImGui::TextUnformatted(shown.c_str(), shown.c_str() + shown.size());
        return;
    }
    const ImVec2 textSize = ImGui::CalcTextSize(shown.c_str(), shown.c_str() + shown.size());
    const ImVec2 size{options.width > 0 ? options.width : options.expandWidth ? AvailWidth(layouts_) : textSize.x,
                      options.height > 0 ? options.height : textSize.y};
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Reserves the place in the layout; background and text are then painted over it at the
    // position saved before.
    ImGui::Dummy(size);
    const ImRect box(at, {at.x + size.x, at.y + size.y});
    if (options.background) ImGui::GetWindowDrawList()->AddRectFilled(box.Min, box.Max, ImGui::GetColorU32(ToImGui(*options.background)));
    ImGui::RenderTextClipped(box.Min, box.Max, shown.c_str(), shown.c_str() + shown.size(), &textSize,
                             Align(options.alignment, engine::TextAnchor::UpperLeft), options.clip ? &box : nullptr);
}

// Places the text in content coordinates, such as those GetRect returns, without moving the
// layout. Text out of view is skipped before it is measured, which keeps long lists cheap.
void ImGuiBackend::Label(const engine::Rect& rect, const std::string& text, const GuiOptions& options) {
    const std::string shown = ShownText(text);
    TextStyle style(options);
    const ImVec2 origin = ContentOrigin();
    const ImRect box({origin.x + rect.x, origin.y + rect.y}, {origin.x + rect.xMax(), origin.y + rect.yMax()});
    if (!ImGui::IsRectVisible(box.Min, box.Max)) return;
    if (options.background) ImGui::GetWindowDrawList()->AddRectFilled(box.Min, box.Max, ImGui::GetColorU32(ToImGui(*options.background)));
    // Given no clip rectangle, ImGui clips to the box itself. This one has no right or lower
    // bound, so unclipped text may run past the box.
    const ImRect wide(box.Min, {FLT_MAX, FLT_MAX});
    ImGui::RenderTextClipped(box.Min, box.Max, shown.c_str(), shown.c_str() + shown.size(), nullptr,
                             Align(options.alignment, engine::TextAnchor::MiddleLeft), options.clip ? &box : &wide);
}

void ImGuiBackend::Box(const std::string& text, const GuiOptions& options) {
    const std::string shown = ShownText(text);
    TextStyle style(options);
    Next();
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const ImVec2 textSize = ImGui::CalcTextSize(shown.c_str(), shown.c_str() + shown.size());
    // For each axis a fixed size wins, then expanding, then the text with its padding. Expanding
    // downwards never makes the box lower than its text needs.
    const ImVec2 size{options.width > 0      ? options.width
                      : options.expandWidth ? AvailWidth(layouts_)
                                            : textSize.x + 2 * pad.x,
                      options.height > 0      ? options.height
                      : options.expandHeight ? std::max(textSize.y + 2 * pad.y, ImGui::GetContentRegionAvail().y)
                                             : textSize.y + 2 * pad.y};
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    const ImRect box(at, {at.x + size.x, at.y + size.y});
    auto* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(box.Min, box.Max, ImGui::GetColorU32(ImGuiCol_FrameBg), 3);
    draw->AddRect(box.Min, box.Max, ImGui::GetColorU32(ImGuiCol_Border), 3);
    ImGui::RenderTextClipped(box.Min, box.Max, shown.c_str(), shown.c_str() + shown.size(), &textSize,
                             Align(options.alignment, engine::TextAnchor::MiddleCenter), &box);
}

// The one place that draws a pressable button, for Button, Toggle and SelectionGrid. A background
// from the options wins over the look of a button that is on, which otherwise borrows the style's
// pressed colour.
bool ImGuiBackend::PressButton(const std::string& text, engine::Vector2 size, const GuiOptions& options, bool on) {
    TextStyle style(options);
    int colours = 0;
    auto face = [&](engine::Color c) {
        ImGui::PushStyleColor(ImGuiCol_Button, ToImGui(c));
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ToImGui(Shade(c, 1.2f)));
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, ToImGui(Shade(c, 0.8f)));
        colours += 3;
    };
    if (options.background) {
        face(*options.background);
    } else if (on) {
        const ImVec4 active = ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive);
        face({active.x, active.y, active.z, active.w});
    }
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, Align(options.alignment, engine::TextAnchor::MiddleCenter));
    // ImGui tells buttons apart by their text. The first of a text in a window keeps its plain
    // identity and the second gets 1 pushed on top, so two buttons with the same caption do not
    // react together.
    const int seen = seen_[text]++;
    if (seen > 0) ImGui::PushID(seen);
    const bool pressed = ImGui::Button(text.c_str(), ToImGui(size));
    if (seen > 0) ImGui::PopID();
    Remember(text);
    ImGui::PopStyleVar();
    if (colours) ImGui::PopStyleColor(colours);
    return pressed;
}

namespace {

// Pushes the font itself, since it runs before PressButton sets the style and the text must be
// measured in the right size. The minimum also raises a fixed width: 40 with a minimum of 60 gives
// 60. A height of 0 lets ImGui fit the button to its text.
engine::Vector2 ButtonSize(const std::string& text, const GuiOptions& options, float avail) {
    ImGui::PushFont(FontFor(options.fontSize));
    const std::string shown = ShownText(text);
    const ImVec2 textSize = ImGui::CalcTextSize(shown.c_str(), shown.c_str() + shown.size());
    ImGui::PopFont();
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    float width = options.width > 0 ? options.width : options.expandWidth ? avail : textSize.x + 2 * pad.x;
    if (options.minWidth > 0) width = std::max(width, options.minWidth);
    return {width, options.height > 0 ? options.height : 0.0f};
}

}  // namespace

bool ImGuiBackend::Button(const std::string& text, const GuiOptions& options) {
    // Must come first: it may move the cursor back up into the row, and the width left is measured
    // from the cursor.
    Next();
    return PressButton(text, ButtonSize(text, options, AvailWidth(layouts_)), options, false);
}

bool ImGuiBackend::Button(const engine::Rect& rect, const std::string& text, const GuiOptions& options) {
    const ImVec2 origin = ContentOrigin();
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    ImGui::SetCursorScreenPos({origin.x + rect.x, origin.y + rect.y});
    const bool pressed = PressButton(text, {rect.width, rect.height}, options, false);
    // Puts the cursor back, so that the button takes no place in the column.
    ImGui::SetCursorScreenPos(cursor);
    return pressed;
}

// Shows a true value as a button that is on and returns the new value. Nothing is kept here, so
// the caller has to store it and pass it in again.
bool ImGuiBackend::Toggle(bool value, const std::string& text, const GuiOptions& options) {
    Next();
    return PressButton(text, ButtonSize(text, options, AvailWidth(layouts_)), options, value) ? !value : value;
}

int ImGuiBackend::SelectionGrid(int selected, const std::vector<std::string>& texts, int columns,
                                const GuiOptions& options) {
    // An empty grid returns before Next and so takes no place in the layout.
    if (texts.empty()) return selected;
    columns = std::max(1, columns);
    Next();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float cell = -1;
    // Shares the width out after the gaps: 460 with 4 columns and a spacing of 4 gives (460 - 12)
    // / 4 = 112 a cell. If it is not above zero, each button is sized by its text.
    if (options.expandWidth) cell = (AvailWidth(layouts_) - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    // The group makes the whole grid a single item for the layout around it.
    ImGui::BeginGroup();
    int chosen = selected;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i % static_cast<std::size_t>(columns) != 0) ImGui::SameLine();
        GuiOptions look = options;
        look.expandWidth = false;
        if (cell > 0) look.width = cell;
        ImGui::PushID(static_cast<int>(i));
        if (PressButton(texts[i], ButtonSize(texts[i], look, cell), look, static_cast<int>(i) == selected)) {
            chosen = static_cast<int>(i);
        }
        ImGui::PopID();
    }
    ImGui::EndGroup();
    return chosen;
}

// Edits a copy and returns it, changed or not, so the caller has to keep the result and pass it in
// next time. Fields are told apart by their order in the window: one that appears ahead of others
// shifts their identities.
std::string ImGuiBackend::TextField(const std::string& text, const GuiOptions& options) {
    TextStyle style(options, engine::Color{1, 1, 1, 1});
    Next();
    const float width = options.width > 0 ? options.width : options.expandWidth ? AvailWidth(layouts_) : 160.0f;
    std::string value = text;
    const int seen = seen_["##field"]++;
    ImGui::PushID(seen);
    ImGui::SetNextItemWidth(width);
    ImGui::InputText("##field", &value);
    ImGui::PopID();
    return value;
}

// The gap is an item of its own, so the normal spacing is added on both sides: a space of 10 in a
// row puts 4 + 10 + 4 = 18 between its neighbours.
void ImGuiBackend::Space(float pixels) {
    const bool row = !layouts_.empty() && layouts_.back().horizontal;
    Next();
    ImGui::Dummy(row ? ImVec2{pixels, 1} : ImVec2{1, pixels});
}

void ImGuiBackend::FlexibleSpace() {
    // Without a second layout pass only a column can tell what is left: all
    // but one row of buttons.
    if (!layouts_.empty() && layouts_.back().horizontal) return;
    const float left = ImGui::GetContentRegionAvail().y - ImGui::GetFrameHeightWithSpacing();
    if (left > 0) {
        Next();
        ImGui::Dummy({1, left});
    }
}

void ImGuiBackend::BeginHorizontal(const GuiOptions& options) {
    // Runs on the outer layout, before the row's own is pushed, so the whole row counts as one
    // item there.
    Next();
    ImGui::BeginGroup();
    PushScope(kGroup);
    layouts_.push_back({true, 0, options.width, ImGui::GetCursorScreenPos().x, false});
}

void ImGuiBackend::EndHorizontal() {
    if (!scopes_.empty() && scopes_.back().kind == kGroup) PopScope();
}

void ImGuiBackend::BeginVertical(const GuiOptions& options) {
    Next();
    ImGui::BeginGroup();
    PushScope(options.style == "box" ? kFramedGroup : kGroup);
    layouts_.push_back({false, 0, options.width, ImGui::GetCursorScreenPos().x, false});
}

void ImGuiBackend::EndVertical() {
    // Both kinds are accepted because the style chose between them. A plain column and a row are
    // the same kind, so pairing each End with its own Begin is up to the page.
    if (!scopes_.empty() && (scopes_.back().kind == kGroup || scopes_.back().kind == kFramedGroup)) PopScope();
}

// Takes the position the host holds and returns the one to pass next time. Without a height the
// view fills what is left of the window.
engine::Vector2 ImGuiBackend::BeginScrollView(engine::Vector2 position, const GuiOptions& options) {
    Next();
    const float width = options.width > 0 ? options.width : AvailWidth(layouts_);
    const ImVec2 size{width, options.height > 0 ? options.height : 0.0f};
    const bool framed = options.style == "box";
    ImGuiWindowFlags flags = 0;
    if (options.style == "horizontal") flags |= ImGuiWindowFlags_HorizontalScrollbar;
    if (options.hideScrollbars) flags |= ImGuiWindowFlags_NoScrollbar;
    if (!framed) flags |= ImGuiWindowFlags_NoBackground;
    const int seen = seen_["##scroll"]++;
    const std::string id = "##scroll" + std::to_string(seen);
    ImGui::BeginChild(id.c_str(), size, framed, flags);
    PushScope(kChild);
    layouts_.push_back({false, 0, -1, ImGui::GetCursorScreenPos().x, true});
    const unsigned key = ImGui::GetCurrentWindow()->ID;
    auto last = scrolls_.find(key);
    // A position other than the one last returned is a wish to jump. After returning (0, 40),
    // getting (0, 40) back leaves the wheel and the scrollbar in charge, while (0, 0) scrolls to
    // the top.
    if (last == scrolls_.end() || last->second != position) {
        ImGui::SetScrollX(std::max(0.0f, position.x));
        ImGui::SetScrollY(std::max(0.0f, position.y));
    }
    engine::Vector2 now{ImGui::GetScrollX(), ImGui::GetScrollY()};
    // Asked for a place ImGui reaches only at its next Begin: keep asking.
    if (last == scrolls_.end() || last->second != position) now = position;
    scrolls_[key] = now;
    return now;
}

void ImGuiBackend::EndScrollView() {
    if (!scopes_.empty() && scopes_.back().kind == kChild) PopScope();
}

// Reserves space and returns it in content coordinates, which the rectangle versions of Label and
// Button and PressedIn take. A width of 0 or less, or the expand option, uses all the width left.
engine::Rect ImGuiBackend::GetRect(float width, float height, const GuiOptions& options) {
    Next();
    const float w = width > 0 && !options.expandWidth ? width : AvailWidth(layouts_);
    const ImVec2 origin = ContentOrigin();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy({w, std::max(1.0f, height)});
    return {at.x - origin.x, at.y - origin.y, w, height};
}

// The part of the content now in view, or nothing outside a scroll view, so that a long page can
// draw only the rows that show. A view without a frame, 200 high and scrolled by 300, gives y from
// 300 to 500.
std::optional<engine::Rect> ImGuiBackend::VisibleRect() {
    if (layouts_.empty() || !layouts_.back().scroll) {
        bool inView = std::any_of(layouts_.begin(), layouts_.end(), [](const Layout& l) { return l.scroll; });
        if (!inView) return std::nullopt;
    }
    const ImRect inner = ImGui::GetCurrentWindow()->InnerRect;
    const ImVec2 origin = ContentOrigin();
    return engine::Rect{inner.Min.x - origin.x, inner.Min.y - origin.y, inner.GetWidth(), inner.GetHeight()};
}

// True only in the pass in which the button goes down. The hover test rejects presses on a window
// lying above, and ImGui clips the rectangle, so a part scrolled out of view does not react.
bool ImGuiBackend::PressedIn(const engine::Rect& rect) {
    if (!ImGui::IsMouseClicked(0) || !ImGui::IsWindowHovered()) return false;
    const ImVec2 origin = ContentOrigin();
    return ImGui::IsMouseHoveringRect({origin.x + rect.x, origin.y + rect.y}, {origin.x + rect.xMax(), origin.y + rect.yMax()});
}

// Ignored while a text field has the keyboard, so that typing does not set off shortcuts. Repeats
// of a held key are not reported.
bool ImGuiBackend::KeyPressed(engine::KeyCode key) {
    const ImGuiIO& io = ImGui::GetIO();
    return !io.WantTextInput && ImGui::IsKeyPressed(KeyIndex(key), false);
}

}  // namespace Pryglass::Box

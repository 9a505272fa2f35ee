#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "debugbox/DebugGui.h"
#include "engine/core/Math.h"
#include "engine/ui/UIMesh.h"

struct ImGuiContext;

namespace Pryglass::Box {

// Where the box's 480 x 960 design space lands on the screen: a screen
// pixel (y down) is offset + scale x design point.
struct GuiTransform {
    float scale = 1;
    engine::Vector2 offset;
    constexpr bool operator==(const GuiTransform&) const = default;
};

// The immediate-mode back end of the box over Dear ImGui. Each pass reads
// the pointer and keys from the engine's Input, lets `draw` lay out the
// box's windows, and turns ImGui's draw lists into one mesh in screen
// pixels: a part per draw command, with its clip. Text comes from one glyph
// atlas of the engine's fonts, rasterised at the transform's scale so it is
// crisp on screen. The only code that includes ImGui. Main thread only.
class ImGuiBackend : public IDebugGui {
public:
    ImGuiBackend();
    ~ImGuiBackend() override;
    ImGuiBackend(const ImGuiBackend&) = delete;
    ImGuiBackend& operator=(const ImGuiBackend&) = delete;

    // One pass; true when its mesh differs from the last one. While ImGui
    // has not settled (a window appearing, an input just taken) it asks the
    // player for another frame.
    bool Pass(const GuiTransform& transform, double deltaTime, const std::function<void()>& draw);
    // The last pass's mesh, in screen pixels (y down).
    const engine::UIMesh& Mesh() const { return mesh_; }
    const GuiTransform& Transform() const { return transform_; }

    // Whether a screen point (y down) lies over a window of the last pass,
    // or a press that began on the box is held.
    bool WantsPointer(engine::Vector2 screenPoint) const;
    // The centre (screen pixels, y down) of the pressable control a script
    // names so in the last pass: a button's text or what follows its "##",
    // a grid cell's text.
    std::optional<engine::Vector2> ControlCenter(const std::string& name) const;
    // Whether the atlas draws `c` (else it shows "?").
    static bool HasGlyph(char32_t c);
    // The box's own texts, whose characters the atlas always holds.
    static const std::vector<std::string>& OwnTexts();

    engine::Rect BeginWindow(const GuiWindow& window) override;
    void EndWindow() override;
    void FocusWindow(int id) override;
    void BringWindowToFront(int id) override;
    void Label(const std::string& text, const GuiOptions& options) override;
    void Label(const engine::Rect& rect, const std::string& text, const GuiOptions& options) override;
    void Box(const std::string& text, const GuiOptions& options) override;
    bool Button(const std::string& text, const GuiOptions& options) override;
    bool Button(const engine::Rect& rect, const std::string& text, const GuiOptions& options) override;
    bool Toggle(bool value, const std::string& text, const GuiOptions& options) override;
    int SelectionGrid(int selected, const std::vector<std::string>& texts, int columns,
                      const GuiOptions& options) override;
    std::string TextField(const std::string& text, const GuiOptions& options) override;
    void Space(float pixels) override;
    void FlexibleSpace() override;
    void BeginHorizontal(const GuiOptions& options) override;
    void EndHorizontal() override;
    void BeginVertical(const GuiOptions& options) override;
    void EndVertical() override;
    engine::Vector2 BeginScrollView(engine::Vector2 position, const GuiOptions& options) override;
    void EndScrollView() override;
    engine::Rect GetRect(float width, float height, const GuiOptions& options) override;
    std::optional<engine::Rect> VisibleRect() override;
    bool PressedIn(const engine::Rect& rect) override;
    bool KeyPressed(engine::KeyCode key) override;

    std::size_t OpenScopes() const override;
    void CloseScopes(std::size_t depth) override;

    // Whether a press at a screen point (y up) is the box's: the host asks
    // what lies on top there. None: every press is.
    using PressFilter = std::function<bool(engine::Vector2 screenPoint)>;
    void SetPressFilter(PressFilter filter) { pressFilter_ = std::move(filter); }

    // What a pass has open.
    struct Scope {
        int kind = 0;
        int colours = 0;  // style colours pushed with it
        int vars = 0;     // style variables pushed with it
    };
    // A row or column of the flow.
    struct Layout {
        bool horizontal = false;
        int items = 0;
        float width = -1;  // a fixed width it keeps its items within; none
        float startX = 0;  // its left edge
        bool scroll = false;
    };
    struct WindowState {
        engine::Rect returned;  // what the last pass gave back: the host moved it when it differs
    };
    // Inside an opaque window's background: what lies under it never shows.
    struct Cover {
        const void* drawList = nullptr;  // the window's
        engine::Rect rect;               // design units
        std::uint32_t colour = 0;        // its background's
    };

private:
    void ReadInput();
    void BuildMesh();
    // Before an item in the flow: on the same line inside a row.
    void Next();
    bool PressButton(const std::string& text, engine::Vector2 size, const GuiOptions& options, bool on);
    void Remember(const std::string& text);
    void PushScope(int kind, int colours = 0, int vars = 0);
    void PopScope();

    ImGuiContext* context_ = nullptr;
    GuiTransform transform_;
    engine::UIMesh mesh_;
    std::vector<std::uint8_t> lastDraw_;  // the last pass's draw data, to tell a change
    std::vector<Scope> scopes_;
    std::vector<Layout> layouts_;
    std::map<int, WindowState> windows_;
    std::map<unsigned, engine::Vector2> scrolls_;  // what each scroll view returned last
    std::vector<engine::Rect> windowRects_, passWindowRects_;  // screen pixels
    std::vector<Cover> covers_;                                // this pass's
    std::vector<std::pair<std::string, engine::Rect>> controls_, passControls_;
    std::vector<int> focus_, front_;
    std::map<std::string, int> seen_;  // per window: how often a text was drawn
    bool pressForBox_ = false;         // the held press began on the box
    bool pointerDown_ = false;
    bool pointerWasDown_ = false;
    engine::Vector2 pointer_;
    bool wantedText_ = false;
    PressFilter pressFilter_;
};

}  // namespace Pryglass::Box

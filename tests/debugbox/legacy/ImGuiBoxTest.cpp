/*
 * Runs the immediate-mode box on its real ImGui back end, from scripted taps down to the draw
 * commands and pixels. The fixture tests go through the host, which needs a few frames to draw a
 * window before its controls can be tapped. Other tests own a back end and repeat passes until
 * Pass returns false, meaning that nothing changed any more. Host, page registry and scripted
 * input are shared state, reset around each test.
 */
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "debugbox/DebugBox.h"
#include "debugbox/DebugBoxToolKit.h"
#include "debugbox/DebugGui.h"
#include "debugbox/DebugInjectorAttribute.h"
#include "debugbox/legacy/AlertWindow.h"
#include "debugbox/legacy/ImGuiBackend.h"
#include "debugbox/legacy/ObsoleteDebugBox.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/UIRenderer.h"
#include "support/PlayerFixture.h"
#include "support/ScreenshotCheck.h"

using namespace Pryglass;
using Box::ObsoleteDebugBox;

namespace {

// Opens a column and a row, then throws halfway through them.
class ThrowingPage : public Box::IDebugPanel {
public:
    std::string Title() const override { return "throwing"; }
    int Priority() const override { return 0; }
    int Height() const override { return 100; }
    bool InterceptTouchEvent() const override { return false; }
    void OnInitialized() override {}
    void OnEnable() override {}
    void OnDraw() override {
        Box::DebugGui::BeginVertical("box");
        Box::DebugGui::BeginHorizontal();
        Box::DebugGui::Label("half");
        // Leaves the box and the row open on purpose: no End call follows, so whoever calls OnDraw
        // has to close them before the pass ends.
        throw std::runtime_error("page broke");
    }
    void OnDisable() override {}
    void OnDestroy() override {}
};

class ImGuiBoxTest : public qmtest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Annotation::DebugInjectorAttribute::Reset();
        DebugBoxToolKit::Reset();
        DebugBox::SetAvailability(nullptr);
        engine::Input::SetTouchSupported(true);
    }
    void TearDown() override {
        DebugBoxToolKit::Reset();
        Annotation::DebugInjectorAttribute::Reset();
        engine::ScriptedInput::Reset();
        PlayerTest::TearDown();
    }
    // A script's tap on the control named so (screen points are y up).
    bool TapControl(const std::string& name) {
        auto* backend = ObsoleteDebugBox::Instance()->Backend();
        // There is no centre to find when the host has no back end yet or the control was not
        // drawn, and the tap then reports false instead of hitting some other place.
        const auto centre = backend ? backend->ControlCenter(name) : std::nullopt;
        if (!centre) return false;
        // Control centres count down from the top, so y is flipped: on a screen 2000 high, a
        // centre at 300 is tapped at 1700.
        engine::ScriptedInput::Tap({centre->x, static_cast<float>(engine::Screen::Height()) - centre->y});
        // The tap is played over frames, so these are run before the caller looks at its effect.
        Frames(4);
        return true;
    }
};

TEST_F(ImGuiBoxTest, TheBoxReachesTheFrameAsClippedGlyphCommands) {
    DebugBox::RunLegacy();
    // Lets the background work finish first, so the frames after it draw a settled window.
    engine::SettleBackgroundWork();
    Frames(3);
    engine::DrawList list;
    engine::UIRenderer::Instance().Build(list);
    int glyphs = 0;
    for (const auto& cmd : list.Commands()) {
        // Glyph commands are told from the rest of the frame by the name of their atlas texture.
        if (cmd.texture && cmd.texture->Name() == "DebugBoxGlyphs") {
            ++glyphs;
            EXPECT_TRUE(cmd.alphaTexture) << "the atlas is coverage";
            EXPECT_TRUE(cmd.clip);
            EXPECT_FALSE(cmd.vertices.empty());
        }
    }
    EXPECT_GT(glyphs, 0);
    // The glyphs cover Chinese text, the marks used in toggle captions and plain Latin.
    for (char32_t c : {U'确', U'返', U'☑', U'✔', U'…', U'A'}) EXPECT_TRUE(Box::ImGuiBackend::HasGlyph(c)) << static_cast<unsigned>(c);
}

TEST_F(ImGuiBoxTest, ATapOnTheAlertsButtonPressesIt) {
    ObsoleteDebugBox::Alert("hello", MessageType::Info);
    Frames(3);
    auto* host = ObsoleteDebugBox::Instance();
    ASSERT_NE(host->FindWindow<Box::AlertWindow>(), nullptr);
    ASSERT_TRUE(TapControl("确定"));
    Frames(2);
    EXPECT_EQ(host->FindWindow<Box::AlertWindow>(), nullptr);
}

TEST_F(ImGuiBoxTest, AnIdlePassDrawsWhatTheOneBeforeDrew) {
    Box::ImGuiBackend backend;
    const Box::GuiTransform transform = ObsoleteDebugBox::ComputeTransform(engine::Screen::Size());
    auto draw = [] {
        // The window is built anew in each pass with the same starting rect, so nothing fed back
        // from outside can make one pass differ from the next.
        Box::GuiWindow window;
        window.id = 1;
        window.rect = {0, 100, 200, 0};
        window.title = "提示";
        Box::DebugGui::BeginWindow(window);
        Box::DebugGui::Label("still");
        Box::DebugGui::Button("确定");
        Box::DebugGui::EndWindow();
    };
    // Counts the passes that changed something. The limit of 10 ends the loop if the drawing never
    // settles, and the check below then fails.
    int passes = 0;
    while (backend.Pass(transform, 1.0 / 60, draw) && passes < 10) ++passes;
    EXPECT_LT(passes, 10) << "the pass settles";
    const auto parts = backend.Mesh().Parts().size();
    EXPECT_GT(parts, 0u);
    // An idle pass reports no change and keeps the mesh it had: the part count must stay the same,
    // not fall to 0.
    EXPECT_FALSE(backend.Pass(transform, 1.0 / 60, draw));
    EXPECT_EQ(backend.Mesh().Parts().size(), parts);
}

TEST_F(ImGuiBoxTest, AThrowingPageLeavesTheNextPassWhole) {
    qmtest::LogCapture log;
    ASSERT_TRUE(DebugBox::OpenPanel<ThrowingPage>());
    Frames(5);  // an unbalanced pass would stop at ImGui's own checks
    // The page throws in each frame it is drawn, yet five frames leave one error, so the log is
    // not flooded.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "logged once while it keeps throwing";
    EXPECT_TRUE(log.Contains("page broke"));
    // The window's own close button comes after the page's content, so finding it shows that the
    // pass went on past the exception.
    ASSERT_TRUE(TapControl("关闭")) << "the window around it is still drawn";
    EXPECT_EQ(ObsoleteDebugBox::Instance()->FindSingleWindowByPanel<ThrowingPage>(), nullptr);
}

// The mesh's parts as draw commands (the mesh is in screen pixels).
engine::DrawList CommandsOf(const engine::UIMesh& mesh) {
    engine::DrawList list;
    for (const auto& part : mesh.Parts()) {
        engine::DrawCommand c;
        c.texture = part.texture;
        c.alphaTexture = part.alphaTexture;
        // The vertices keep their order, so the part's indices can be copied without change.
        for (const auto& v : part.vertices) c.vertices.push_back({{v.position.x, v.position.y}, v.uv, v.color});
        c.indices = part.indices;
        if (part.clip) {
            // A part without a clip rect leaves the command's clip fields at their defaults.
            c.clip = true;
            c.clipRect = *part.clip;
        }
        list.Add(std::move(c));
    }
    return list;
}

// Settles a pass of one window, feeding back where it is, as the host does.
engine::Rect Settle(Box::ImGuiBackend& backend, Box::GuiWindow& window, const std::function<void()>& content = [] {}) {
    const Box::GuiTransform transform = ObsoleteDebugBox::ComputeTransform(engine::Screen::Size());
    auto draw = [&] {
        // BeginWindow returns where the window ended up. Storing it in the caller's window makes
        // it the input of the next pass, and the return value below is the settled rect.
        window.rect = Box::DebugGui::BeginWindow(window);
        content();
        Box::DebugGui::EndWindow();
    };
    // The work is done in the loop condition: passes run until one reports no change, and at most
    // 10 are run.
    for (int i = 0; i < 10 && backend.Pass(transform, 1.0 / 60, draw); ++i) {
    }
    return window.rect;
}

TEST_F(ImGuiBoxTest, AnOpaqueWindowTellsTheRasteriserItHidesTheGameAndDrawsTheSame) {
    Box::ImGuiBackend backend;
    Box::GuiWindow window;
    window.id = 1;
    window.rect = {10, 100, 300, 260};
    window.title = "控制台";
    window.customBackground = true;
    Settle(backend, window, [] {
        Box::DebugGui::Label("line 1");
        Box::DebugGui::Button("确定");
    });
    const engine::DrawList box = CommandsOf(backend.Mesh());
    ASSERT_FALSE(box.Commands().empty());
    // Commands are drawn in order, so the fill has to be the first one to lie under the rest of
    // the window.
    const engine::DrawCommand& cover = box.Commands().front();
    ASSERT_EQ(cover.texture, nullptr) << "a plain fill first, under the window's background";
    const auto transform = ObsoleteDebugBox::ComputeTransform(engine::Screen::Size());
    const float s = transform.scale;
    // Turns the box's own units into screen pixels: the offset plus the coordinate times the
    // scale.
    auto px = [&](float x, float y) { return engine::Vector2{transform.offset.x + x * s, transform.offset.y + y * s}; };
    // The window spans 10 to 310 across and 100 to 360 down. This area, 40 to 280 by 150 to 330,
    // stays well inside it, so the window's edges don't enter into the question.
    const engine::PixelRect inside{static_cast<int>(px(40, 150).x), static_cast<int>(px(40, 150).y), static_cast<int>(px(280, 330).x),
                                   static_cast<int>(px(280, 330).y)};
    EXPECT_TRUE(engine::Rasterizer::Covers(cover, inside, engine::Screen::Width(), engine::Screen::Height()));

    // Over a game picture, the frame is the same with the fill as without it.
    auto game = std::make_shared<engine::Texture>(4, 4);
    // Gives each of the 16 texels its own colour, so a wrongly hidden or shifted part of the
    // picture shows up. The highest value is 60 * 3 = 180, which fits a byte.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) game->SetPixel(x, y, {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 120, 255});
    // The image reaches to 330 by 380, past the window's corner at 310 by 360, so the window's
    // edge and a strip of uncovered game are compared too.
    const int w = static_cast<int>(px(330, 380).x), h = static_cast<int>(px(330, 380).y);
    const engine::Vector2 corners[4] = {{0, 0}, {static_cast<float>(w), 0}, {static_cast<float>(w), static_cast<float>(h)}, {0, static_cast<float>(h)}};
    engine::DrawList with, without;
    with.AddQuad(corners, {0, 0}, {1, 1}, engine::Color::White(), game);
    without.AddQuad(corners, {0, 0}, {1, 1}, engine::Color::White(), game);
    for (std::size_t i = 0; i < box.Commands().size(); ++i) {
        with.Add(box.Commands()[i]);
        // Leaves out the first command, the plain fill, and keeps the rest in the same order.
        if (i > 0) without.Add(box.Commands()[i]);
    }
    engine::Texture a(w, h), b(w, h);
    // The first image is drawn as a whole list, where the rasteriser can see that the fill hides
    // what lies below. The second is drawn one command at a time, so no command can be skipped on
    // account of a later one.
    engine::Rasterizer::Draw(with, a);
    for (const auto& c : without.Commands()) engine::Rasterizer::Draw(c, b);
    EXPECT_TRUE(qmtest::SameImage(a, b, 0, "opaque-window"));
}

}  // namespace

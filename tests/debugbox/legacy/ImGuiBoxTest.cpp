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
#include "engine/render/Texture.h"
#include "engine/scene/Screen.h"
#include "engine/tasks/BackgroundWork.h"
#include "engine/ui/UIRenderer.h"
#include "support/PlayerFixture.h"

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
        const auto centre = backend ? backend->ControlCenter(name) : std::nullopt;
        if (!centre) return false;
        engine::ScriptedInput::Tap({centre->x, static_cast<float>(engine::Screen::Height()) - centre->y});
        Frames(4);
        return true;
    }
};

TEST_F(ImGuiBoxTest, TheBoxReachesTheFrameAsClippedGlyphCommands) {
    DebugBox::RunLegacy();
    engine::SettleBackgroundWork();
    Frames(3);
    engine::DrawList list;
    engine::UIRenderer::Instance().Build(list);
    int glyphs = 0;
    for (const auto& cmd : list.Commands()) {
        if (cmd.texture && cmd.texture->Name() == "DebugBoxGlyphs") {
            ++glyphs;
            EXPECT_TRUE(cmd.alphaTexture) << "the atlas is coverage";
            EXPECT_TRUE(cmd.clip);
            EXPECT_FALSE(cmd.vertices.empty());
        }
    }
    EXPECT_GT(glyphs, 0);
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
        Box::GuiWindow window;
        window.id = 1;
        window.rect = {0, 100, 200, 0};
        window.title = "提示";
        Box::DebugGui::BeginWindow(window);
        Box::DebugGui::Label("still");
        Box::DebugGui::Button("确定");
        Box::DebugGui::EndWindow();
    };
    int passes = 0;
    while (backend.Pass(transform, 1.0 / 60, draw) && passes < 10) ++passes;
    EXPECT_LT(passes, 10) << "the pass settles";
    const auto parts = backend.Mesh().Parts().size();
    EXPECT_GT(parts, 0u);
    EXPECT_FALSE(backend.Pass(transform, 1.0 / 60, draw));
    EXPECT_EQ(backend.Mesh().Parts().size(), parts);
}

TEST_F(ImGuiBoxTest, AThrowingPageLeavesTheNextPassWhole) {
    qmtest::LogCapture log;
    ASSERT_TRUE(DebugBox::OpenPanel<ThrowingPage>());
    Frames(5);  // an unbalanced pass would stop at ImGui's own checks
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << "logged once while it keeps throwing";
    EXPECT_TRUE(log.Contains("page broke"));
    ASSERT_TRUE(TapControl("关闭")) << "the window around it is still drawn";
    EXPECT_EQ(ObsoleteDebugBox::Instance()->FindSingleWindowByPanel<ThrowingPage>(), nullptr);
}

}  // namespace

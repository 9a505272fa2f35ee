/*
 * Checks that a presenter drives its back end once per player frame, pumping events before it
 * hands over the canvases' draw list. A fake back end counts pumps and commands, while a headless
 * renderer supplies real pixels for the screenshot checks. A presenter becomes the current one on
 * construction and holds on to its back end, so each test builds the back end first and lets both
 * live to the end of the test.
 */
#include "engine/core/File.h"
#include "engine/input/Input.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenPresenter.h"
#include "support/PlayerFixture.h"

using namespace engine;

namespace {

// Reports one press at (10, 20) on its first pump.
class FakeBackend final : public RenderBackend {
public:
    int Width() const override { return 64; }
    int Height() const override { return 32; }
    void Present(const DrawList& list) override { commands = static_cast<int>(list.Commands().size()); }
    TexturePtr FrameTexture() const override { return nullptr; }
    void PumpEvents() override {
        // The post-increment lets the first pump alone report a press, so later frames bring no
        // second one.
        if (pumps++ == 0) OnPointer.Invoke({10, 20, true, PointerSample::Kind::Down});
    }
    int pumps = 0;
    // Starts at -1, so that "never presented" differs from "presented an empty list", which gives
    // 0.
    int commands = -1;
};

class ScreenPresenterTest : public qmtest::PlayerTest {};

}  // namespace

TEST_F(ScreenPresenterTest, EachFramePumpsEventsAndPresentsTheCanvases) {
    FakeBackend backend;
    ScreenPresenter presenter(backend);
    EXPECT_EQ(ScreenPresenter::Current(), &presenter);
    EXPECT_EQ(Screen::Width(), 64);
    EXPECT_EQ(Screen::Height(), 32);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject::CreateUI("Box", canvas->GetTransform())->AddComponent<Graphic>();

    Step();
    EXPECT_EQ(backend.pumps, 1);
    EXPECT_EQ(backend.commands, 1);
    EXPECT_EQ(presenter.FramesPresented(), 1);
    // The press read at the start of the frame is the mouse's this frame.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::MousePosition().x, 10);
    // Pointer samples count y down from the top, the mouse position up from the bottom: 20 on a
    // screen 32 high becomes 12.
    EXPECT_FLOAT_EQ(Input::MousePosition().y, 32 - 20);

    // A back end without pixels cannot take screenshots.
    EXPECT_THROW(presenter.SaveScreenshot("unused.png"), std::logic_error);
    // The first presenter is still alive here, and a second beside it is refused.
    EXPECT_THROW(ScreenPresenter second(backend), std::logic_error);
}

TEST_F(ScreenPresenterTest, AScreenshotAskedForInAFrameShowsThatFrame) {
    HeadlessRenderer headless(8, 8);
    ScreenPresenter presenter(headless);
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* box = GameObject::CreateUI("Box", canvas->GetTransform());
    // Far larger than the 8 x 8 picture, so pixel (4, 4) surely lies in the box.
    box->GetRectTransform()->SetSizeDelta({100, 100});
    auto* g = box->AddComponent<Graphic>();
    g->SetColor({1, 0, 0, 1});

    qmtest::TempDir dir;
    auto inFrame = dir.Path() / "in-frame.png";
    EventHandle h = P().OnUpdate.Add([&] {
        g->SetColor({0, 1, 0, 1});  // drawn later this frame
        // Asked for before this frame is drawn, so the picture has to wait for the drawing; red in
        // the file would mean it was taken too early.
        presenter.RequestScreenshot(inFrame);
    });
    Step();
    // The handler captures locals by reference, so it must go before they do.
    P().OnUpdate.Remove(h);
    ASSERT_TRUE(std::filesystem::exists(inFrame));
    EXPECT_EQ(ImageCodec::Decode(File::ReadAllBytes(inFrame))->GetPixel(4, 4), (Color32{0, 255, 0, 255}));

    // Between frames: the last frame, at once; a failure is logged.
    auto between = dir.Path() / "between.png";
    presenter.RequestScreenshot(between);
    EXPECT_TRUE(std::filesystem::exists(between));
    qmtest::LogCapture log;
    presenter.RequestScreenshot(dir.Path() / "no-such-folder" / "x.png");
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

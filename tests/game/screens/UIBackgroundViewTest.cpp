/*
 * Tests the background window: how its picture arrives, how it is blurred, how one place replaces
 * another, and what happens when a picture is absent. A picture is loaded over several frames and
 * then gets a small copy, from which a blur is rendered in two passes on successive frames. The
 * tests therefore step until a stage is reached and look at textures, colours and the errors
 * logged so far. Texture generations and material revisions tell a new rendering or setting from
 * an old one, even where the visible values are equal.
 */
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <webp/encode.h>

#include "engine/core/AppInfo.h"
#include "engine/core/Debug.h"
#include "engine/core/File.h"
#include "engine/render/BlurShader.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/ScreenPresenter.h"
#include "game/data/records/GuideSaveData.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UILevelMainView.h"
#include "game/ui/pictures/SkinnedImage.h"
#include "game/LevelFixture.h"

namespace {

using engine::Color;

// The background window as start-up opens it, over the shipped places.
class UIBackgroundViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Added after the base set-up, so errors logged by that are not counted. Warnings and
        // plain messages are left out too.
        logHandle_ = engine::Debug::AddListener([this](engine::LogType type, const std::string& message) {
            if (type == engine::LogType::Error || type == engine::LogType::Exception) errors_.push_back(message);
        });
    }
    void TearDown() override {
        // The listener holds a pointer to this fixture, so it must be removed before the fixture
        // goes.
        engine::Debug::RemoveListener(logHandle_);
        LevelFixture::TearDown();
    }

    // Opens the window and runs until its first picture and blur copy exist.
    std::shared_ptr<UIBackground> OpenReady() {
        auto window = manager_->OpenWindow<UIBackground>();
        // Visibility alone is not enough: the window can be visible before its picture and blur
        // copy exist.
        for (int i = 0; i < 120 && !(window->IsVisible() && window->BlurDownSampledTexture()); ++i) Step();
        // A fatal ASSERT needs a function that returns void, so these checks let the test go on
        // after a failure.
        EXPECT_TRUE(window->IsVisible());
        EXPECT_NE(window->BlurDownSampledTexture(), nullptr);
        return window;
    }
    // Usable only after the view has loaded, as the view is dereferenced unchecked.
    static engine::RawImage& BgImg(UIBackground& w) { return *w.View()->BgImg; }
    static std::string BgName(int id) { return DataCenter::Instance().GetBgPath(id); }
    static float Radius(const engine::Material& m) { return m.GetFloat(engine::BlurShader::kRadiusProperty); }

    std::vector<std::string> errors_;
    engine::EventHandle logHandle_ = 0;
};

}  // namespace

TEST_F(UIBackgroundViewTest, TheFirstPictureFadesInFromBlack) {
    auto window = manager_->OpenWindow<UIBackground>();
    for (int i = 0; i < 120 && !window->BackgroundTexture(); ++i) Step();
    ASSERT_NE(window->BackgroundTexture(), nullptr);
    EXPECT_EQ(window->BackgroundTexture()->Name(), BgName(DataCenter::Instance().CurrentBgSetId));
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BackgroundTexture());
    // The picture is already set but tinted black, so the fade works on the colour and not on the
    // alpha.
    EXPECT_EQ(BgImg(*window).GetColor(), Color::Black());
    // The fade lasts about 0.2 seconds. The bounds for the halfway colour are wide, so the test
    // does not depend on the exact curve.
    Step(0.1);
    const Color half = BgImg(*window).GetColor();
    EXPECT_GT(half.r, 0.05f);
    EXPECT_LT(half.r, 0.95f);
    Step(0.1);
    Step();
    EXPECT_EQ(BgImg(*window).GetColor(), Color::White());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UIBackgroundViewTest, TheStrengthIsClampedAndSetOnlyWhenItChanges) {
    auto window = OpenReady();
    struct Case {
        float asked;
        float used;
    };
    // The range is 0.1 to 20: 0.05 is raised, 25 is lowered and 1.6 passes unchanged. The last
    // case also leaves 1.6 in force for the repeat below.
    for (const Case c : {Case{0.05f, 0.1f}, Case{25.0f, 20.0f}, Case{1.6f, 1.6f}}) {
        window->OpenBlur(true, c.asked);
        Step();
        EXPECT_FLOAT_EQ(window->CurrentBlurValue(), c.used) << c.asked;
        EXPECT_FLOAT_EQ(Radius(*window->BlurMaterial2()), c.used) << c.asked;
    }
    // The same strength again: no new set, but a new rendering.
    const auto revision = window->BlurMaterial2()->Revision();
    // The revision shows whether the material was written to, the generation whether the texture
    // was rendered again.
    const auto generation = window->BlurTexture()->Generation();
    window->OpenBlur(true, 1.6f);
    Step();
    EXPECT_EQ(window->BlurMaterial2()->Revision(), revision);
    EXPECT_NE(window->BlurTexture()->Generation(), generation);
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BlurTexture());

    // Off ignores the strength and shows the full picture at once.
    window->OpenBlur(false, 25.0f);
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BackgroundTexture());
    // The 25 passed with the switch-off is not stored, not even as the clamped 20.
    EXPECT_FLOAT_EQ(window->CurrentBlurValue(), 1.6f);
    // Two more frames prove that no pass left over from the last request puts the blurred texture
    // back.
    Frames(2);
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BackgroundTexture());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UIBackgroundViewTest, ThePassesRunOnTwoFramesAndBlurTheSameEveryTime) {
    auto window = OpenReady();
    const auto tmp = window->BlurTmpTexture()->Generation();
    const auto blur = window->BlurTexture()->Generation();
    window->OpenBlur(true, 3.0f);
    // The first pass runs inside OpenBlur and fills the temporary target. The blurred target and
    // the shown picture change one frame later, so a half-finished blur is not displayed.
    EXPECT_NE(window->BlurTmpTexture()->Generation(), tmp);
    EXPECT_EQ(window->BlurTexture()->Generation(), blur);
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BackgroundTexture());
    Step();
    EXPECT_NE(window->BlurTexture()->Generation(), blur);
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BlurTexture());
    // This is a copy of the pixels, which the next rendering into the same target cannot alter.
    const std::vector<engine::Color32> first = window->BlurTexture()->Pixels();
    EXPECT_NE(first, window->BlurDownSampledTexture()->Pixels());

    window->OpenBlur(false, 0);
    window->OpenBlur(true, 3.0f);
    Step();
    // Equal pixels show that each blur starts from the small copy. Blurring the last result again
    // would make the picture softer every time.
    EXPECT_EQ(window->BlurTexture()->Pixels(), first);

    // Off between the two passes wins over the pass still to come.
    window->OpenBlur(true, 5.0f);
    // The first pass for 5.0 has already run here and its second is due on the next frame.
    window->OpenBlur(false, 5.0f);
    Frames(2);
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BackgroundTexture());
}

TEST_F(UIBackgroundViewTest, ABlurBeforeTheFirstPictureLogsOneErrorAndChangesNothing) {
    auto window = manager_->OpenWindow<UIBackground>();
    for (int i = 0; i < 120 && !window->IsVisible(); ++i) Step();
    ASSERT_TRUE(window->IsVisible());
    // The test only has a point while the picture is still on its way, so this is asserted before
    // the blur is asked for.
    ASSERT_EQ(window->BlurTexture(), nullptr);
    const auto texture = BgImg(*window).GetTexture();
    errors_.clear();
    window->OpenBlur(true, 1.6f);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(BgImg(*window).GetTexture(), texture);
    // The picture still arrives, plain, and nothing more is logged.
    for (int i = 0; i < 10 && !window->BlurTexture(); ++i) Step();
    // The early request is dropped and not kept for later: when the targets exist, the picture is
    // still shown without blur.
    Step();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(BgImg(*window).GetTexture(), window->BackgroundTexture());
    // A window whose view has not loaded yet fails the same way.
    manager_->CloseWindow<UIBackground>();
    // No step is run between opening and blurring, so the view has had no frame in which to load.
    auto fresh = manager_->OpenWindow<UIBackground>();
    errors_.clear();
    fresh->OpenBlur(true, 1.6f);
    Step();
    EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(UIBackgroundViewTest, TargetsAreAQuarterOfThePictureRoundedDown) {
    auto window = OpenReady();
    auto* rt = window->BlurTexture().get();
    EXPECT_EQ(rt->DepthBits(), 0);
    EXPECT_EQ(rt->Format(), engine::RenderTextureFormat::ARGB32);

    // A picture of odd size, shipped beside the app in a folder of its own.
    qmtest::TempDir assets;
    const auto dir = std::filesystem::path(assets.Str()) / "StreamingAssets" / "Background";
    std::filesystem::create_directories(dir);
    // Neither side divides by four: 1081 / 4 is 270.25 and 2341 / 4 is 585.25, so the targets must
    // be 270 by 585.
    engine::Texture picture(1081, 2341, {40, 90, 160, 255});
    std::uint8_t* out = nullptr;
    // The stride is given in bytes, four for each pixel of a row. The encoder returns 0 on
    // failure, and otherwise allocates the buffer, which must be released with WebPFree once its
    // bytes are written.
    const std::size_t size = WebPEncodeRGBA(reinterpret_cast<const std::uint8_t*>(picture.Pixels().data()), 1081, 2341,
                                            1081 * 4, 10, &out);
    ASSERT_GT(size, 0u);
    engine::File::WriteAllBytes(dir / (BgName(1) + ".webp"), std::vector<std::uint8_t>(out, out + size));
    WebPFree(out);
    const std::string saved = engine::AppInfo::AssetsPath();
    engine::AppInfo::SetAssetsPath(assets.Str());
    auto change = window->ChangeBackground(1);
    for (int i = 0; i < 10 && !change.IsCompleted(); ++i) Step();
    // Restored before the assertion, which would leave the test at once on failure and keep the
    // path pointing at the temporary folder.
    engine::AppInfo::SetAssetsPath(saved);
    ASSERT_TRUE(change.IsCompleted());
    for (const auto& target : {window->BlurTexture(), window->BlurTmpTexture(), window->BlurDownSampledTexture()}) {
        EXPECT_EQ(target->Width(), 270);
        EXPECT_EQ(target->Height(), 585);
    }
}

TEST_F(UIBackgroundViewTest, AChangeOfPlaceKeepsTheOldPictureInFrontUntilItIsCarriedAway) {
    auto window = OpenReady();
    // Lets the opening fade finish, so that it does not overwrite the colour set by hand below.
    Frames(20);
    auto* view = window->View();
    const int from = DataCenter::Instance().CurrentBgSetId;
    // Compares the pictures' names and not the ids, so the change really brings another picture:
    // if place 1's picture is showing, place 2 is taken, otherwise place 1.
    const int to = BgName(from) == BgName(1) ? 2 : 1;
    engine::TexturePtr old = window->BackgroundTexture();
    // The weak pointers show later whether the window has let go of the old picture and its
    // targets without keeping them alive themselves.
    std::weak_ptr<engine::Texture> oldPicture = old;
    std::vector<std::weak_ptr<engine::RenderTexture>> oldTargets{window->BlurTexture(), window->BlurTmpTexture(),
                                                                 window->BlurDownSampledTexture()};
    // Skinned pictures anywhere under the UI, one of them hidden.
    std::vector<SkinnedImage*> skinned;
    for (bool active : {true, false}) {
        auto* go = engine::GameObject::CreateUI(active ? "SkinShown" : "SkinHidden");
        go->GetTransform()->SetParent(manager_->UIRoot(), false);
        auto* image = go->AddComponent<SkinnedImage>();
        image->Part = UISkinPart::Board;
        go->SetActive(active);
        skinned.push_back(image);
    }
    Frames(10);
    // Clears the sprites, so finding one later proves that the change of place set it, on the
    // hidden image as well.
    for (auto* image : skinned) image->SetSprite(nullptr);

    // The front image must cover the swap behind it, so it has to start opaque white and not take
    // over this half-transparent colour.
    view->BgImg->SetColor({1, 1, 1, 0.5f});
    auto change = view->ChangeBackground(to);
    EXPECT_EQ(view->BgImg1->GetTexture(), old);
    EXPECT_EQ(view->BgImg1->GetColor(), Color::White());
    // The old picture is still in both images at this point. Only the one behind is exchanged in
    // the frames after it, while the front one stays opaque.
    Step(0.09);
    EXPECT_EQ(view->BgImg->GetTexture(), old);
    for (int i = 0; i < 10 && view->BgImg->GetTexture() == old; ++i) Step();
    ASSERT_NE(view->BgImg->GetTexture(), old);
    EXPECT_EQ(view->BgImg->GetTexture()->Name(), BgName(to));
    EXPECT_EQ(view->BgImg1->GetTexture(), old);
    EXPECT_FLOAT_EQ(view->BgImg1->GetColor().a, 1.0f);
    Frames(3);
    EXPECT_TRUE(view->ChageAni->GetCurrentAnimatorStateInfo(0).IsName("UIBackgroundNew"));
    for (auto* image : skinned) EXPECT_NE(image->GetSprite(), nullptr) << image->GetGameObject()->Name();

    Step(3.0);
    // The change is timed from both sides: after about three seconds it is still running and the
    // new picture is not yet opaque, and a second later it is done.
    EXPECT_FALSE(change.IsCompleted());
    EXPECT_LT(view->BgImg->GetColor().a, 1.0f);
    Step(1.0);
    Step();
    EXPECT_TRUE(change.IsCompleted());
    EXPECT_EQ(view->BgImg->GetColor(), Color::White());
    EXPECT_EQ(view->BgImg->GetTexture(), window->BackgroundTexture());
    EXPECT_LT(view->BgImg1->GetColor().a, 0.01f);

    // One set of pictures alive: the old place's went with the change.
    EXPECT_EQ(window->BlurTexture()->Width(), window->BackgroundTexture()->Width() / 4);
    // These were held by weak pointers alone, so they expire as soon as the window drops them.
    for (auto& target : oldTargets) EXPECT_TRUE(target.expired());
    // The test's own reference has to go first, or the old picture could not expire.
    old.reset();
    EXPECT_TRUE(oldPicture.expired());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UIBackgroundViewTest, TheLevelScreenShowsThePlaceBehindTheBoard) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    auto window = OpenReady();
    // A player past level 1's tutorial: no guide shade over the place.
    for (int i = 0; i < 3; ++i) DataCenter::Instance().GuideSaveData().SetCompletedStep(1);
    Enter(DataCenter::Instance().GetNewestClassicLevelID());
    // Gives the level screen time to finish opening before the shot is taken.
    Frames(60);
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    const auto file = dir / "level_background.png";
    presenter.SaveScreenshot(file);
    auto shot = engine::ImageCodec::DecodeFile(file);
    ASSERT_NE(shot, nullptr);
    // Where the board leaves the screen open, the place's picture (or its
    // blurred copy) shows: close to the picture's own colour there, never
    // the clear colour.
    const auto& shown = BgImg(*window).GetTexture();
    ASSERT_NE(shown, nullptr);
    // The picture's rectangle is as wide as the screen and centred on it.
    const int x = 540, y = 2100;
    // The picture is scaled to the screen's width and its extra height is cut equally at both
    // ends. A 1080 by 2340 picture stays 2340 high and loses 102.5 at each end, so y 2100 is
    // sampled at 2202.5 / 2340, about 0.94.
    const float pictureHeight = 1080.0f * shown->Height() / shown->Width();
    const Color expected = shown->Sample(0.5f, (y + (pictureHeight - 2135) / 2) / pictureHeight);
    const Color actual = shot->GetPixel(x, y);
    // The tolerance leaves room for the difference between a sharp and a blurred picture at this
    // one point.
    EXPECT_NEAR(actual.r, expected.r, 0.1f);
    EXPECT_NEAR(actual.g, expected.g, 0.1f);
    EXPECT_NEAR(actual.b, expected.b, 0.1f);
}

TEST_F(UIBackgroundViewTest, BluringTweensTheRadiusInWholeTenthsWithinItsRange) {
    auto window = OpenReady();
    auto* view = window->View();
    std::vector<float> seen;
    // Both ends lie outside the range on purpose: -5 must not bring the radius below 0.1, and 300
    // must end at 20.
    auto tween = view->Bluring(-5, 300, 0.5f);
    for (int i = 0; i < 60 && !tween.IsCompleted(); ++i) {
        Step();
        seen.push_back(Radius(*view->BlurMat));
    }
    ASSERT_TRUE(tween.IsCompleted());
    EXPECT_FLOAT_EQ(Radius(*view->BlurMat), 20.0f);
    // Guards the loop below, which would pass without checking anything if the tween had ended at
    // once.
    EXPECT_GT(seen.size(), 10u);
    for (float r : seen) {
        EXPECT_GE(r, 0.1f);
        // Ten times the radius must be a whole number: 1.3 passes, 1.25 would not.
        EXPECT_FLOAT_EQ(r * 10.0f, std::round(r * 10.0f)) << r;
    }
    // The window blurs with its own copy, untouched by the tween.
    EXPECT_FLOAT_EQ(Radius(*window->BlurMaterial()), 1.0f);
}

TEST_F(UIBackgroundViewTest, AMissingPictureLeavesTheBackgroundBlackWithOneError) {
    qmtest::TempDir empty;
    const std::string saved = engine::AppInfo::AssetsPath();
    // An empty folder as the assets path makes the picture's load fail. The path is put back
    // before the assertions, and the later change of place relies on it.
    engine::AppInfo::SetAssetsPath(empty.Str());
    auto window = manager_->OpenWindow<UIBackground>();
    Frames(30);
    engine::AppInfo::SetAssetsPath(saved);
    ASSERT_TRUE(window->IsVisible());
    // Thirty frames with just one error show that the failed load is not tried again on each
    // frame.
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(window->BackgroundTexture(), nullptr);
    EXPECT_EQ(BgImg(*window).GetTexture(), nullptr);
    EXPECT_EQ(BgImg(*window).GetColor(), Color::Black());
    // Switching the blur off keeps it so; a later change of place brings a picture.
    window->OpenBlur(false, 0);
    // With no picture to go back to, switching the blur off must leave the image empty.
    EXPECT_EQ(BgImg(*window).GetTexture(), nullptr);
    auto change = window->ChangeBackground(1);
    for (int i = 0; i < 10 && !change.IsCompleted(); ++i) Step();
    // The window recovers from the failed first load without being closed and opened again.
    EXPECT_NE(BgImg(*window).GetTexture(), nullptr);
}

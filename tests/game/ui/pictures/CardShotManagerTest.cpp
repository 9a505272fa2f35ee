#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/WallClock.h"
#include "engine/render/ImageCodec.h"
#include "game/ui/pictures/CardShotManager.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/shell/UIToast.h"
#include "game/data/config/ConfigTables.h"
#include "game/features/UIPermissionView.h"
#include "platform/gallery/NativeGallery.h"
#include "game/ui/PictureFixture.h"

using namespace engine;
using Gallery = platform::NativeGallery;

namespace {

class CardShotManagerTest : public qmtest::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        // The catalogue is initialised in MakeManager, so the templates for the toast, the card
        // and the permission window have to be copied before it.
        for (const char* name : {"UIToast", "CardShot", "UIPermission"}) {
            std::filesystem::copy_file(std::filesystem::path(QM_SOURCE_DIR) / "assets/UI" / (std::string(name) + ".json"),
                                       dir_.Path() / "UI" / (std::string(name) + ".json"));
        }
        // A manual clock stands still while frames are stepped, so every save of a test falls in
        // the same second, 14:05:09.
        WallClock::SetCurrent(std::make_shared<ManualWallClock>(DateTime(2025, 3, 7, 14, 5, 9, DateTimeKind::Local)));
        MakeManager(540, 1200);
        // Supplies the text that the success toast is expected to show.
        GameFramework::Config::ConfigTables::Instance().LoadStringTable(
            R"({"StringDescriptions":[{"id":379,"key":"picture_saved","description":"Saved to the gallery"}]})");
        Gallery::Reset();
    }
    void TearDown() override {
        // Toasts wait out their time, so no wait outlives the test.
        for (int i = 0; i < 60 * 10 && ToastManager::Instance().IsHasToast(); ++i) Step();
        Frames(2);
        // The managers go only after the waiting above, as the toasts need them to finish.
        CardShotManager::Instance().Deinit();
        ToastManager::Instance().Deinit();
        GameFramework::Config::ConfigTables::Instance().Deinit();
        Gallery::Reset();
        WallClock::SetCurrent(nullptr);
        PictureFixture::TearDown();
    }

    // Steps until the save ends, at most `seconds` of game time.
    void RunFor(double seconds) {
        // Steps the full time even when the save ends sooner: 0.5 s is about 30 steps. Checks made
        // afterwards therefore also see anything that arrives late.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) Step();
    }

    static std::string ToastText() {
        auto* root = ToastManager::Instance().Root();
        // Returns inside the first pass, so this is the first toast found, or the empty text when
        // there is none.
        for (auto* toast : root->GetComponentsInChildren<UIToast>()) return toast->TipText->GetText();
        return "";
    }

    static std::vector<std::uint8_t> ReadFile(const std::string& path) {
        // A file that can't be opened reads as an empty vector, which then fails the format check.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string Album() const { return Gallery::AlbumPath(CardShotManager::AlbumName); }
};

// The first request holds the manager until its callback has run. The second one must leave no
// trace, neither a callback nor a file, and a request made after the end must work again.
TEST_F(CardShotManagerTest, PhotoSaveWritesADecodableJpegAndRefusesASecondSaveMeanwhile) {
    auto& shots = CardShotManager::Instance();
    auto bg = std::make_shared<Texture>(40, 24, Color32{20, 160, 90, 255});
    std::vector<bool> first, second;
    shots.SaveBgImage(bg, [&](bool ok) { first.push_back(ok); });
    EXPECT_TRUE(shots.IsRuning());
    shots.SaveBgImage(bg, [&](bool ok) { second.push_back(ok); });  // dropped, no callback
    RunFor(0.5);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first[0]);
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(shots.IsRuning());
    ASSERT_EQ(Gallery::Saves().size(), 1u) << "the dropped request reached nothing";

    const std::string path = Album() + "/Image_20250307_140509.jpg";
    EXPECT_EQ(Gallery::Saves()[0].path, path);
    auto bytes = ReadFile(path);
    ASSERT_EQ(ImageCodec::DetectFormat(bytes), ImageFormat::Jpeg);
    auto decoded = ImageCodec::DecodeJpeg(bytes);
    EXPECT_EQ(decoded->Width(), 40);
    EXPECT_EQ(decoded->Height(), 24);
    Color32 c = decoded->GetPixel(20, 12);
    // JPEG is lossy, so the colour is compared with a tolerance.
    EXPECT_NEAR(c.g, 160, 6);
    EXPECT_EQ(ToastText(), "Saved to the gallery");

    // A second save in the same second takes the next free name.
    shots.SaveBgImage(bg, [&](bool ok) { second.push_back(ok); });
    RunFor(0.5);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(second[0]);
    EXPECT_EQ(Gallery::Saves().back().path, Album() + "/Image_20250307_140509 (2).jpg");
}

TEST_F(CardShotManagerTest, CardSaveComposesTheCardAndSavesItAsJpeg) {
    auto& shots = CardShotManager::Instance();
    auto bg = std::make_shared<Texture>(64, 128, Color32{200, 60, 30, 255});
    auto badge = Sprite::Create(std::make_shared<Texture>(8, 8, Color32{255, 255, 255, 255}), "badge");
    std::vector<bool> results;
    shots.GoCardShot(bg, {0, 0, 0}, badge, "Yosemite", [&](bool ok) { results.push_back(ok); });
    shots.GoCardShot(bg, {0, 0, 0}, badge, "again", [&](bool ok) { results.push_back(ok); });  // refused
    RunFor(0.5);
    // A single entry shows both that the card was saved and that the refused request was never
    // answered.
    ASSERT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(shots.GetCardShot());
    EXPECT_EQ(shots.GetCardShot()->ContentTxt->GetText(), "Yosemite");
    EXPECT_EQ(shots.GetCardShot()->BadgeImg1->GetSprite(), badge);

    // The card keeps the design's aspect and fits the 540 x 1200 screen.
    ASSERT_EQ(Gallery::Saves().size(), 1u);
    auto decoded = ImageCodec::DecodeJpeg(ReadFile(Gallery::Saves()[0].path));
    EXPECT_EQ(decoded->Width(), 540);
    EXPECT_EQ(decoded->Height(), 1067);
    Color32 middle = decoded->GetPixel(270, 700);
    EXPECT_NEAR(middle.r, 200, 12) << "the card's camera drew the background";
    EXPECT_NEAR(middle.g, 60, 12);

    // The view is reused, then destroyed on request.
    shots.GoCardShot(bg, {0, 0, 0}, badge, "Zion", [&](bool ok) { results.push_back(ok); });
    RunFor(0.5);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
    shots.Destory();
    Frames(1);
    EXPECT_EQ(shots.GetCardShot(), nullptr);
}

// Permission held beforehand is used without asking. Otherwise the player is asked once and the
// answer decides: granted saves, denied fails and opens the permission window, and an answer that
// leaves room to ask again fails without the window.
TEST_F(CardShotManagerTest, PermissionAnswersDecideTheSave) {
    struct Case {
        const char* name;
        Gallery::Permission current;
        Gallery::Permission answer;
        bool saved;
        bool window;
    };
    // The denied answer in the first row must stay unused, which the count of zero requests
    // confirms.
    for (const Case& c : {Case{"granted before", Gallery::Permission::Granted, Gallery::Permission::Denied, true, false},
                          Case{"granted on asking", Gallery::Permission::Denied, Gallery::Permission::Granted, true, false},
                          Case{"denied", Gallery::Permission::Denied, Gallery::Permission::Denied, false, true},
                          Case{"ask again later", Gallery::Permission::ShouldAsk, Gallery::Permission::ShouldAsk, false, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the saves and the request count of the previous case, and the lines below remove
        // its window, so each count starts from zero.
        Gallery::Reset();
        UI::UIManager::Instance()->CloseWindow<UIPermission>();
        Frames(2);
        Gallery::SetPermission(c.current);
        Gallery::SetRequestAnswer(c.answer);
        // Starts empty to tell a callback with false from no callback at all.
        std::optional<bool> result;
        CardShotManager::Instance().SaveBgImage(std::make_shared<Texture>(4, 4), [&](bool ok) { result = ok; });
        RunFor(0.5);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.saved);
        EXPECT_EQ(Gallery::Saves().size(), c.saved ? 1u : 0u);
        EXPECT_EQ(Gallery::PermissionRequests(), c.current == Gallery::Permission::Granted ? 0 : 1);
        EXPECT_EQ(UI::UIManager::Instance()->GetWindow<UIPermission>() != nullptr, c.window);
    }
}

TEST_F(CardShotManagerTest, AGalleryThatNeverAnswersIsGivenUpAfterFiveSeconds) {
    Gallery::SetSaveBehaviour(Gallery::SaveBehaviour::NeverAnswer);
    std::optional<bool> result;
    CardShotManager::Instance().SaveBgImage(std::make_shared<Texture>(4, 4), [&](bool ok) { result = ok; });
    // The two waits bracket the limit: nothing after 4.8 s, given up by 5.2 s.
    RunFor(4.8);
    EXPECT_FALSE(result.has_value()) << "still waiting for the plug-in";
    RunFor(0.4);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_EQ(ToastText(), "Download Failed");
    EXPECT_FALSE(CardShotManager::Instance().IsRuning());
}

TEST_F(CardShotManagerTest, ASaveThatThrowsCallsBackFalseAndLaterSavesStillRun) {
    qmtest::LogCapture log;
    std::vector<bool> results;
    // No picture to copy: the readable copy throws out of the request.
    CardShotManager::Instance().SaveBgImage(nullptr, [&](bool ok) { results.push_back(ok); });
    RunFor(0.2);
    EXPECT_EQ(results, std::vector<bool>{false});
    // The running flag must be cleared on the error path too, or every later save would be
    // dropped.
    EXPECT_FALSE(CardShotManager::Instance().IsRuning());
    EXPECT_GE(log.Count(LogType::Error), 1);

    CardShotManager::Instance().SaveBgImage(std::make_shared<Texture>(4, 4), [&](bool ok) { results.push_back(ok); });
    RunFor(0.5);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(CardShotManagerTest, AMissingCardTemplateFailsTheCardSave) {
    std::filesystem::remove(dir_.Path() / "UI/CardShot.json");
    // SetUp has already initialised the catalogue with the template in it, so it is read again
    // after the removal.
    AssetCatalog::Instance().Initialize(dir_.Path());
    qmtest::LogCapture log;
    std::optional<bool> result;
    CardShotManager::Instance().GoCardShot(std::make_shared<Texture>(4, 4), {}, nullptr, "", [&](bool ok) { result = ok; });
    RunFor(0.3);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(*result);
    EXPECT_TRUE(log.Contains("CardShot view template"));
    EXPECT_TRUE(Gallery::Saves().empty());
}

}  // namespace

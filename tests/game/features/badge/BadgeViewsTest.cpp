/*
 * Drives the badge screens in a running game: the badge collection, the view of a single place,
 * the badge panel on the settle screen and the window for a newly reached place. A test sets the
 * player's progress, opens a window through manager_, lets frames pass and presses buttons by
 * name, then checks windows, texts and pictures. Reports sent on the way arrive as text lines in
 * events_, which Has searches. Setting progress and calculating the places from it are separate
 * steps, so the order of Passed and CalculateBadgeData decides which place a test plays in.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Selectable.h"
#include "game/LevelFixture.h"
#include "game/data/records/UserData.h"
#include "game/features/badge/UIBadgeCheckView.h"
#include "game/features/badge/UIBadgeNewView.h"
#include "game/features/badge/UIBgCheckView.h"
#include "game/features/badge/UINewBadgeView.h"
#include "game/features/dailytask/UIDailyTaskView.h"
#include "game/screens/UIBackgroundView.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UISettleView.h"
#include "game/ui/pictures/CardShotManager.h"
#include "game/ui/shell/ToastManager.h"
#include "game/ui/widgets/BadgePhoto.h"
#include "platform/gallery/NativeGallery.h"
#include "support/ScreenshotCheck.h"

namespace {

using Gallery = platform::NativeGallery;

// The managers and the gallery are shared by the tests, so TearDown closes the windows and resets
// them. It runs even when a failed ASSERT leaves a test halfway, which is why the tests needn't
// clean up at each exit.
class BadgeViewsTest : public qmtest::LevelFixture {
protected:
    // The base fixture comes first because the game must stand before a listener is added.
    // Resetting the gallery keeps an earlier test's saves out of this one's count.
    void SetUp() override {
        LevelFixture::SetUp();
        Gallery::Reset();
        // The listener captures this fixture, so the handle is kept for TearDown to remove it.
        // Left registered, it would write into a destroyed events_ during the next test.
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
    }
    void TearDown() override {
        // Removed before the windows close, so reports sent while closing are no longer recorded.
        BiReport::Instance().OnEvent.Remove(handle_);
        // The unary plus turns each lambda into a plain function pointer. Without it the six
        // lambdas have six different types and the braced list has no common element type to loop
        // over. The place view closes before the collection it was opened from.
        for (auto* close : {+[](UI::UIManager* m) { m->CloseWindow<UIBadgeCheck>(); }, +[](UI::UIManager* m) { m->CloseWindow<UINewBadge>(); },
                            +[](UI::UIManager* m) { m->CloseWindow<UIBgCheck>(); }, +[](UI::UIManager* m) { m->CloseWindow<UISettle>(); },
                            +[](UI::UIManager* m) { m->CloseWindow<UIHome>(); }, +[](UI::UIManager* m) { m->CloseWindow<UIBackground>(); }}) {
            close(manager_);
        }
        // 240 frames are four seconds at 60 a second. They run before the managers below are taken
        // down, so toasts end through their own manager.
        Frames(4 * 60);  // toasts go
        ToastManager::Instance().Deinit();
        CardShotManager::Instance().Destory();
        Gallery::Reset();
        LevelFixture::TearDown();
    }

    // Takes the highest level passed, not the one in play: Passed(5) makes 6 the newest level.
    static void Passed(int p) { DataCenter::Instance().UserData().SetPassedClassicLevelID(p); }
    // Gives up silently at the limit, so callers check the condition again afterwards. The
    // condition is tested before the first step, so one that already holds costs no frame. The
    // default limit of 720 frames is 12 seconds.
    void RunUntil(const std::function<bool()>& done, int limit = 12 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    // Compares the whole line, name and parameters together: "bg_unlock 2" isn't satisfied by a
    // line "bg_unlock 20".
    bool Has(const std::string& line) const { return std::find(events_.begin(), events_.end(), line) != events_.end(); }

    // Calculates the places from the progress set so far before the window opens, so call Passed
    // first. The two extra frames let the list lay out its items, which Photo then searches.
    std::shared_ptr<UINewBadge> OpenCollection() {
        DataCenter::Instance().CalculateBadgeData();
        auto window = manager_->OpenWindow<UINewBadge>();
        RunUntil([&] { return window->IsVisible(); }, 60);
        EXPECT_TRUE(window->IsVisible());
        Frames(2);
        return window;
    }
    // The photo of place `id` among the countries shown.
    BadgePhoto* Photo(UINewBadge& window, int id) {
        // Looks through the list's visible items alone, so a place scrolled out of view gives null
        // just as an unknown id does.
        for (const auto& [index, item] : window.View()->ArcScrollList->VisibleItems()) {
            for (auto* photo : item->GetComponentsInChildren<BadgePhoto>()) {
                if (photo->BadgeId() == id) return photo;
            }
        }
        return nullptr;
    }
    // Null has two meanings here: the photo wasn't found, which also records a failure, or the
    // press opened no place view, which a test may expect. The window is read straight after the
    // press, with no frame between.
    std::shared_ptr<UIBadgeCheck> ClickPhoto(UINewBadge& window, int id) {
        auto* photo = Photo(window, id);
        EXPECT_NE(photo, nullptr) << id;
        if (!photo) return nullptr;
        photo->GetComponent<engine::Button>()->Press();
        return manager_->GetWindow<UIBadgeCheck>();
    }
    // The data is set before the first frame runs. The panel becomes active some time after the
    // screen itself is visible, so there are two waits, the second of up to eight seconds.
    std::shared_ptr<UISettle> OpenSettleWithBadge() {
        auto settle = manager_->OpenWindow<UISettle>();
        settle->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 9, 10);
        RunUntil([&] { return settle->IsVisible(); }, 60);
        auto* panel = settle->View()->ViewRoot()->Find("Content/BadgeGain");
        RunUntil([&] { return panel->GetGameObject()->ActiveSelf(); }, 8 * 60);
        EXPECT_TRUE(panel->GetGameObject()->ActiveSelf());
        Frames(2);
        return settle;
    }
    // The shipped places with row `index` changed.
    static void ChangePlace(std::size_t index, const std::function<void(GameFramework::Config::BgSetRow&)>& change) {
        auto& tables = GameFramework::Config::ConfigTables::Instance();
        // Plain auto makes a copy, so the change stays out of the loaded table until LoadBgSet
        // below replaces it.
        auto rows = tables.BgSetTable();
        // The index counts from 0 while place ids count from 1: index 0 is place 1. An index past
        // the end throws instead of changing nothing.
        change(rows.at(index));
        // The first line names the columns and the second gives their types. The eleven columns
        // must keep the order of the arguments formatted below, or values land in the wrong field.
        std::string csv = "BgID,BadgeID,SkinID,CountryKey,BadgeTitleKey,BadgeContentKey,levelID,BadgeName,BgName,BgSY,BgBlur\n"
                          "int,int,int,int,int,int,int,string,string,float,float\n";
        // Values are written without quotes, so a name set by the change must hold no comma or
        // line break.
        for (const auto& r : rows) {
            csv += engine::Format("{0},{1},{2},{3},{4},{5},{6},{7},{8},{9},{10}\n", r.BgID, r.BadgeID, r.SkinID, r.CountryKey,
                                  r.BadgeTitleKey, r.BadgeContentKey, r.levelID, r.BadgeName, r.BgName, r.BgSY, r.BgBlur);
        }
        tables.LoadBgSet(csv);
    }
    // Dereferences each step of the path unchecked, so call it while the settle screen is open and
    // its view is built, as after OpenSettleWithBadge.
    static UIBadgeNewView* Panel(UISettle& settle) {
        return settle.View()->ViewRoot()->Find("Content/BadgeGain")->GetGameObject()->GetComponent<UIBadgeNewView>();
    }

    // Lines in order of arrival. A test clears them when it wants to count from a certain moment.
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

// With level 6 newest the three kinds of place are at hand: place 1 won, place 2 in play, place 3
// locked. The click report ends in two flags that tell them apart: "1 1 1" for won, "2 1 0" for
// reached but not won, "3 0 0" for locked.
TEST_F(BadgeViewsTest, TheCollectionStartsAtTheCountryInPlayAndOpensOnlyReachedPlaces) {
    Passed(5);  // newest 6: place 1 won, place 2 in play
    DataCenter::Instance().UserData().SetNewBadge(true);
    auto window = OpenCollection();
    // Opening the collection is what clears the new-badge mark set above.
    EXPECT_FALSE(DataCenter::Instance().UserData().NewBadge);
    EXPECT_TRUE(Has("travel_display_pv 2"));
    EXPECT_EQ(window->View()->ArcScrollList->CurrentItemIndex(), 0);

    EXPECT_EQ(ClickPhoto(*window, 3), nullptr) << "a locked place opens nothing";
    EXPECT_TRUE(Has("display_check_click 3 0 0"));

    auto check = ClickPhoto(*window, 2);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(Has("display_check_click 2 1 0"));
    EXPECT_TRUE(check->IsShadow());
    EXPECT_TRUE(window->View()->ClickMask->ActiveSelf()) << "the list is blocked under the place view";
    // The window can be visible while its view object is still inactive, because the view waits
    // for the place's picture. Both are needed before the contents can be checked.
    RunUntil([&] { return check->IsVisible() && check->View()->GetGameObject()->ActiveSelf(); }, 6 * 60);
    Frames(40);
    EXPECT_TRUE(check->View()->BadgeShadow->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(check->View()->FullObj->ActiveSelf()) << "the place in play cannot be saved";
    EXPECT_FALSE(check->View()->BadgeTxt->GetText().empty());

    check->View()->OnButtonClick("btn_Close");
    Frames(30);
    EXPECT_EQ(manager_->GetWindow<UIBadgeCheck>(), nullptr);
    EXPECT_FALSE(window->View()->ClickMask->ActiveSelf());
    EXPECT_FLOAT_EQ(window->View()->CanvasGroup->Alpha(), 1.0f);

    // The same window type opened for a won place, to show that the shadow depends on the place
    // and isn't fixed in the view.
    check = ClickPhoto(*window, 1);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(Has("display_check_click 1 1 1"));
    EXPECT_FALSE(check->IsShadow());
}

// 2000 lies beyond 1900, the last level of the last place, so no place is left in play and the
// list starts at its final country.
TEST_F(BadgeViewsTest, PastTheLastPlaceEveryReachedPlaceIsWonAndTheComingSoonPanelSlides) {
    Passed(2000);
    auto window = OpenCollection();
    // The row count also serves as the last place's id, which works because ids run from 1 without
    // gaps.
    const int last = static_cast<int>(GameFramework::Config::ConfigTables::Instance().BgSetTable().size());
    EXPECT_EQ(window->View()->ArcScrollList->CurrentItemIndex(), static_cast<int>(DataCenter::Instance().BadgeDatas.size()) - 1);
    auto* photo = Photo(*window, last);
    ASSERT_NE(photo, nullptr);
    // The photo and its data answer different questions: the photo's IsUnlock marks the place in
    // play, while the data's isUnlock says the place was reached. A won place therefore gives
    // false and true.
    EXPECT_FALSE(photo->IsUnlock()) << "nothing is in play";
    EXPECT_TRUE(photo->Data().isUnlock);

    auto* soon = window->View()->ComingSoonRct;
    // The list's event is raised directly in place of a real drag. The argument picks the side:
    // false brings the panel to -97 and true to 97, each given 20 frames to slide.
    window->View()->ArcScrollList->OnOverDrag.Invoke(false);
    Frames(20);
    EXPECT_FLOAT_EQ(soon->AnchoredPosition().x, -97.0f);
    window->View()->ArcScrollList->OnOverDrag.Invoke(true);
    Frames(20);
    EXPECT_FLOAT_EQ(soon->AnchoredPosition().x, 97.0f);
}

// Return depends on what lies beneath the collection: without a settle screen it opens the home,
// with one it uncovers that screen. Both ways are walked in turn, then play is started from the
// collection.
TEST_F(BadgeViewsTest, BackGoesHomeOrToTheSettleScreenAndPlayStartsTheNewestLevel) {
    Passed(5);
    auto window = OpenCollection();
    window->View()->OnButtonClick("btn_Return");
    Frames(2);
    EXPECT_EQ(manager_->GetWindow<UINewBadge>(), nullptr);
    EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr);
    // Closed so that the later check for no home window speaks about the second return and not
    // about this one.
    manager_->CloseWindow<UIHome>();

    auto background = manager_->OpenWindow<UIBackground>();
    // The background's own texture must be loaded, since the blur is judged below by comparing the
    // shown texture with it: equal means plain, different means blurred.
    RunUntil([&] { return background->IsVisible() && background->BackgroundTexture(); }, 120);
    ABTestManager::Instance().SetIsAndroid(true);
    auto settle = manager_->OpenWindow<UISettle>();
    settle->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 3, 10);
    RunUntil([&] { return settle->LevelButtonsShown(); }, 8 * 60);
    Frames(40);  // the click gate
    auto* bgImg = background->View()->BgImg;
    settle->View()->OnButtonClick("btn_Badge");
    window = manager_->GetWindow<UINewBadge>();
    ASSERT_NE(window, nullptr);
    RunUntil([&] { return window->IsVisible(); }, 60);
    EXPECT_EQ(bgImg->GetTexture(), background->BackgroundTexture()) << "no blur behind the collection";
    window->View()->OnButtonClick("btn_Return");
    Frames(4);
    EXPECT_NE(manager_->GetWindow<UISettle>(), nullptr) << "back to the open settle screen";
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr);
    EXPECT_NE(bgImg->GetTexture(), background->BackgroundTexture()) << "the settle screen's blur is back";

    window = OpenCollection();
    window->View()->OnButtonClick("btn_Play");
    Frames(2);
    EXPECT_TRUE(Has("classic_play_click travel_display"));
    EXPECT_EQ(manager_->GetWindow<UISettle>(), nullptr);
    EXPECT_TRUE(GameApp::Instance().IsInLevel());
    // Passed(5) still stands, so the newest level is 6.
    EXPECT_EQ(GameApp::Instance().Level()->LevelID(), 6);
}

// The save buttons are tried three times on one open view, so the cases also show that a failed
// save doesn't block the next.
TEST_F(BadgeViewsTest, ThePlaceViewOpensWithoutAMissingPictureAndSavesWhatIsWon) {
    // Place 1 with a background that is not shipped: the view waits its 5 s.
    ChangePlace(0, [](auto& row) { row.BgName = "no_such_place"; });
    Passed(20);
    auto window = OpenCollection();
    auto check = ClickPhoto(*window, 1);
    ASSERT_NE(check, nullptr);
    // 240 frames are 4 s, still inside the 5 s wait. The 70 that follow make 310 frames, a little
    // over 5.1 s, and put the view just past it.
    Frames(4 * 60);
    EXPECT_FALSE(check->View()->GetGameObject()->ActiveSelf()) << "still waiting for the picture";
    Frames(70);
    EXPECT_TRUE(check->View()->GetGameObject()->ActiveSelf());
    // After the wait the view opens with no texture at all rather than staying hidden.
    EXPECT_EQ(check->View()->BgImg->GetTexture(), nullptr);
    check->Close();
    // Lets the closed view go before another is opened, so the next click can't return the old
    // window.
    Frames(2);

    check = ClickPhoto(*window, 2);
    ASSERT_NE(check, nullptr);
    // The view pointer is tested first because this runs from the first frame on, when the window
    // may not have its view yet.
    RunUntil([&] { return check->View() && check->View()->GetGameObject()->ActiveSelf(); }, 6 * 60);
    Frames(40);
    ASSERT_NE(check->View()->BgImg->GetTexture(), nullptr);
    EXPECT_TRUE(check->View()->FullObj->ActiveSelf());
    EXPECT_FALSE(check->View()->BadgeShadow->GetGameObject()->ActiveSelf());

    struct Case {
        const char* button;
        const char* type;
        Gallery::SaveBehaviour gallery;
        const char* result;
    };
    for (const auto& c : {Case{"btn_Photo", "only_photo", Gallery::SaveBehaviour::Save, "download_succeed"},
                          Case{"btn_Photo", "only_photo", Gallery::SaveBehaviour::Fail, "download_fail"},
                          Case{"btn_Card", "full_card", Gallery::SaveBehaviour::Save, "download_succeed"}}) {
        SCOPED_TRACE(std::string(c.button) + " " + c.result);
        // The first and second case share their button and type, so lines left from one could
        // satisfy the other.
        events_.clear();
        Gallery::SetSaveBehaviour(c.gallery);
        // Counted per case, because the gallery keeps the saves of earlier cases: each success
        // must add exactly one.
        const auto saves = Gallery::Saves().size();
        check->View()->OnButtonClick(c.button);
        // The shot is made over several frames, and its result is reported only when the manager
        // has stopped running.
        RunUntil([&] { return !CardShotManager::Instance().IsRuning(); }, 10 * 60);
        Frames(5);
        EXPECT_TRUE(Has(std::string("download_click ") + c.type + " 2 1"));
        EXPECT_TRUE(Has(std::string(c.result) + " " + c.type + " 2"));
        if (c.gallery == Gallery::SaveBehaviour::Save) {
            EXPECT_EQ(Gallery::Saves().size(), saves + 1);
        }
    }
}

// Places are calculated at level 3 passed and not again at 4, so place 1 is still the current one
// when its badge is won. The window of the next place then moves the current id to 2.
TEST_F(BadgeViewsTest, CollectingFliesOnceThenOpensTheNextPlace) {
    Passed(3);
    DataCenter::Instance().CalculateBadgeData();  // place 1 in play
    Passed(4);                                    // its last level passed
    auto settle = OpenSettleWithBadge();
    EXPECT_TRUE(Has("badge_unlock 1"));
    auto* panel = Panel(*settle);
    panel->CollectHandle();
    Frames(50);
    EXPECT_TRUE(panel->BadgeObj->GetGameObject()->ActiveSelf()) << "the badge flies";
    EXPECT_FALSE(panel->CollectObj->ActiveSelf());
    EXPECT_TRUE(panel->IsCollect());
    panel->CollectHandle();  // a second collect during the flight
    Frames(20);
    // A restarted flight would be back at full size. A scale below 1 after 70 frames shows that
    // the second collect was ignored.
    EXPECT_LT(panel->BadgeObj->LocalScale().x, 1.0f) << "the one flight goes on, shrinking";

    RunUntil([&] { return manager_->GetWindow<UIBgCheck>() != nullptr; }, 5 * 60);
    EXPECT_EQ(manager_->GetWindow<UISettle>(), nullptr);
    auto bg = manager_->GetWindow<UIBgCheck>();
    ASSERT_NE(bg, nullptr);
    RunUntil([&] { return bg->IsVisible(); }, 60);
    EXPECT_TRUE(Has("bg_unlock 2"));
    EXPECT_EQ(DataCenter::Instance().CurrentBgSetId, 2);
    // Counted rather than searched for, because two collects could have opened the next place
    // twice.
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "bg_unlock 2"), 1);
}

// The same steps as an ordinary collect, but from 299 to 300 passed: here the badge leads to the
// home and the new-place window stays away.
TEST_F(BadgeViewsTest, CollectingPastTheLastClassicLevelEndsOnTheHome) {
    Passed(299);
    DataCenter::Instance().CalculateBadgeData();
    Passed(300);
    auto settle = OpenSettleWithBadge();
    Panel(*settle)->CollectHandle();
    RunUntil([&] { return manager_->GetWindow<UIHome>() != nullptr; }, 5 * 60);
    EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UISettle>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIBgCheck>(), nullptr);
}

// The screen closes while the badge picture is still loading. The frames afterwards give the late
// picture time to arrive with no panel to receive it.
TEST_F(BadgeViewsTest, APanelGoneBeforeItsBadgeArrivesDropsIt) {
    Passed(4);
    auto settle = OpenSettleWithBadge();
    settle->Close();
    Frames(30);  // the picture loads after its panel has gone
    EXPECT_EQ(manager_->GetWindow<UISettle>(), nullptr);
}

TEST_F(BadgeViewsTest, TheUnlockWindowWaitsForItsDailyTaskBeforeGo) {
    Passed(4);
    auto bg = manager_->OpenWindow<UIBgCheck>();
    RunUntil([&] { return bg->IsVisible(); }, 60);
    EXPECT_TRUE(Has("bg_unlock 2"));
    EXPECT_TRUE(bg->View()->PaiObj->ActiveSelf());
    // The expected text is built from the string table and LastLevelOf, so a reworded string
    // doesn't break the test.
    EXPECT_EQ(bg->View()->BadgeTipTxt->GetText(), engine::Format(
        GameFramework::Config::ConfigTables::Instance().StringTableDict().at(380).description, UIBgCheck::LastLevelOf(2)));
    // Set by hand, so the button is held back without having to finish a real task first.
    bg->_hasDailyTask = true;
    bg->View()->OnButtonClick("btn_Go");
    Frames(2);
    EXPECT_NE(manager_->GetWindow<UIBgCheck>(), nullptr) << "Go waits for the daily task";
    EXPECT_FALSE(GameApp::Instance().IsInLevel());
    // The background change (4 s), 1.6 s, the daily-task window, then 0.5 s more.
    RunUntil([&] { return !bg->HasDailyTask(); }, 10 * 60);
    EXPECT_FALSE(bg->HasDailyTask());
    EXPECT_TRUE(Has("daily_tasks_pv classic_success"));
    // Closed if open, so the second press of Go acts on the unlock window with nothing over it.
    if (auto daily = manager_->GetWindow<UIDailyTaskView::UIDailyTask>()) daily->Close();
    bg->View()->OnButtonClick("btn_Go");
    Frames(2);
    EXPECT_TRUE(Has("classic_play_click classic_success"));
    EXPECT_EQ(manager_->GetWindow<UIBgCheck>(), nullptr);
    EXPECT_TRUE(GameApp::Instance().IsInLevel());
}

// The samples fit the text width plus 255, held between 300 and 1080: 400 gives 655, 20 would give
// 275 and is raised to 300, and 900 would give 1155 and is cut to 1080.
TEST_F(BadgeViewsTest, TheTitleBoxAndTheTipOfTheLastPlace) {
    EXPECT_FLOAT_EQ(UIBgCheck::TitleBoxWidth(900), 1080);
    EXPECT_FLOAT_EQ(UIBgCheck::TitleBoxWidth(825), 1080);
    EXPECT_FLOAT_EQ(UIBgCheck::TitleBoxWidth(20), 300);
    EXPECT_FLOAT_EQ(UIBgCheck::TitleBoxWidth(400), 655);
    const int rows = static_cast<int>(GameFramework::Config::ConfigTables::Instance().BgSetTable().size());
    EXPECT_EQ(UIBgCheck::LastLevelOf(rows), 1900);
    // A place ends one level before the next one starts. The last place has no next row, so its
    // end is the fixed 1900 checked above.
    EXPECT_EQ(UIBgCheck::LastLevelOf(1), GameFramework::Config::ConfigTables::Instance().BgSetTableDict().at(2).levelID - 1);
}

// The renderer and presenter are made before any window opens. The checks before each screenshot
// make sure the animated parts have arrived, so the picture shows the finished state.
TEST_F(BadgeViewsTest, ThePanelAndTheNewPlaceAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    auto background = manager_->OpenWindow<UIBackground>();
    RunUntil([&] { return background->IsVisible(); }, 60);
    Passed(3);
    DataCenter::Instance().CalculateBadgeData();
    Passed(4);
    auto settle = OpenSettleWithBadge();
    Frames(60);
    auto* panel = Panel(*settle);
    ASSERT_NE(panel->Badge->GetSprite(), nullptr) << "the won badge arrived";
    EXPECT_EQ(panel->BadgeShadow->GetColor(), UIBadgeNewView::ShadowColor);
    EXPECT_EQ(panel->Country->GetText(), "- " + GameFramework::Config::ConfigTables::Instance().StringTableDict().at(1001).description + " -");
    ASSERT_NE(qmtest::SaveArtefactScreenshot(presenter, "badge_gained.png"), nullptr);

    panel->CollectHandle();
    // The window doesn't exist for most of this wait, so it is looked up each frame and tested
    // before IsVisible is asked.
    RunUntil([&] { return manager_->GetWindow<UIBgCheck>() && manager_->GetWindow<UIBgCheck>()->IsVisible(); }, 5 * 60);
    auto bg = manager_->GetWindow<UIBgCheck>();
    ASSERT_NE(bg, nullptr);
    EXPECT_FALSE(bg->View()->Ani->GetGameObject()->ActiveSelf()) << "the card waits for the new background";
    RunUntil([&] { return bg->View()->GoBtnObj->ActiveSelf(); }, 8 * 60);
    EXPECT_TRUE(bg->View()->GoBtnObj->ActiveSelf());
    Frames(60);
    // Measured from the text as laid out, so the box is checked against whatever title the string
    // table holds.
    const float title = bg->View()->TitleTxt->PreferredWidth();
    EXPECT_FLOAT_EQ(bg->View()->TitleObj->SizeDelta().x, UIBgCheck::TitleBoxWidth(title));
    ASSERT_NE(qmtest::SaveArtefactScreenshot(presenter, "new_place.png"), nullptr);
}

// Two kinds of bad data in turn: a badge picture that doesn't exist, then a current place id
// without a row. Both must be logged and neither may stop the player from moving on.
TEST_F(BadgeViewsTest, BadPlaceDataIsLoggedAndThePanelStillLeadsOn) {
    ChangePlace(0, [](auto& row) { row.BadgeName = "no_such_badge"; });
    Passed(3);
    DataCenter::Instance().CalculateBadgeData();
    Passed(4);
    qmtest::LogCapture log;
    auto settle = OpenSettleWithBadge();
    Frames(30);
    auto* panel = Panel(*settle);
    EXPECT_TRUE(log.Contains("no_such_badge")) << "a missing badge picture is logged";
    EXPECT_NE(panel->BadgeShadow->GetColor(), UIBadgeNewView::ShadowColor) << "and leaves the images as they were";
    manager_->CloseWindow<UISettle>();
    Frames(2);

    log.Clear();
    // Set after the progress, because calculating the places would put a valid id back, as the
    // last check of this test shows.
    DataCenter::Instance().CurrentBgSetId = 999;  // no such row
    settle = OpenSettleWithBadge();
    panel = Panel(*settle);
    EXPECT_TRUE(log.Contains("no place 999"));
    EXPECT_EQ(panel->Country->GetText(), "");
    panel->CollectHandle();
    RunUntil([&] { return manager_->GetWindow<UIBgCheck>() && manager_->GetWindow<UIBgCheck>()->IsVisible(); }, 5 * 60);
    ASSERT_NE(manager_->GetWindow<UIBgCheck>(), nullptr) << "collecting still leads on";
    EXPECT_EQ(DataCenter::Instance().CurrentBgSetId, 2) << "the new-place window recalculates the places";
}

// The tip is formatted with a single argument, number 0, so a text asking for {1} can't be filled
// in. It's shown unformatted, the error names the string, and the window still opens and reports.
TEST_F(BadgeViewsTest, ABrokenTipTextShowsAsWrittenAndIsLogged) {
    GameFramework::Config::ConfigTables::Instance().LoadStringTable(
        R"({"StringDescriptions":[{"id":380,"key":"badge_tip","description":"Pass level {1} to win"}]})");
    Passed(4);
    qmtest::LogCapture log;
    auto bg = manager_->OpenWindow<UIBgCheck>();
    RunUntil([&] { return bg->IsVisible(); }, 60);
    ASSERT_TRUE(bg->IsVisible());
    EXPECT_EQ(bg->View()->BadgeTipTxt->GetText(), "Pass level {1} to win");
    EXPECT_TRUE(log.Contains("string 380"));
    EXPECT_TRUE(Has("bg_unlock 2"));
}

}  // namespace

/*
 * Plays the travel collection window from the player's counters to the drawn board. Keys sets the
 * keys won, the keys spent and the boxes opened; Open shows the window over them; Click and the
 * panel's CloseOrCollect then act as the player. Opening a box has two halves: the click spends
 * the keys and records the box at once, and the item reaches its cell only after the new item
 * panel is collected. Many checks sit between those halves on purpose. Counters must be set before
 * Open, and frames must be stepped for anything animated.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/HeadlessRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenPresenter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "support/ScreenshotCheck.h"
#include "game/data/GlobalTimer.h"
#include "game/data/config/GameConfig.h"
#include "game/data/levels/LevelDataManager.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/records/UserData.h"
#include "game/features/mega/MegaItem.h"
#include "game/features/mega/UIMegaHelpView.h"
#include "game/features/mega/UIMegaItemCheckView.h"
#include "game/features/mega/UIMegaNewCheck.h"
#include "game/features/mega/UIMegaView.h"
#include "game/screens/UIHomeView.h"
#include "game/screens/UISettleView.h"

namespace {

using GameFramework::Config::ConfigTables;

// The travel collection opened on its own, over a player set up by each test.
class UIMegaViewTest : public qmtest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        handle_ = BiReport::Instance().OnEvent.Add(
            [this](const std::string& name, const BiParams& params) { events_.push_back(ReportLine(name, params)); });
        User().PassedClassicLevelID = 19;
        // The number of listeners before any window opens. Tests compare against it, so listeners
        // that belong to others do not matter.
        seconds_ = GlobalTimer::Instance().SecondTimeAction.Count();
    }
    void TearDown() override {
        BiReport::Instance().OnEvent.Remove(handle_);
        // The item check and the help, which open over the collection, are closed before it.
        for (const char* name : {"UIMegaItemCheck", "UIMegaHelp", "UIMega", "UISettle", "UIHome"}) {
            if (auto w = manager_->GetWindow(name)) w->Close();
        }
        Frames(60);
        LevelFixture::TearDown();
    }

    static UserData& User() { return DataCenter::Instance().UserData(); }
    // The three numbers have to agree to describe a real player: after 1, 2, 3 and 4 boxes the
    // keys spent are 2, 8, 18 and 38, and after 44 boxes 838. What is left to spend is won minus
    // spent.
    static void Keys(int won, int spent = 0, int boxes = 0) {
        User().TotalTravelKeys = won;
        User().TotalTravelKeysExpend = spent;
        User().TotalTravelBoxExpend = boxes;
    }
    std::shared_ptr<UIMega> Open() {
        mega_ = manager_->OpenWindow<UIMega>();
        RunUntil([&] { return mega_->IsVisible(); }, 60);
        EXPECT_TRUE(mega_->IsVisible());
        Frames(3);  // pictures arrive
        return mega_;
    }
    UIMegaView& View() { return *mega_->View(); }
    // Stops quietly at the limit, so a test must check what it waited for.
    void RunUntil(const std::function<bool()>& done, int limit = 12 * 60) {
        for (int n = 0; !done() && n < limit; ++n) Step();
    }
    // A click that the view's gate accepts: half a second after the last.
    void Click(const std::string& name) {
        // 31 frames are just over half a second at 60 a second. Calling OnButtonClick directly
        // skips this wait, which the gate test uses.
        Frames(31);
        View().OnButtonClick(name);
    }
    // Opens the next box and collects its item, as a player does.
    void OpenAndCollect() {
        Click("btn_Box");
        RunUntil([&] { return View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
        Frames(60);
        View().UINew->CloseOrCollect();
        RunUntil([&] { return !View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    }
    std::string Progress() { return View().ProgressTxt->GetText(); }
    bool BoxOpenable() { return View().BoxBtn->Interactable(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(events_.begin(), events_.end(), line)); }
    // Binary mode keeps line endings as they are, so the text can be loaded back unchanged after a
    // test has altered the table.
    static std::string ReadAsset(const std::string& path) {
        std::ifstream in(AssetsRoot() / path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Boxes count from 1 and table rows from 0, so box 1 is row 0. A box past the end throws from
    // at() instead of reading beyond the table.
    static int FirstItem(int box) { return ConfigTables::Instance().ItemUnlockSequenceTable().at(static_cast<std::size_t>(box - 1)).ItemID; }
    static void Shot(const engine::ScreenPresenter& presenter, const std::string& name) {
        qmtest::SaveArtefactScreenshot(presenter, name);
        EXPECT_GT(std::filesystem::file_size(std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots" / name), 1000u);
    }

    std::shared_ptr<UIMega> mega_;
    std::size_t seconds_ = 0;
    std::vector<std::string> events_;
    engine::EventHandle handle_ = 0;
};

TEST_F(UIMegaViewTest, TheShippedTablesHoldEveryBoxAndItsItemAndTheBoxesCostAllKeys) {
    const auto& tables = ConfigTables::Instance();
    const auto& sequence = tables.ItemUnlockSequenceTable();
    ASSERT_EQ(sequence.size(), 45u);
    std::map<int, int> raised;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        EXPECT_EQ(sequence[i].SequenceID, static_cast<int>(i) + 1);
        EXPECT_TRUE(tables.TravelItemsTableDict().contains(sequence[i].ItemID)) << sequence[i].ItemID;
        ++raised[sequence[i].ItemID];
    }
    // An item has three levels, so a fourth box for it would have nothing left to raise.
    for (const auto& [id, times] : raised) EXPECT_LE(times, 3) << id;
    int spent = 0;
    // The price depends on the keys already spent, so the sum has to be fed back in: 0 gives 2, 2
    // gives 6, 8 gives 10, and from 18 on each box costs 20. That makes 18 + 42 * 20 = 858.
    for (int box = 0; box < 45; ++box) spent += GameConfig::GetTargetNeedKeyCount(spent);
    EXPECT_EQ(spent, GameConfig::MegaTravelKeyCount);
}

TEST_F(UIMegaViewTest, AFreshPlayerWithTwoKeysOpensTheFirstBox) {
    Keys(2);
    Open();
    EXPECT_EQ(Progress(), "2/2");
    EXPECT_TRUE(BoxOpenable());
    EXPECT_TRUE(View().Shou->ActiveSelf()) << "the hand points at the first openable box";
    Click("btn_Box");
    EXPECT_FALSE(View().Shou->ActiveSelf());
    // Spent and recorded by the click itself, before the panel appears, so leaving during the
    // animation cannot give the keys back or lose the box.
    EXPECT_EQ(User().TotalTravelKeysExpend, 2);
    EXPECT_EQ(User().TotalTravelBoxExpend, 1);
    EXPECT_TRUE(DataCenter::Instance().GuideSaveData().IsMegaHandShow);
    EXPECT_EQ(Count("travel_item_unlock 1"), 1);
    // No keys are left, and the text already shows the second box's price.
    EXPECT_EQ(Progress(), "0/6");
    // The level worked out from the boxes opened is raised at once; the cell on the board follows
    // only after the collect, as checked below.
    EXPECT_EQ(mega_->ItemLevel(FirstItem(1)), 1);
    RunUntil([&] { return View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    EXPECT_EQ(View().UINew->ShownLevel(), 1);
    Frames(60);
    View().UINew->CloseOrCollect();
    RunUntil([&] { return !View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    EXPECT_EQ(mega_->Cell(FirstItem(1))->Level(), 1);
    EXPECT_FALSE(BoxOpenable());
    EXPECT_FALSE(View().Shou->ActiveSelf()) << "the hand shows only until the first box";
}

TEST_F(UIMegaViewTest, BoxesCostTwoSixTenThenTwentyAndLeaveTheRestOfTheKeys) {
    Keys(7);
    Open();
    Click("btn_Box");
    // 7 won minus 2 spent leaves 5, one short of the next 6.
    EXPECT_EQ(Progress(), "5/6");
    RunUntil([&] { return View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    Frames(60);
    View().UINew->CloseOrCollect();
    RunUntil([&] { return !View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    EXPECT_FALSE(BoxOpenable());
    EXPECT_TRUE(View().BoxAni->GetBool("Not"));

    // Pairs of keys spent and next price. 7 and 17 lie between two boxes and still give the price
    // of the step they are in; the price changes exactly at 2, 8 and 18.
    const std::pair<int, int> costs[] = {{0, 2}, {2, 6}, {7, 6}, {8, 10}, {17, 10}, {18, 20}, {838, 20}};
    for (const auto& [spent, cost] : costs) EXPECT_EQ(GameConfig::GetTargetNeedKeyCount(spent), cost) << spent;
}

TEST_F(UIMegaViewTest, ASecondClickWithinHalfASecondDoesNothing) {
    Keys(40);
    Open();
    Click("btn_Box");
    // No frame passes after the first click. 38 keys would be left for a box of 6, so only the
    // gate can stop this second opening.
    View().OnButtonClick("btn_Box");
    // The gate is shared by the buttons: a click on the box also holds back the return.
    View().OnButtonClick("btn_Return");
    EXPECT_EQ(User().TotalTravelBoxExpend, 1);
    EXPECT_EQ(manager_->GetWindow<UIMega>(), mega_) << "the return came too soon";
}

TEST_F(UIMegaViewTest, TheLastBoxSpendsEveryKeyHidesTheBarAndEndsTheEvent) {
    // 44 boxes have cost 838, so the last 20 keys pay for exactly one more box.
    Keys(858, 838, 44);
    Open();
    // The time counts as ended once all keys are won, even though a box is still waiting to be
    // opened.
    EXPECT_TRUE(View().TimeEndedObj->ActiveSelf());
    EXPECT_FALSE(View().TimeTextObj->ActiveSelf());
    EXPECT_EQ(GlobalTimer::Instance().SecondTimeAction.Count(), seconds_) << "no countdown while the keys are complete";
    EXPECT_EQ(Progress(), "20/20");
    EXPECT_TRUE(BoxOpenable());
    Click("btn_Box");
    EXPECT_EQ(User().TotalTravelKeysExpend, 858);
    EXPECT_EQ(User().TotalTravelBoxExpend, 45);
    EXPECT_FALSE(View().Slider->GetGameObject()->ActiveSelf()) << "hidden at once";
    // The ended picture has to wait until the last item is collected; only the bar goes with the
    // click.
    EXPECT_FALSE(View().EndedObj->ActiveSelf());
    RunUntil([&] { return View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    Frames(60);
    View().UINew->CloseOrCollect();
    RunUntil([&] { return !View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    EXPECT_TRUE(View().EndedObj->ActiveSelf());
    EXPECT_FALSE(View().BoxObj->ActiveSelf());
    EXPECT_FALSE(View().TimeObj->ActiveSelf());
}

TEST_F(UIMegaViewTest, TheBoardShowsEachItemByTheBoxesThatRaisedIt) {
    // The first boxes' item ids, to find one raised three times.
    const auto& sequence = ConfigTables::Instance().ItemUnlockSequenceTable();
    std::map<int, int> levels;
    int boxes = 0, third = 0;
    // The increment still runs after the round that finds the item, so boxes ends as a count that
    // includes that box: found at index 9, it is 10.
    for (; boxes < 45 && third == 0; ++boxes) {
        if (++levels[sequence[static_cast<std::size_t>(boxes)].ItemID] == 3) third = sequence[static_cast<std::size_t>(boxes)].ItemID;
    }
    ASSERT_NE(third, 0);
    int spent = 0;
    // Adds up what exactly that many boxes cost, so the counters set below belong together and no
    // key is left over.
    for (int b = 0; b < boxes; ++b) spent += GameConfig::GetTargetNeedKeyCount(spent);
    Keys(spent, spent, boxes);
    Open();
    Frames(5);
    auto* cell = mega_->Cell(third);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->ItemID(), third);
    EXPECT_EQ(cell->Level(), 3);
    for (auto* star : cell->Stars) EXPECT_TRUE(star->ActiveSelf());
    const auto& row = UIMegaView::ItemRow(third);
    ASSERT_NE(cell->ItemImg->GetSprite(), nullptr);
    // The sprite's name has to contain the picture that the item's row names for level 3.
    EXPECT_NE(cell->ItemImg->GetSprite()->name.find(row.ItemLevel3), std::string::npos) << cell->ItemImg->GetSprite()->name;
    EXPECT_EQ(cell->ItemImg->GetMaterial(), engine::UIMaterial::Default);
    EXPECT_TRUE(cell->Button->Interactable());

    // An item no box raised keeps the template's look and cannot be checked.
    int never = 0;
    for (const auto& item : ConfigTables::Instance().TravelItemsTable()) {
        if (!levels.contains(item.ItemID)) never = item.ItemID;
    }
    // The check is skipped when the boxes opened so far have already raised every item in the
    // table.
    if (never != 0) {
        auto* other = mega_->Cell(never);
        EXPECT_EQ(other->Level(), 0);
        EXPECT_EQ(other->ItemImg->GetMaterial(), engine::UIMaterial::Grey);
        EXPECT_FALSE(other->Button->Interactable());
        for (auto* star : other->Stars) EXPECT_FALSE(star->ActiveSelf());
    }
}

TEST_F(UIMegaViewTest, WhileKeysCanBeWonTheCountdownRunsUntilTheWindowCloses) {
    Keys(3);
    Open();
    EXPECT_TRUE(View().TimeTextObj->ActiveSelf());
    EXPECT_EQ(View().TimeTxt->GetText(), GlobalTimer::GetTimeStringUntilNextWeek());
    EXPECT_EQ(GlobalTimer::Instance().SecondTimeAction.Count(), seconds_ + 1);
    // Filling the window a second time must not add another listener, or each refresh would leave
    // one more behind.
    mega_->SetData();
    EXPECT_EQ(GlobalTimer::Instance().SecondTimeAction.Count(), seconds_ + 1) << "one registration at most";
    Click("btn_Return");
    // Read right after the click with no frame in between, so the listener has to go as part of
    // the click, not when the window has finished closing.
    EXPECT_EQ(GlobalTimer::Instance().SecondTimeAction.Count(), seconds_);
}

TEST_F(UIMegaViewTest, ReturnGoesHomeAndPlayIsHiddenPastTheLastLevel) {
    Keys(0);
    Open();
    EXPECT_TRUE(View().PlayObj->ActiveSelf());
    Click("btn_Return");
    RunUntil([&] { return manager_->GetWindow<UIHome>() != nullptr; }, 60);
    EXPECT_NE(manager_->GetWindow<UIHome>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIMega>(), nullptr);
    // The home opened by the return is closed so that the second half starts without it.
    manager_->CloseWindow<UIHome>();
    Frames(5);

    // With the last level passed there is no next one to play.
    User().PassedClassicLevelID = LevelDataManager::GetMaxClassicLevelID();
    Open();
    EXPECT_FALSE(View().PlayObj->ActiveSelf());
}

TEST_F(UIMegaViewTest, ReturnOverTheSettleScreenHandsBackToIt) {
    Keys(0);
    // The settle screen is opened first and stays open underneath; that is what makes the return
    // behave differently from the test above.
    auto settle = manager_->OpenWindow<UISettle>();
    settle->SetData(0.2f, 0.4f, 100, 140, 160, "Badges/badge_01.png", 3, 10);
    RunUntil([&] { return settle->IsVisible(); }, 60);
    Open();
    Click("btn_Return");
    Frames(5);
    EXPECT_EQ(manager_->GetWindow<UIMega>(), nullptr);
    EXPECT_EQ(manager_->GetWindow<UIHome>(), nullptr) << "no home over the settle screen";
    EXPECT_EQ(manager_->GetWindow<UISettle>(), settle);
    auto* root = settle->WindowRoot();
    // The last child of a parent is drawn over its siblings, so the highest index means in front.
    EXPECT_EQ(root->GetSiblingIndex(), root->Parent()->ChildCount() - 1) << "the settle screen is in front";
}

TEST_F(UIMegaViewTest, HiddenAndShownAgainTheBoardKeepsOneCellPerItem) {
    Keys(2, 0, 0);
    Open();
    const int cells = View().ItemParent->GetGameObject()->ChildCount();
    EXPECT_EQ(cells, static_cast<int>(ConfigTables::Instance().TravelItemsTable().size()) + 1) << "the template, then the cells";
    // Showing the window again must reuse the cells already made; building them anew would double
    // the count.
    mega_->Hide();
    mega_->Show();
    Frames(2);
    EXPECT_EQ(View().ItemParent->GetGameObject()->ChildCount(), cells);
    EXPECT_EQ(Progress(), "2/2");
}

TEST_F(UIMegaViewTest, PlayStartsTheNewestLevel) {
    Keys(0);
    Open();
    Click("btn_Play");
    EXPECT_EQ(Count("classic_play_click travel_collection"), 1);
    RunUntil([] { return GameApp::Instance().Level() && GameApp::Instance().Level()->LevelStatus() == LevelStatus::Run; }, 10 * 60);
    ASSERT_NE(GameApp::Instance().Level(), nullptr);
    // 19 is passed, so the newest level is 20.
    EXPECT_EQ(GameApp::Instance().Level()->LevelID(), 20);
    EXPECT_EQ(manager_->GetWindow<UIMega>(), nullptr);
}

TEST_F(UIMegaViewTest, TheNewItemPanelIgnoresASecondCollect) {
    Keys(2);
    Open();
    Click("btn_Box");
    RunUntil([&] { return View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    Frames(60);
    View().UINew->CloseOrCollect();
    // The closing state is set within the call, before any frame, and is what turns the second
    // call away.
    EXPECT_TRUE(View().UINew->IsClose());
    View().UINew->CloseOrCollect();
    RunUntil([&] { return !View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    // A second flight, had one started, would get another 60 frames to show itself here.
    Frames(60);
    EXPECT_FALSE(View().UINew->GetGameObject()->ActiveSelf()) << "one flight, one end";
    EXPECT_EQ(User().TotalTravelBoxExpend, 1);
}

TEST_F(UIMegaViewTest, AFailedStepOfTheOpeningLosesNothingAndTheNextOpeningShowsTheItem) {
    qmtest::LogCapture log;
    Keys(8);
    Open();
    const int item = FirstItem(1);
    Click("btn_Box");
    RunUntil([&] { return View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    Frames(60);
    // The item's row goes missing before its flight lands.
    auto& tables = ConfigTables::Instance();
    // The full text is kept so that the table can be put back later in the test.
    const std::string shipped = ReadAsset("Config/TravelItems.csv");
    std::string without;
    for (std::size_t at = 0, next; at < shipped.size(); at = next) {
        next = shipped.find('\n', at);
        // Each piece keeps its line break, and a last line without one runs to the end of the
        // text.
        next = next == std::string::npos ? shipped.size() : next + 1;
        const std::string line = shipped.substr(at, next - at);
        // Matches the id only at the start of the line and with its comma, so removing item 1
        // keeps the row of item 11.
        if (line.rfind(std::to_string(item) + ",", 0) != 0) without += line;
    }
    tables.LoadTravelItems(without);
    View().UINew->CloseOrCollect();
    // Three seconds are enough for the flight to land and meet the missing row.
    Frames(3 * 60);
    EXPECT_TRUE(log.Contains("TravelItems has no row for item " + std::to_string(item)));
    EXPECT_TRUE(View().UINew->GetGameObject()->ActiveSelf()) << "the screen stays as it was";
    // The tables are shared by the whole program, so the row has to be back before the window is
    // opened again and before other tests run.
    tables.LoadTravelItems(shipped);

    Click("btn_Return");
    RunUntil([&] { return manager_->GetWindow<UIMega>() == nullptr; }, 60);
    manager_->CloseWindow<UIHome>();
    Frames(5);
    Open();
    // The box was recorded at the click, so the new window works the level out from the counters
    // although the flight never finished.
    EXPECT_EQ(mega_->Cell(item)->Level(), 1);
    // 8 won minus 2 spent: the box was paid for once.
    EXPECT_EQ(Progress(), "6/6");
    EXPECT_TRUE(BoxOpenable());
}

TEST_F(UIMegaViewTest, ABoxWithoutASequenceRowSpendsNothing) {
    qmtest::LogCapture log;
    Keys(880, 858, 45);  // more keys than the boxes take, as a damaged save may hold
    Open();
    // 880 - 858 leaves 22 keys against a price of 20, so the button is open and only the missing
    // row can stop the box.
    ASSERT_TRUE(BoxOpenable());
    Click("btn_Box");
    EXPECT_TRUE(log.Contains("ItemUnlockSequence has no row for box 46"));
    // The row has to be looked up before anything is spent; the other way round, the keys would be
    // gone with no item to show.
    EXPECT_EQ(User().TotalTravelKeysExpend, 858);
    EXPECT_EQ(User().TotalTravelBoxExpend, 45);
    EXPECT_EQ(Count("travel_item_unlock 46"), 0);
}

TEST_F(UIMegaViewTest, TheItemCheckShowsTheItemAtItsLevel) {
    // Two boxes that raise one item: the first item raised twice.
    const auto& sequence = ConfigTables::Instance().ItemUnlockSequenceTable();
    std::map<int, int> levels;
    int boxes = 0, second = 0;
    // Ends with boxes counting the one that raised an item for the second time, so that item
    // stands at level 2 and this box was the last to raise it.
    for (; boxes < 45 && second == 0; ++boxes) {
        if (++levels[sequence[static_cast<std::size_t>(boxes)].ItemID] == 2) second = sequence[static_cast<std::size_t>(boxes)].ItemID;
    }
    int spent = 0;
    for (int b = 0; b < boxes; ++b) spent += GameConfig::GetTargetNeedKeyCount(spent);
    Keys(spent, spent, boxes);
    Open();
    mega_->Cell(second)->ShowItem();
    EXPECT_EQ(Count("travel_item_check " + std::to_string(boxes)), 1) << "the box that last raised it";
    auto check = manager_->GetWindow<UIMegaItemCheck>();
    ASSERT_NE(check, nullptr);
    RunUntil([&] { return check->IsVisible(); }, 60);
    Frames(3);
    auto& view = *check->View();
    const auto& row = UIMegaView::ItemRow(second);
    // Slots count from 0, so level 2 uses index 1; the other slots stay empty and their objects
    // hidden.
    EXPECT_EQ(view.LevelTxts[1]->GetText(), ConfigTables::Instance().StringTableDict().at(440).description);
    EXPECT_EQ(view.NameTxts[1]->GetText(), "- " + ConfigTables::Instance().StringTableDict().at(row.ItemNameKey).description + " -");
    EXPECT_EQ(view.LevelTxts[0]->GetText(), "");
    const bool shown[] = {false, true, false};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(view.LevelObjs[static_cast<std::size_t>(i)]->ActiveSelf(), shown[i]) << i;
    ASSERT_NE(view.ItemImg->GetSprite(), nullptr);
    EXPECT_NE(view.ItemImg->GetSprite()->name.find(row.ItemLevel2), std::string::npos);
    view.OnButtonClick("btn_Close");
    RunUntil([&] { return manager_->GetWindow<UIMegaItemCheck>() == nullptr; }, 60);
    EXPECT_EQ(manager_->GetWindow<UIMegaItemCheck>(), nullptr);
}

TEST_F(UIMegaViewTest, HelpHidesTheBannerAndShowsItAgainOnClosing) {
    Keys(0);
    Open();
    Click("btn_Help");
    auto help = manager_->GetWindow<UIMegaHelp>();
    ASSERT_NE(help, nullptr);
    RunUntil([&] { return help->IsVisible(); }, 60);
    EXPECT_FALSE(AdManager::Instance().IsBannerShow());
    // One press of btn_Next is enough to close the help, within 14 frames.
    help->View()->OnButtonClick("btn_Next");
    Frames(14);
    EXPECT_EQ(manager_->GetWindow<UIMegaHelp>(), nullptr);
    EXPECT_TRUE(AdManager::Instance().IsBannerShow());
}

// Kept as artefacts of the run, for a reader to look at.
TEST_F(UIMegaViewTest, TheBoardAndTheNewItemAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    // Three boxes have cost 18, which leaves 22 keys: the board has items on it and the next box,
    // at 20, can be opened for the second picture.
    Keys(40, 18, 3);
    Open();
    Frames(10);
    Shot(presenter, "mega_board.png");
    Click("btn_Box");
    RunUntil([&] { return View().UINew->GetGameObject()->ActiveSelf(); }, 5 * 60);
    // 50 frames after the panel appears, so the picture catches it well into its animation and not
    // on its first frame.
    Frames(50);
    Shot(presenter, "mega_new_item.png");
}

TEST_F(UIMegaViewTest, TheEndedBoardAsDrawn) {
    engine::HeadlessRenderer backend(1080, 2135);
    engine::ScreenPresenter presenter(backend);
    // All 45 boxes are already opened and paid for, so the window has to come up in its ended
    // state without any collect.
    Keys(858, 858, 45);
    Open();
    Frames(10);
    EXPECT_TRUE(View().EndedObj->ActiveSelf());
    Shot(presenter, "mega_ended.png");
}

}  // namespace

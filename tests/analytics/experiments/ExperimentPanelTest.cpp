#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "analytics/experiments/ExperimentFixture.h"
#include "analytics/experiments/ExperimentPanel.h"
#include "analytics/experiments/ExperimentUIPanel.h"
#include "debugbox/DebugBoxToolKit.h"
#include "engine/ui/Layout.h"
#include "debugbox/RecordingGui.h"
#include "debugbox/UIFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/BackgroundWork.h"

namespace {

using namespace qmtest::experiments;
using Plinthar::ExperimentGroup;
using namespace Plinthar::Experiment;
using Corvelle::RemoteConfig::FetchResult;
using Gui = Pryglass::Box::RecordingGui;
using Pryglass::DebugBoxToolKit;
using Pryglass::MessageType;
using Pryglass::Box::DebugWidget;

// Two local experiments (two and three groups) and a remote one in group B,
// drawn from a seeded generator; the remote configuration answers at once
// unless the test holds it back.
class ExperimentPanelTest : public ExperimentTest {
protected:
    // The different group counts let the tests see that each row offers its own choices: C is
    // valid for the second experiment and an error for the first.
    static std::vector<LocalExpConfig> Locals() {
        return {Local("word_brain_list", 23, {1, 1}), Local("link_test", 25, {1, 1, 1})};
    }
    static RemoteExpConfig Remote() {
        return {"remote_test", 31, {{ExperimentGroup::A, {{"k", "1"}}}, {ExperimentGroup::B, {{"k", "2"}}}}};
    }
    // Has to run before Start or Begin, which register remote_. With answer false the fetch stays
    // pending and, given a limit of -1, holds the start at Initializing.
    void Prepare(bool answer = true) {
        remote_ = std::make_shared<RemoteStandIn>();
        remote_->Set("k", "2");
        if (answer) remote_->fetch.TrySetResult(FetchResult::Success);
        remote_->InitAPI();
    }
    void StartAll() {
        Prepare();
        ASSERT_EQ(Start(Locals(), {Remote()}), Status::Initialized);
        // The join events of the start are dropped, so later counts cover only what the page
        // caused.
        sent_.clear();
    }
    // A start may still be waiting without limit. Completing the fetch and stepping two frames
    // lets that wait finish before the remote and the module are released.
    void TearDown() override {
        if (remote_) remote_->fetch.TrySetResult(FetchResult::Failure);  // no wait outlives the test
        Frames(2);
        remote_.reset();
        ExperimentTest::TearDown();
    }
    bool Exists(const std::string& relative) const {
        return std::filesystem::exists(std::filesystem::path(engine::AppInfo::PersistentDataPath()) / relative);
    }
    // Whether the file is gone once the writes under way have ended.
    // A write already on a worker may put the file back for a moment before
    // the cleared save removes it again, so wait for the writes, not the file.
    bool Gone(const std::string& relative) {
        // The first call ends the writes now on workers, the frames let their follow-up work run
        // on the main thread, and the second call ends whatever that started.
        engine::SettleBackgroundWork();
        Frames(3);
        engine::SettleBackgroundWork();
        return !Exists(relative);
    }
    // The record on disk once the panel's save has landed.
    std::optional<LocalExperimentRecord> Saved(const std::string& name) {
        Settle(Plinthar::Archive::Archives::GetJsonArchive<LocalExperimentRecord>("pkg_exp_" + name)->Save());
        return Stored(name);
    }
    std::vector<std::string> AlertTexts() const {
        std::vector<std::string> texts;
        for (const auto& a : DebugBoxToolKit::Alerts()) texts.push_back(a.message);
        return texts;
    }
    static std::string Letter(ExperimentGroup group) {
        return std::string(1, char(std::tolower(Plinthar::ToString(group)[0])));
    }
    // Picks A or B only, so the result is a valid group for each of the three experiments.
    ExperimentGroup Other(const std::string& name) const {
        return module_->WhichGroup(name) == ExperimentGroup::A ? ExperimentGroup::B : ExperimentGroup::A;
    }
};

// Follows the drawn page across a start held open by the remote fetch. The page keeps a list of
// its own, read on initialisation or on enabling, so it first shows the notice, then an empty
// list, and the experiments only after OnEnable.
TEST_F(ExperimentPanelTest, TheDrawnPageWaitsForTheStartThenShowsEachExperiment) {
    Prepare(false);
    configuration_.RemoteTimeoutInMs = -1;
    // Begin is used because Start would wait for a task that cannot finish yet.
    Begin(Locals(), {Remote()});
    Frames(3);
    ASSERT_EQ(module_->CurrentStatus(), Status::Initializing);
    ExperimentPanel panel;
    EXPECT_EQ(panel.Title(), "分组实验");
    EXPECT_EQ(panel.Priority(), 70);
    EXPECT_EQ(panel.Height(), 600);
    EXPECT_TRUE(panel.InterceptTouchEvent());
    Gui gui;
    panel.OnInitialized();
    gui.Draw(panel);
    EXPECT_EQ(gui.Texts(Gui::Kind::Label), (std::vector<std::string>{"分组实验还未初始化成功..."}));

    remote_->fetch.TrySetResult(FetchResult::Success);
    Settle(module_->InitTask());
    gui.Draw(panel);
    EXPECT_EQ(gui.Texts(Gui::Kind::Label), (std::vector<std::string>{"分组实验为空..."})) << "read when enabled";
    panel.OnEnable();
    gui.Draw(panel);
    const auto brain = Plinthar::ToString(module_->WhichGroup("word_brain_list"));
    const auto link = Plinthar::ToString(module_->WhichGroup("link_test"));
    // Four labels per experiment in configured order, the locals before the remote. The number in
    // each third label is the count of groups, and B follows from the remote value k=2.
    EXPECT_EQ(gui.Texts(Gui::Kind::Label),
              (std::vector<std::string>{
                  "实验名:word_brain_list", "实验Id:23", "当前分组:" + brain + "【分组数：2】【来源:OriginGroup】",
                  "强制切换分组为:", "实验名:link_test", "实验Id:25", "当前分组:" + link + "【分组数：3】【来源:OriginGroup】",
                  "强制切换分组为:", "实验名:remote_test", "实验Id:31", "当前分组:B【分组数：2】【来源:OriginGroup】",
                  "强制切换分组为:"}));
    EXPECT_EQ(gui.Texts(Gui::Kind::Box), (std::vector<std::string>{"本地", "本地", "远程"}));
    // Only the remote experiment has a details button. No button for lifting a force appears,
    // since nothing is forced.
    EXPECT_EQ(gui.Texts(Gui::Kind::Button), (std::vector<std::string>{"清除实验存档", "清除实验存档", "配置详情", "清除实验存档"}));
    EXPECT_EQ(gui.Texts(Gui::Kind::Toggle), (std::vector<std::string>{"A", "B", "A", "B", "C", "A", "B"}));
    // Find gives the position of the first match, so this is the toggle of word_brain_list even
    // though other experiments have the same letter.
    const auto toggle = gui.Controls()[*gui.Find(Gui::Kind::Toggle, brain)];
    EXPECT_TRUE(toggle.value) << "the current group is on";
    EXPECT_EQ(toggle.depth, 3) << "in a row of a boxed block in the scroll view";
    EXPECT_EQ(gui.Controls()[*gui.Find(Gui::Kind::Label, "实验名:word_brain_list")].options.width, 300);

    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Button, "配置详情"));
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"配置详情为:k=2\n"}));
}

TEST_F(ExperimentPanelTest, TheDrawnPageForcesClearsAndClosesExperiments) {
    StartAll();
    ExperimentPanel panel;
    // The start has ended, so initialising the page is enough to fill its list here, without
    // OnEnable.
    panel.OnInitialized();
    Gui gui;
    gui.Draw(panel);

    const auto current = module_->WhichGroup("word_brain_list");
    // Clicking the toggle that is on already must not count as a switch.
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Toggle, Plinthar::ToString(current)));
    EXPECT_TRUE(sent_.empty()) << "the group on already";
    const auto other = Other("word_brain_list");
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Toggle, Plinthar::ToString(other)));
    EXPECT_EQ(Events("join_exp"), (std::vector<std::string>{"join_exp:current_group=23" + Letter(other) +
                                                            "|source=ForceGroup|referrer=ForceGroupPanel"}));
    // Forcing from the page is written to the record, unlike a runtime switch, and so lasts beyond
    // this run.
    EXPECT_EQ(Saved("word_brain_list")->forceGroup, other);
    gui.Draw(panel);
    EXPECT_TRUE(gui.Controls()[*gui.Find(Gui::Kind::Toggle, Plinthar::ToString(other))].value);

    // This button exists only while a group is forced; lifting the force also clears it in the
    // record.
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Button, "取消强制分组"));
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"操作成功！"}));
    EXPECT_EQ(Events("clearForceGroup"), (std::vector<std::string>{"clearForceGroup:exp=23"}));
    EXPECT_EQ(Saved("word_brain_list")->forceGroup, ExperimentGroup::Invalidate);
    gui.Draw(panel);
    EXPECT_FALSE(gui.Find(Gui::Kind::Button, "取消强制分组"));

    // A group the remote distribution decides cannot be forced into effect.
    module_->GetLocalExperiment("link_test")->DistributeGroup = ExperimentGroup::C;
    gui.Draw(panel);
    // The last argument picks the second "A", which belongs to link_test. The choice is stored,
    // but the distributed C still decides, so the alert says it has no effect for now.
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Toggle, "A", 1));
    EXPECT_EQ(AlertTexts().back(), "切换分组已成功，但当前分组来源为更高优先级的远程下发，目前将无法生效。");

    // The alerts so far are dialogs too; only the next one is looked at.
    while (!DebugBoxToolKit::Messages().empty()) DebugBoxToolKit::CloseMessage(0);
    ASSERT_TRUE(gui.Click(panel, Gui::Kind::Button, "清除实验存档"));
    auto dialogs = DebugBoxToolKit::Messages();
    ASSERT_EQ(dialogs.size(), 1u);
    auto dialog = dialogs[0];
    EXPECT_EQ(dialog->Type(), MessageType::Warning);
    EXPECT_EQ(dialog->Message().rfind("请注意:执行此操作将会清除该游戏实验分组存档数据.", 0), 0u);
    ASSERT_EQ(dialog->Menus().size(), 2u);
    EXPECT_EQ(dialog->Menus()[0].Title, "继续");
    EXPECT_EQ(dialog->Menus()[1].Title, "取消");
    // The second menu entry cancels: the dialog closes and all three experiments remain.
    dialog->Menus()[1].Action();
    EXPECT_TRUE(DebugBoxToolKit::Messages().empty());
    EXPECT_EQ(panel.Models().size(), 3u);

    gui.Click(panel, Gui::Kind::Button, "清除实验存档");
    dialog = DebugBoxToolKit::Messages().at(0);
    dialog->Menus()[0].Action();
    const auto open = DebugBoxToolKit::Messages();
    // Confirming opens an alert, which is a dialog too, so the list is not empty. The test looks
    // for this particular dialog.
    EXPECT_EQ(std::find(open.begin(), open.end(), dialog), open.end()) << "its dialog closed; the alert's is new";
    EXPECT_EQ(AlertTexts().back(), "清除实验存档成功!");
    // This event carries the experiment's name, where the others carry its id.
    EXPECT_EQ(Events("closeExp"), (std::vector<std::string>{"closeExp:exp=word_brain_list"}));
    EXPECT_TRUE(Gone("ObjectFiles/pkg_exp_word_brain_list.json"));
    ASSERT_EQ(panel.Models().size(), 2u);
    EXPECT_EQ(module_->WhichGroup("word_brain_list"), ExperimentGroup::Invalidate);
    gui.Draw(panel);
    EXPECT_FALSE(gui.Find(Gui::Kind::Label, "实验名:word_brain_list"));

    // The next start draws a new group for it.
    sent_.clear();
    ASSERT_EQ(Start(Locals(), {Remote()}), Status::Initialized);
    // Only the deleted experiment draws again; the other local one still has its record and
    // reports nothing new.
    EXPECT_EQ(Events("exp_new_group").size(), 1u);
}

// The retained page's widgets by name, under the item of experiment `index`.
class ExperimentUIPanelTest : public ExperimentPanelTest {
protected:
    // Builds the container after the base set-up, so that each test begins with an empty one.
    void SetUp() override {
        ExperimentPanelTest::SetUp();
        parent_ = engine::GameObject::CreateUI("SubPanel")->GetRectTransform();
        // The box's room for the page, laid out as its container lays pages:
        // every row in view.
        parent_->SetSizeDelta({1000, 800});
        parent_->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    }
    // The view comes last because it is built from what the first two calls have read.
    void Open(ExperimentUIPanel& panel) {
        panel.OnInitialized();
        panel.OnEnable();
        panel.OnCreateView(parent_);
    }
    // There is no list while the page shows a notice, and that counts as no rows.
    std::vector<DebugWidget*> Items(const ExperimentUIPanel& panel) const {
        auto* list = panel.ExperimentListView();
        return list ? list->Rows() : std::vector<DebugWidget*>{};
    }
    // Gives null for an index past the last row, so tests check the number of rows before using
    // the result.
    DebugWidget* Widget(const ExperimentUIPanel& panel, int index, const std::string& name) const {
        auto items = Items(panel);
        return index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]->Find(name) : nullptr;
    }
    // The texts of what the box's container holds directly.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        auto* object = parent_->GetGameObject();
        for (int i = 0; i < object->ChildCount(); ++i) {
            auto* w = object->GetChild(i)->GetComponent<DebugWidget>();
            texts.push_back(w ? (w->text.empty() ? object->GetChild(i)->Name() : w->text) : "?");
        }
        return texts;
    }
    engine::RectTransform* parent_ = nullptr;
};

// Unlike the drawn page, this one replaces its notice with the list by itself when the start ends,
// with no further call from the test.
TEST_F(ExperimentUIPanelTest, ThePageShowsANoticeUntilTheStartEndsThenTheList) {
    Prepare(false);
    configuration_.RemoteTimeoutInMs = -1;
    Begin(Locals(), {Remote()});
    Frames(3);
    ExperimentUIPanel panel;
    EXPECT_EQ(panel.Title(), "分组实验");
    EXPECT_EQ(panel.Priority(), 70);
    EXPECT_EQ(panel.Height(), 800);
    Open(panel);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"分组实验还未初始化成功..."}));
    // A page closed before the start ends leaves nothing waiting on it.
    auto closed = std::make_unique<ExperimentUIPanel>();
    closed->OnInitialized();
    closed->OnDestroy();
    closed.reset();

    remote_->fetch.TrySetResult(FetchResult::Success);
    Settle(module_->InitTask());
    // The page is updated by work that resumes after the init task, so it needs a few frames more.
    Frames(3);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ContentRoot"}));
    ASSERT_EQ(Items(panel).size(), 3u);
    EXPECT_EQ(panel.ExperimentListView()->fixedItemHeight, ExperimentUIPanel::ItemHeight);

    const std::string brain = Plinthar::ToString(module_->WhichGroup("word_brain_list"));
    const std::string link = Plinthar::ToString(module_->WhichGroup("link_test"));
    struct Row {
        const char *name, *id;
        std::string group;
        const char* source;
        bool details;
    };
    const Row rows[] = {{"word_brain_list", "23", brain + "【总分组数:2】", "本地", false},
                        {"link_test", "25", link + "【总分组数:3】", "本地", false},
                        {"remote_test", "31", "B【总分组数:2】", "远端", true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(Widget(panel, i, "exp_name")->text, rows[i].name);
        EXPECT_EQ(Widget(panel, i, "exp_id")->text, rows[i].id);
        EXPECT_EQ(Widget(panel, i, "exp_group")->text, rows[i].group);
        EXPECT_EQ(Widget(panel, i, "group_source")->text, "OriginGroup");
        EXPECT_EQ(Widget(panel, i, "source")->text, rows[i].source);
        // The details button shows for the remote experiment only.
        EXPECT_EQ(Widget(panel, i, "extra_btn")->visible, rows[i].details);
        EXPECT_FALSE(Widget(panel, i, "switchBtn")->visible);
        // The selector starts at A whatever the current group is, so it does not tell which group
        // applies.
        EXPECT_EQ(Widget(panel, i, "group_selector")->value, "A");
    }
    Widget(panel, 2, "extra_btn")->Click();
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{"配置详情为:k=2\n"}));
}

// A choice takes effect only when confirmed. Refused choices must show an alert, send no event and
// leave the button for lifting the force hidden.
TEST_F(ExperimentUIPanelTest, ConfirmForcesTheChosenGroupAndDeleteClosesTheExperiment) {
    StartAll();
    ExperimentUIPanel panel;
    Open(panel);
    ASSERT_EQ(Items(panel).size(), 3u);
    const auto other = Other("word_brain_list");

    struct Case {
        std::string choice;
        const char* alert;
        bool forced;
    };
    // Invalidate is refused with advice to delete instead, although the module's runtime switch
    // takes it as lifting a force. C is beyond the two groups, so the module's exception text is
    // shown after the error prefix. The last choice succeeds.
    for (const Case& c : {Case{"Invalidate", "错误!不可设置分组为不可用！可选择删除实验", false},
                          Case{"C", "错误!New group value [C] exception.", false},
                          Case{Plinthar::ToString(other), "切换分组成功！", true}}) {
        SCOPED_TRACE(c.choice);
        sent_.clear();
        Widget(panel, 0, "group_selector")->SetValue(c.choice);
        Widget(panel, 0, "confirm_btn")->Click();
        EXPECT_EQ(AlertTexts().back(), c.alert);
        EXPECT_EQ(Events("join_exp").size(), c.forced ? 1u : 0u);
        EXPECT_EQ(Widget(panel, 0, "switchBtn")->visible, c.forced);
    }
    // sent_ was cleared at the head of each pass, so this is the event of the successful one.
    EXPECT_EQ(Events("join_exp"), (std::vector<std::string>{"join_exp:current_group=23" + Letter(other) +
                                                            "|source=ForceGroup|referrer=ForceGroupPanel"}));
    EXPECT_EQ(Saved("word_brain_list")->forceGroup, other);
    EXPECT_EQ(Widget(panel, 0, "group_source")->text, "ForceGroup");

    // Lifts the force in memory and in the record, and the button hides again.
    Widget(panel, 0, "switchBtn")->Click();
    EXPECT_EQ(AlertTexts().back(), "操作成功！");
    EXPECT_EQ(Saved("word_brain_list")->forceGroup, ExperimentGroup::Invalidate);
    EXPECT_FALSE(Widget(panel, 0, "switchBtn")->visible);

    // Deleted right after a force, while that save may still be writing.
    Widget(panel, 0, "group_selector")->SetValue(Plinthar::ToString(other));
    Widget(panel, 0, "confirm_btn")->Click();
    Widget(panel, 0, "delete_btn")->Click();
    // The earlier save must not bring the file back after the deletion.
    EXPECT_TRUE(Gone("ObjectFiles/pkg_exp_word_brain_list.json"));
    ASSERT_EQ(Items(panel).size(), 2u);
    // The rows move up after a deletion, so index 0 is now the second experiment; the two clicks
    // further down therefore delete different ones.
    EXPECT_EQ(Widget(panel, 0, "exp_name")->text, "link_test");

    // With every experiment closed, a view built afresh says so.
    Widget(panel, 0, "delete_btn")->Click();
    Widget(panel, 0, "delete_btn")->Click();
    EXPECT_TRUE(Items(panel).empty());
    // The old container still holds the first view, so a new one is used to see only what the page
    // builds for an empty list.
    parent_ = engine::GameObject::CreateUI("SubPanel")->GetRectTransform();
    panel.OnCreateView(parent_);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"当前分组实验为空..."}));
}

}  // namespace

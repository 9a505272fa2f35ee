/*
 * Draws a debug panel that lists the open experiments and lets a tester force a group, cancel a
 * forced one or clear stored data. OnDraw works on the panel's model list, which Reload refills
 * from ExperimentClient, and DrawItem acts on a button in the same pass that draws it. Clearing
 * goes through a confirmation dialog, which can outlast that pass and so shares ownership of the
 * list.
 */
#include "analytics/experiments/ExperimentPanel.h"

#include <exception>

#include "analytics/experiments/ExperimentModule.h"
#include "analytics/experiments/LocalExperiments.h"
#include "analytics/experiments/RemoteExperiments.h"
#include "debugbox/DebugBox.h"
#include "debugbox/DebugGui.h"
#include "engine/core/Format.h"

namespace Plinthar::Experiment {
namespace {

using Pryglass::DebugBox;
using Pryglass::MessageSlice;
using Pryglass::MessageType;
using Pryglass::Box::DebugGui;
using Pryglass::Box::GuiOptions;

GuiOptions Width(float width) {
    GuiOptions options;
    options.width = width;
    return options;
}

// Tells the user that stored group data will be cleared while the experiment itself remains and is
// grouped anew at the next game start.
constexpr const char* kClearWarning =
    "请注意:执行此操作将会清除该游戏实验分组存档数据.并且不会真正移除实验，实验将在下次游戏启动时重新创建分组信息("
    "如需移除实验，请前往Pryglass/实验/设置)。是否继续";

}  // namespace

void ExperimentPanel::Reload(std::vector<ExperimentItem>& models) {
    models.clear();
    for (auto& experiment : ExperimentClient::GetAllOpenedExperiments()) models.emplace_back(std::move(experiment));
}

void ExperimentPanel::OnDraw() {
    // This label also stays up after a failed start, since that status is not Initialized either.
    if (!ExperimentClient::IsInitialized()) {
        DebugGui::Label("分组实验还未初始化成功...");
        return;
    }
    if (models_->empty()) {
        DebugGui::Label("分组实验为空...");
        return;
    }
    GuiOptions fill;
    fill.expandWidth = true;
    const auto scroll = DebugGui::BeginScrollView({scrollX_, scrollY_}, fill);
    scrollX_ = scroll.x;
    scrollY_ = scroll.y;
    // A button may reload the list while it is drawn: draw this pass's copy.
    const auto items = *models_;
    for (const auto& item : items) DrawItem(item);
    DebugGui::EndScrollView();
}

void ExperimentPanel::DrawItem(const ExperimentItem& item) {
    auto& experiment = *item.Experiment;
    auto* remote = dynamic_cast<RemoteExperiment*>(&experiment);
    // Group and source are read once, so the rest of this pass shows the old values even after a
    // button changes them.
    const auto group = experiment.Group();
    const auto source = experiment.GroupSource();
    DebugGui::BeginVertical("box");

    DebugGui::BeginHorizontal();
    DebugGui::Label("实验名:" + experiment.Name(), Width(300));
    DebugGui::Box(remote ? "远程" : "本地", Width(60));
    DebugGui::EndHorizontal();
    DebugGui::Label("实验Id:" + std::to_string(experiment.Id()));

    DebugGui::BeginHorizontal();
    DebugGui::Label(engine::Format("当前分组:{0}【分组数：{1}】【来源:{2}】",
                                   group == ExperimentGroup::Invalidate ? std::string("-") : Plinthar::ToString(group),
                                   experiment.GroupCount(), ToString(source)),
                    Width(280));
    if (remote && DebugGui::Button("配置详情")) {
        DebugBox::Alert("配置详情为:" + remote->GetEntriesDesc(), MessageType::Info);
    }
    if (source == GroupSource::ForceGroup && DebugGui::Button("取消强制分组")) {
        if (auto* local = dynamic_cast<LocalExperiment*>(&experiment)) LocalExperimentHelper::ClearForceGroup(local);
        if (remote) RemoteExperimentHelper::ClearForceGroup(remote);
        DebugBox::Alert("操作成功！", MessageType::Info);
        Reload();
    }
    DebugGui::EndHorizontal();

    DebugGui::BeginHorizontal();
    DebugGui::Label("强制切换分组为:");
    // Counting starts at 1 because 0 is Invalidate; a group count of 3 offers A, B and C.
    for (int i = 1; i <= experiment.GroupCount(); ++i) {
        const auto choice = static_cast<ExperimentGroup>(i);
        const bool current = group == choice;
        // The toggle of the current group is passed true, so a true result from it is no sign of a
        // click. Testing !current keeps plain redrawing from forcing the same group again.
        if (DebugGui::Toggle(current, Plinthar::ToString(choice)) && !current) ForceGroup(experiment, choice);
    }
    DebugGui::EndHorizontal();

    if (DebugGui::Button("清除实验存档")) AskToClear(experiment.Name());
    DebugGui::EndVertical();
}

void ExperimentPanel::ForceGroup(BasicExperiment& experiment, ExperimentGroup group) {
    try {
        ExperimentClient::SwitchExperimentIntoGroupForce(experiment.Name(), group, "ForceGroupPanel", true);
    } catch (const std::exception& e) {
        // The experiment may have been closed since this pass began.
        DebugBox::Alert(std::string("错误!") + e.what(), MessageType::Error);
        return;
    }
    // The force has been accepted here, but a distributed group still takes priority, so the user
    // is warned that the choice has no effect for now.
    if (experiment.GroupSource() == GroupSource::DistributeGroup) {
        DebugBox::Alert("切换分组已成功，但当前分组来源为更高优先级的远程下发，目前将无法生效。", MessageType::Warning);
    }
}

void ExperimentPanel::AskToClear(const std::string& experimentName) {
    // The callback gets its own shared pointer to the list, so it can reload it without relying on
    // the panel still existing.
    auto models = models_;
    auto slice = std::make_shared<MessageSlice>(MessageType::Warning, kClearWarning, "继续",
                                                [models, experimentName](MessageSlice& dialog) {
                                                    ExperimentClient::CloseExperiment(experimentName);
                                                    Reload(*models);
                                                    DebugBox::Alert("清除实验存档成功!", MessageType::Info);
                                                    dialog.Close();
                                                });
    // A weak pointer avoids a cycle, as the dialog stores this menu callback and a shared pointer
    // in it would keep the dialog alive.
    std::weak_ptr<MessageSlice> dialog = slice;
    slice->AddMenu("取消", [dialog] {
        if (auto open = dialog.lock()) open->Close();
    });
    DebugBox::Message(std::move(slice));
}

}  // namespace Plinthar::Experiment

/*
 * Builds and drives a debug page that lists the opened experiments and lets a tester force, clear
 * or close them. MakeItem creates rows that hold no experiment yet; BindItem stores one in a row's
 * userData, and the click handlers read it back from there. A change made through a row ends in
 * Reload, which takes a new snapshot from ExperimentClient into items_ and refreshes the list. If
 * the page is set up before the client is initialized, Listen waits for it and then replaces the
 * notice with the list.
 */
#include "analytics/experiments/ExperimentUIPanel.h"

#include <exception>

#include "analytics/experiments/ExperimentModule.h"
#include "analytics/experiments/LocalExperiments.h"
#include "analytics/experiments/RemoteExperiments.h"
#include "debugbox/DebugBox.h"
#include "debugbox/UIFactory.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tasks/Waits.h"

namespace Plinthar::Experiment {
namespace {

using Pryglass::DebugBox;
using Pryglass::MessageType;
using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

// The selector's names, by group value.
std::vector<std::string> GroupNames() {
    // Names must stay in value order with Invalidate first, because Confirm casts a name's
    // position straight back to a group. With Invalidate at 0, "C" sits at position 3 and becomes
    // group 3.
    std::vector<std::string> names;
    for (int g = static_cast<int>(ExperimentGroup::Invalidate); g <= static_cast<int>(ExperimentGroup::H); ++g) {
        names.push_back(Plinthar::ToString(static_cast<ExperimentGroup>(g)));
    }
    return names;
}

DebugWidget* Row(DebugWidget* parent) {
    auto* row = UIFactory::Add(parent, UIFactory::CreateElement(DebugWidget::Kind::Element, "Row"));
    row->row = true;
    return row;
}

// The name is the key that BindItem passes to Find, so only labels whose text changes per
// experiment need their own; fixed captions keep the default.
DebugWidget* Label(DebugWidget* parent, const std::string& text, const std::string& name = "Label") {
    auto* label = UIFactory::Add(parent, UIFactory::CreateLabel());
    label->text = text;
    label->GetGameObject()->SetName(name);
    return label;
}

DebugWidget* Button(DebugWidget* parent, const std::string& text, const std::string& name) {
    auto* button = UIFactory::Add(parent, UIFactory::CreateButton());
    button->text = text;
    button->GetGameObject()->SetName(name);
    return button;
}

// The pointer form of any_cast gives null instead of throwing, so a row that was never bound
// yields nullptr. The type must match exactly what BindItem stores, a shared_ptr to
// BasicExperiment and not to a derived class.
std::shared_ptr<BasicExperiment> ItemOf(const DebugWidget* item) {
    const auto* experiment = std::any_cast<std::shared_ptr<BasicExperiment>>(&item->userData);
    return experiment ? *experiment : nullptr;
}

}  // namespace

// The wait is cancelled first because its condition reads IsEnable and Parent from this object.
ExperimentUIPanel::~ExperimentUIPanel() {
    StopListening();
    // Its widgets' handlers point into this page: they go with it.
    if (auto* root = ContentRoot_.Get()) engine::Object::Destroy(root->GetGameObject());
}

void ExperimentUIPanel::OnInitialized() {
    // A page set up after the start needs no wait, since OnCreateView can show the list directly.
    // The second test keeps a repeated call from starting another wait beside the running one.
    if (ExperimentClient::IsInitialized() || listening_) return;
    listening_ = std::make_unique<engine::CancellationTokenSource>();
    Listen(listening_->Token()).Forget();
}

void ExperimentUIPanel::StopListening() {
    if (listening_) listening_->Cancel();
    listening_.reset();
}

engine::Task<> ExperimentUIPanel::Listen(engine::CancellationToken token) {
    // Once cancelled, this page may be gone: touch nothing of it.
    try {
        // All three are needed: the client to list experiments, an enabled page, and a container
        // from OnCreateView to put the list into.
        co_await engine::WaitUntil(
            [this] { return ExperimentClient::IsInitialized() && IsEnable && Parent.Get() != nullptr; }, token);
    } catch (const engine::OperationCanceledException&) {
        co_return;
    }
    // Tested again before the next line, which is the first to touch a member after the wait.
    if (token.IsCancellationRequested()) co_return;
    auto* parent = Parent.Get();
    if (!parent) co_return;
    if (!ContentRoot_.Get()) BuildContentRoot();
    auto* rootObject = ContentRoot_->GetGameObject();
    auto* parentObject = parent->GetGameObject();
    // Clears the notice but spares the content root, which may already be in this container.
    // Counting down keeps the remaining indexes valid while children are removed.
    for (int i = parentObject->ChildCount() - 1; i >= 0; --i) {
        auto* child = parentObject->GetChild(i);
        if (child != rootObject) engine::Object::DestroyImmediate(child);
    }
    UIFactory::Add(parent, ContentRoot_.Get());
    Reload();
    listening_.reset();
}

void ExperimentUIPanel::OnCreateView(engine::RectTransform* parent) {
    Parent = parent;
    // The box may have destroyed the root with its last container.
    if (!ContentRoot_.Get()) BuildContentRoot();
    const bool initialized = ExperimentClient::IsInitialized();
    // An initialized client with no opened experiments also gets a notice, with a different text
    // from the one shown before the start.
    if (initialized && !ExperimentClient::GetAllOpenedExperiments().empty()) {
        UIFactory::Add(parent, ContentRoot_.Get());
        Reload();
        return;
    }
    auto* notice = UIFactory::Add(parent, UIFactory::CreateSubLabel());
    notice->text = initialized ? "当前分组实验为空..." : "分组实验还未初始化成功...";
    notice->alignment = engine::TextAnchor::MiddleCenter;
}

// Leaves the new root without a parent; OnCreateView or Listen attaches it. Both callers test
// ContentRoot_ first, so a root that still exists is used again.
void ExperimentUIPanel::BuildContentRoot() {
    auto* root = UIFactory::CreateElement(DebugWidget::Kind::Element, "ContentRoot");
    root->flexGrow = 1;
    auto* list = UIFactory::Add(root, UIFactory::CreateElement(DebugWidget::Kind::ListView, "ExperimentListView"));
    list->flexGrow = 1;
    list->fixedItemHeight = ItemHeight;
    list->makeItem = [this] { return MakeItem(); };
    list->bindItem = [this](DebugWidget* item, int index) { BindItem(item, index); };
    ContentRoot_ = root;
    ExperimentListView_ = list;
}

// A row can be bound to another experiment later, so the handlers capture the row and look up its
// experiment at the moment of the click.
DebugWidget* ExperimentUIPanel::MakeItem() {
    auto* item = UIFactory::CreateElement(DebugWidget::Kind::Element, "ExperimentItem");
    auto* box = UIFactory::Add(item, UIFactory::CreateElement(DebugWidget::Kind::Element, "BorderBox"));
    box->styleClass = "BorderBox";
    box->paddingBottom = 16;
    box->maxHeight = 236;

    auto* nameRow = Row(box);
    Label(nameRow, "实验名:");
    Label(nameRow, "", "exp_name");
    auto* idRow = Row(box);
    Label(idRow, "实验ID:");
    Label(idRow, "", "exp_id");

    auto* groupRow = Row(box);
    Label(groupRow, "当前分组:");
    Label(groupRow, "", "exp_group");
    Button(groupRow, "配置详情", "extra_btn")->clicked.Add([item] {
        // The temporary shared_ptr ends with this statement; the copy in the row's userData keeps
        // the experiment alive for the alert. A local experiment fails the cast and nothing is
        // shown.
        auto* remote = dynamic_cast<RemoteExperiment*>(ItemOf(item).get());
        if (remote) DebugBox::Alert("配置详情为:" + remote->GetEntriesDesc(), MessageType::Info);
    });
    Button(groupRow, "取消强制分组", "switchBtn")->clicked.Add([this, item] {
        // Held in a variable so that the experiment lives through the clearing. At most one of the
        // two casts below succeeds.
        auto experiment = ItemOf(item);
        if (auto* local = dynamic_cast<LocalExperiment*>(experiment.get())) LocalExperimentHelper::ClearForceGroup(local);
        if (auto* remote = dynamic_cast<RemoteExperiment*>(experiment.get())) {
            RemoteExperimentHelper::ClearForceGroup(remote);
        }
        DebugBox::Alert("操作成功！", MessageType::Info);
        Reload();
    });

    auto* sourceRow = Row(box);
    Label(sourceRow, "分组源:");
    Label(sourceRow, "", "group_source");

    auto* forceRow = Row(box);
    Label(forceRow, "强制切换分组为:");
    auto* selector = UIFactory::Add(forceRow, UIFactory::CreateEnumField(GroupNames()));
    selector->GetGameObject()->SetName("group_selector");
    // Starts on a group Confirm accepts, unlike Invalidate, the first name in the list.
    selector->value = Plinthar::ToString(ExperimentGroup::A);
    selector->marginLeft = 16;
    selector->minWidth = 140;
    Button(forceRow, "确定", "confirm_btn")->clicked.Add([this, item, selector] {
        // With nothing selected the name is empty, matches no group and ends in Confirm's error
        // alert.
        Confirm(ItemOf(item), selector->value.value_or(""));
    });
    Button(forceRow, "删除实验", "delete_btn")->clicked.Add([this, item] {
        if (auto experiment = ItemOf(item)) ExperimentClient::CloseExperiment(experiment->Name());
        Reload();
    });

    // Added to the row itself and not to the bordered box, so the zero offsets place the badge at
    // the row's top right corner. BindItem fills in its text.
    auto* source = Label(item, "", "source");
    source->top = 0;
    source->right = 0;
    source->backgroundColor = {0, 1, 0, 1};
    source->color = {1, 1, 1, 1};
    source->borderRadius = 12;
    source->opacity = 0.6f;
    return item;
}

// Turns the name back into a group by its position in GroupNames. An unknown name leaves
// Invalidate, which is refused here because clearing a forced group has its own button.
void ExperimentUIPanel::Confirm(const std::shared_ptr<BasicExperiment>& experiment, const std::string& groupName) {
    if (!experiment) return;
    const auto names = GroupNames();
    auto group = ExperimentGroup::Invalidate;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == groupName) group = static_cast<ExperimentGroup>(i);
    }
    if (group == ExperimentGroup::Invalidate) {
        DebugBox::Alert("错误!不可设置分组为不可用！可选择删除实验", MessageType::Error);
        return;
    }
    // A failed switch is reported with the exception's text and returns before Reload, so the list
    // is not refreshed.
    try {
        ExperimentClient::SwitchExperimentIntoGroupForce(experiment->Name(), group, "ForceGroupPanel", true);
    } catch (const std::exception& e) {
        DebugBox::Alert(std::string("错误!") + e.what(), MessageType::Error);
        return;
    }
    DebugBox::Alert("切换分组成功！", MessageType::Info);
    Reload();
}

// Each name given to Find must match one set in MakeItem; rename them together.
void ExperimentUIPanel::BindItem(DebugWidget* item, int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) return;
    const auto& experiment = items_[static_cast<std::size_t>(index)];
    // This copy shares ownership, so the row's experiment stays valid even after Reload replaces
    // items_.
    item->userData = experiment;
    const bool remote = experiment->ExperimentMode() == ExperimentMode::Remote;
    const auto source = experiment->GroupSource();
    item->Find("source")->text = remote ? "远端" : "本地";
    item->Find("exp_name")->text = experiment->Name();
    item->Find("exp_id")->text = std::to_string(experiment->Id());
    item->Find("exp_group")->text = Plinthar::ToString(experiment->Group()) +
                                    engine::Format("【总分组数:{0}】", experiment->GroupCount());
    item->Find("group_source")->text = ToString(source);
    item->Find("extra_btn")->visible = remote;
    // A local experiment with a distributed group reports DistributeGroup even if a group is
    // forced as well, so the button is hidden then.
    item->Find("switchBtn")->visible = source == GroupSource::ForceGroup;
}

// The snapshot and the count must be set before Refresh, because BindItem reads items_ by index.
void ExperimentUIPanel::Reload() {
    items_ = ExperimentClient::GetAllOpenedExperiments();
    auto* list = ExperimentListView_.Get();
    // Without a list, because none was built or it was destroyed with its container, only the
    // snapshot is updated.
    if (!list) return;
    list->itemCount = static_cast<int>(items_.size());
    list->Refresh();
}

}  // namespace Plinthar::Experiment

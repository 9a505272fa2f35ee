#include "debugbox/ConsolePanel.h"

#include <algorithm>

#include "debugbox/LogCache.h"
#include "debugbox/LogLevelExtension.h"
#include "debugbox/UIFactory.h"
#include "engine/core/Player.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Pryglass::Box {
namespace {

constexpr float kRowHeight = 48;
// What one row or the detail shows of a long line, a little more than fits
// (a row's overflow is clipped, but its letters are still drawn); the copy
// keeps it whole.
constexpr int kRowCharacters = 36;
constexpr int kDetailCharacters = 4000;
const engine::Color kErrorColor{1, 0.45f, 0.4f, 1};

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "Verbose";
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
    }
    return "Verbose";
}

DebugWidget* Row(DebugWidget* parent, const char* name) {
    auto* row = UIFactory::Add(parent, UIFactory::CreateElement(DebugWidget::Kind::Element, name));
    row->row = true;
    return row;
}

DebugWidget* Toggle(DebugWidget* parent, const char* text, bool on) {
    auto* toggle = UIFactory::Add(parent, UIFactory::CreateToggle());
    toggle->GetGameObject()->SetName(text);
    toggle->text = text;
    toggle->value = on ? "True" : "False";
    toggle->flexGrow = 1;
    return toggle;
}

}  // namespace

ConsolePanel::~ConsolePanel() { OnDestroy(); }

std::string ConsolePanel::RowText(const LogEntry& entry) {
    return "[" + entry.datetime + "]" + LogLevelExtension::Mark(entry.level) + " " + entry.tag + ":" + entry.message;
}

std::string ConsolePanel::ErrorLine() const {
    auto* line = errorLine_.Get();
    return line && line->visible ? line->text : std::string();
}

void ConsolePanel::OnInitialized() {
    LogCache::Initialized();
    if (subscribed_) return;
    subscribed_ = true;
    dataHandle_ = LogCache::DataChanged().Add([this] {
        if (enabled_) {
            dirty_ = true;  // once a frame, however many lines come
        } else {
            ++changes_;
        }
    });
}

void ConsolePanel::OnEnable() {
    enabled_ = true;
    frameHandle_ = engine::Player::Instance().OnLateUpdate.Add([this] {
        OnKeys();
        if (!dirty_) return;
        dirty_ = false;
        RefreshLogList();
    });
}

void ConsolePanel::OnDisable() {
    enabled_ = false;
    if (dirty_) ++changes_;
    dirty_ = false;
    engine::Player::Instance().OnLateUpdate.Remove(frameHandle_);
    frameHandle_ = 0;
    // Out of the container before the box empties it: the view is kept.
    if (auto* root = root_.Get()) {
        root->GetGameObject()->SetActive(false);
        root->GetTransform()->SetParent(nullptr, false);
    }
}

void ConsolePanel::OnDestroy() {
    entries_.clear();
    if (subscribed_) LogCache::DataChanged().Remove(dataHandle_);
    subscribed_ = false;
    if (frameHandle_) engine::Player::Instance().OnLateUpdate.Remove(frameHandle_);
    frameHandle_ = 0;
    if (auto* root = root_.Get()) engine::Object::Destroy(root->GetGameObject());
    root_ = nullptr;
}

void ConsolePanel::OnCreateView(engine::RectTransform* parent) {
    if (!root_.Get()) Build();
    auto* root = root_.Get();
    UIFactory::Add(parent, root);
    root->GetGameObject()->SetActive(true);
    if (changes_ > 0) {
        changes_ = 0;
        RefreshLogList();
    }
}

void ConsolePanel::Build() {
    auto* root = UIFactory::CreateElement(DebugWidget::Kind::Element, "ConsolePanel");
    root->flexGrow = 1;
    root_ = root;

    auto* searchRow = Row(root, "SearchRow");
    searchRow->minHeight = 46;
    auto* search = UIFactory::Add(searchRow, UIFactory::CreateTextField());
    search->GetGameObject()->SetName("Search");
    search->text = "搜索:";
    search->value = "";
    search->maxHeight = 46;
    search->labelMinWidth = 0;
    search->changed.Add([this](const std::optional<std::string>&) { RefreshLogList(); });
    search->Present();
    // Every keystroke filters, not only the end of an edit.
    if (auto* field = search->GetGameObject()->GetComponentInChildren<engine::InputField>(true)) {
        engine::Ref<DebugWidget> weak = search;
        field->OnValueChanged.Add([this, weak](const std::string& typed) {
            auto* widget = weak.Get();
            if (!widget || widget->value == typed) return;
            widget->value = typed;
            RefreshLogList();
        });
    }
    search_ = search;
    regex_ = Toggle(searchRow, "正则匹配", false);
    regex_->flexGrow = 0;
    regex_->minWidth = 150;
    regex_->changed.Add([this](const std::optional<std::string>&) { RefreshLogList(); });
    auto* clear = UIFactory::Add(searchRow, UIFactory::CreateButton());
    clear->GetGameObject()->SetName("清空");
    clear->text = "清空";
    clear->minWidth = 100;
    clear->clicked.Add([this] { ClearAll(); });

    auto* error = UIFactory::Add(root, UIFactory::CreateLabel());
    error->GetGameObject()->SetName("SearchError");
    error->color = kErrorColor;
    error->wrap = true;
    error->richText = false;
    error->visible = false;
    errorLine_ = error;

    auto* sources = Row(root, "SourceRow");
    sources->childAlignment = engine::TextAnchor::MiddleCenter;
    sources->marginTop = sources->marginBottom = 16;
    sources->minHeight = 40;
    virtualLog_ = Toggle(sources, "虚拟日志", true);
    debugLog_ = Toggle(sources, "调试日志", true);
    listen_ = Toggle(sources, "持续监听", LogCache::IsEnable());
    lockScroll_ = Toggle(sources, "锁定滚动", true);
    for (auto* toggle : {virtualLog_.Get(), debugLog_.Get()}) {
        toggle->changed.Add([this](const std::optional<std::string>&) { RefreshLogList(); });
    }
    // Only the cache's switch: the engine subscription stays as it is.
    listen_->changed.Add([](const std::optional<std::string>& on) { LogCache::SetIsEnable(on && *on == "True"); });

    auto* levelRow = Row(root, "LevelRow");
    std::vector<std::string> names;
    for (auto level : AllLogLevels) names.emplace_back(LevelName(level));
    auto* level = UIFactory::Add(levelRow, UIFactory::CreateEnumField(names));
    level->GetGameObject()->SetName("日志等级");
    level->text = "日志等级";
    level->value = "Verbose";
    level->flexGrow = 1;
    level->changed.Add([this](const std::optional<std::string>&) { RefreshLogList(); });
    level_ = level;

    auto* list = UIFactory::Add(root, UIFactory::CreateElement(DebugWidget::Kind::ListView, "LogList"));
    list->flexGrow = 1;
    list->styleClass = "BorderBox";
    list->paddingLeft = list->paddingRight = list->paddingTop = list->paddingBottom = 16;
    list->fixedItemHeight = kRowHeight;
    list->makeItem = [] {
        auto* row = UIFactory::CreateElement(DebugWidget::Kind::Element, "LogRow");
        auto* label = UIFactory::Add(row, UIFactory::CreateLabel());
        label->GetGameObject()->SetName("Text");
        label->ellipsis = kRowCharacters;
        label->richText = false;
        return row;
    };
    list->bindItem = [this](DebugWidget* row, int index) {
        if (index < 0 || index >= static_cast<int>(entries_.size())) return;
        const auto& entry = entries_[static_cast<std::size_t>(index)];
        auto* label = row->Find("Text");
        label->text = RowText(entry);
        label->color = LogLevelExtension::Color(entry.level);
    };
    list->selectionChanged.Add([this](int index) { Select(index); });
    list_ = list;

    auto* details = UIFactory::Add(root, UIFactory::CreateElement(DebugWidget::Kind::ScrollView, "DetailView"));
    details->height = 200;
    details->marginTop = 10;
    details->paddingLeft = details->paddingRight = details->paddingTop = details->paddingBottom = 16;
    details->styleClass = "BorderBox";
    auto* detail = UIFactory::Add(details, UIFactory::CreateLabel());
    detail->GetGameObject()->SetName("Detail");
    detail->wrap = true;
    detail->richText = true;
    detail->ellipsis = kDetailCharacters;
    detail->Present();
    // A tap on the detail copies it.
    if (auto* text = detail->GetGameObject()->GetComponent<engine::Text>()) text->SetRaycastTarget(true);
    auto* copy = detail->GetGameObject()->AddComponent<engine::Button>();
    copy->onClick.AddListener([this] { CopyDetail(); });
    detail_ = detail;
    auto* stack = UIFactory::Add(details, UIFactory::CreateLabel());
    stack->GetGameObject()->SetName("Stack");
    stack->wrap = true;
    stack->richText = false;
    stack->ellipsis = kDetailCharacters;
    stack_ = stack;
}

int ConsolePanel::LevelMask() const {
    auto* level = level_.Get();
    const std::string chosen = level && level->value ? *level->value : "Verbose";
    for (auto each : AllLogLevels) {
        if (chosen == LevelName(each)) return each == LogLevel::Verbose ? kAllLogLevels : static_cast<int>(each);
    }
    return kAllLogLevels;
}

void ConsolePanel::RefreshLogList() {
    auto* root = root_.Get();
    auto* list = list_.Get();
    if (!root || !list || !root->GetTransform()->Parent()) return;  // only while attached
    auto* search = search_.Get();
    const std::string filter = search && search->value ? *search->value : std::string();
    const auto error = LogCache::GetLogEntries(entries_, LevelMask(), regex_->IsOn(), filter, virtualLog_->IsOn(),
                                               debugLog_->IsOn());
    if (auto* line = errorLine_.Get()) {
        line->visible = error.has_value();
        line->text = error.value_or("");
    }
    if (list->selectedIndex >= static_cast<int>(entries_.size())) Select(-1);
    list->itemCount = static_cast<int>(entries_.size());
    list->Refresh();
    if (!lockScroll_->IsOn()) list->ScrollToEnd();
}

void ConsolePanel::Select(int index) {
    auto* detail = detail_.Get();
    auto* stack = stack_.Get();
    if (!detail || !stack) return;
    if (index < 0 || index >= static_cast<int>(entries_.size())) {
        if (auto* list = list_.Get()) list->selectedIndex = -1;
        detail->text.clear();
        stack->text.clear();
        copyText_.clear();
        return;
    }
    const auto& entry = entries_[static_cast<std::size_t>(index)];
    detail->text = entry.tag.empty() ? entry.message : entry.tag + ":" + entry.message;
    detail->color = LogLevelExtension::Color(entry.level);
    stack->text = entry.stacktrace.value_or("");
    copyText_ = entry.message + "\n" + entry.stacktrace.value_or("");
}

void ConsolePanel::CopyDetail() const {
    if (!copyText_.empty()) engine::Clipboard::SetText(copyText_);
}

void ConsolePanel::OnKeys() {
    auto* list = list_.Get();
    auto* root = root_.Get();
    if (!list || !root || !root->GetGameObject()->ActiveInHierarchy()) return;
    // A focused search field takes the keys itself.
    for (auto* field : root->GetGameObject()->GetComponentsInChildren<engine::InputField>()) {
        if (field->IsFocused()) return;
    }
    for (const auto& key : engine::Input::KeyPresses()) {
        if (key.key == engine::KeyCode::PageUp) list->ScrollPages(-1);
        if (key.key == engine::KeyCode::PageDown) list->ScrollPages(1);
    }
}

void ConsolePanel::ClearAll() {
    entries_.clear();
    LogCache::Clear();
    Select(-1);
    RefreshLogList();
}

}  // namespace Pryglass::Box

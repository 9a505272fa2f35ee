#include "debugbox/legacy/ConsolePanelLegacy.h"

#include <algorithm>

#include "debugbox/ConsolePanel.h"
#include "debugbox/DebugGui.h"
#include "debugbox/LogCache.h"
#include "debugbox/LogLevelExtension.h"
#include "debugbox/legacy/LayoutOptions.h"
#include "engine/core/Format.h"

namespace Pryglass::Box {
namespace {

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kErrorColor{1, 0.45f, 0.4f, 1};
const engine::Color kHighlight{0.25f, 0.45f, 0.8f, 0.6f};
// What a row or the detail shows of a long line; the copy keeps it whole.
constexpr int kRowCharacters = 200;
constexpr int kDetailCharacters = 4000;

GuiOptions Check() {
    GuiOptions o;
    o.width = 80;
    o.height = 24;
    o.color = kWhite;
    o.fontSize = 14;
    o.alignment = engine::TextAnchor::MiddleLeft;
    return o;
}

std::string Checked(bool on, const char* text) { return std::string(on ? "☑" : "☐") + text; }

}  // namespace

ConsolePanelLegacy::~ConsolePanelLegacy() { OnDestroy(); }

int& ConsolePanelLegacy::LevelMask() {
    static int mask = kAllLogLevels;
    return mask;
}

std::string ConsolePanelLegacy::CopyText(const LogEntry& entry) {
    return engine::Format("{0}{2}{2}{1}", entry.message, entry.stacktrace.value_or(""), "\n");
}

void ConsolePanelLegacy::OnInitialized() {
    LogCache::Initialized();
    if (!dataHandle_) dataHandle_ = LogCache::DataChanged().Add([this] { ++changes_; });
}

void ConsolePanelLegacy::OnDestroy() {
    if (dataHandle_) LogCache::DataChanged().Remove(dataHandle_);
    dataHandle_ = 0;
    entries_.clear();
}

void ConsolePanelLegacy::Clear() {
    entries_.clear();
    LogCache::Clear();
    selected_.reset();
    list_.row = -1;
    ++changes_;
}

void ConsolePanelLegacy::Query() {
    changes_ = 0;
    error_ = LogCache::GetLogEntries(entries_, LevelMask(), regex_, search_, true, true);
    list_.totalRows = static_cast<int>(entries_.size());
    if (list_.row >= list_.totalRows) list_.row = -1;
}

void ConsolePanelLegacy::OnDraw() {
    bool changed = false;

    DebugGui::BeginHorizontal(LayoutOptions::Height20());
    for (auto level : AllLogLevels) {
        const int bit = static_cast<int>(level);
        const bool on = (LevelMask() & bit) != 0;
        GuiOptions look;
        look.width = 74;
        look.height = 20;
        look.fontSize = 12;
        look.color = LogLevelExtension::Color(level);
        look.alignment = engine::TextAnchor::MiddleCenter;
        const auto text = engine::Format("{0}{1}[{2}]", on ? "✔" : "  ", LogLevelExtension::Name(level),
                                         LogCache::LogsCount(level));
        if (DebugGui::Toggle(on, text, look) != on) {
            LevelMask() ^= bit;
            changed = true;
        }
    }
    DebugGui::EndHorizontal();

    DebugGui::BeginHorizontal();
    GuiOptions clear;
    clear.height = 24;
    if (DebugGui::Button("清除", clear)) Clear();
    DebugGui::Space(5);
    GuiOptions field;
    field.fontSize = 14;
    field.height = 20;
    field.width = 160;
    const auto search = DebugGui::TextField(search_, field);
    if (search != search_) {
        search_ = search;
        changed = true;
    }
    DebugGui::Space(5);
    if (const bool regex = DebugGui::Toggle(regex_, Checked(regex_, "正则匹配"), Check()); regex != regex_) {
        regex_ = regex;
        changed = true;
    }
    lockScroll_ = DebugGui::Toggle(lockScroll_, Checked(lockScroll_, "锁定滚动"), Check());
    const bool listening = LogCache::IsEnable();
    if (const bool listen = DebugGui::Toggle(listening, Checked(listening, "监听中"), Check()); listen != listening) {
        LogCache::SetIsEnable(listen);
        LogCache::Stop();
        if (listen) LogCache::Start();
    }
    DebugGui::EndHorizontal();

    DebugGui::Space(5);
    if (changed || changes_ > 0) Query();
    if (error_) {
        GuiOptions red;
        red.color = kErrorColor;
        DebugGui::Label(*error_, red);
    }

    GuiOptions view;
    view.height = kListHeight;
    view.expandWidth = true;
    GuiOptions frame;
    frame.style = "box";
    if (lockScroll_) {
        list_.scrollPos.y = std::max(0.0f, static_cast<float>(list_.totalRows * kRowHeight + 3) - kListHeight);
    }
    const int before = list_.row;
    for (const auto& cell : ListViewGUI::ListView(list_, frame, view)) {
        if (cell.Row < 0 || cell.Row >= static_cast<int>(entries_.size())) continue;
        const auto& entry = entries_[static_cast<std::size_t>(cell.Row)];
        GuiOptions row;
        row.color = LogLevelExtension::Color(entry.level);
        row.fontSize = 14;
        row.clip = true;
        if (cell.Row == list_.row) row.background = kHighlight;
        DebugGui::Label(cell.Position, ConsolePanel::RowText(entry, kRowCharacters), row);
    }
    if (list_.row != before && list_.row >= 0 && list_.row < static_cast<int>(entries_.size())) {
        selected_ = entries_[static_cast<std::size_t>(list_.row)];
        detailScroll_ = {0, 0};
    }

    DebugGui::BeginVertical("box");
    GuiOptions detail;
    detail.height = kDetailHeight;
    detail.expandWidth = true;
    detailScroll_ = DebugGui::BeginScrollView(detailScroll_, detail);
    if (selected_) {
        // The message in its level's colour, then the trace; either copies.
        GuiOptions message;
        message.color = LogLevelExtension::Color(selected_->level);
        message.fontSize = 14;
        message.alignment = engine::TextAnchor::UpperLeft;
        message.background = engine::Color{0, 0, 0, 0};
        bool copy = DebugGui::Button(Ellipsize(selected_->message, kDetailCharacters) + "##detail", message);
        if (selected_->stacktrace && !selected_->stacktrace->empty()) {
            GuiOptions trace = message;
            trace.color = kWhite;
            copy = DebugGui::Button(Ellipsize(*selected_->stacktrace, kDetailCharacters) + "##trace", trace) || copy;
        }
        if (copy) DebugGui::SetClipboard(CopyText(*selected_));
    }
    DebugGui::EndScrollView();
    DebugGui::EndVertical();
}

}  // namespace Pryglass::Box

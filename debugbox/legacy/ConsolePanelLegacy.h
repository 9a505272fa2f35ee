#pragma once
#include <optional>
#include <string>
#include <vector>

#include "debugbox/IDebugPanel.h"
#include "debugbox/LogEntry.h"
#include "debugbox/legacy/ListViewGUI.h"
#include "engine/core/Event.h"

namespace Pryglass::Box {

// The console of the immediate-mode box: a toggle per level with its
// count, a search field with its pattern, scroll-lock and listening
// toggles, the matching lines in a list that draws only the rows in view,
// and the selected line's message and trace, which a press copies.
class ConsolePanelLegacy : public IDebugPanel {
public:
    static constexpr int kRowHeight = 20;
    static constexpr float kListHeight = 290;
    static constexpr float kDetailHeight = 180;

    ConsolePanelLegacy() = default;
    ~ConsolePanelLegacy() override;
    ConsolePanelLegacy(const ConsolePanelLegacy&) = delete;
    ConsolePanelLegacy& operator=(const ConsolePanelLegacy&) = delete;

    std::string Title() const override { return "系统日志"; }
    int Priority() const override { return 20; }
    int Height() const override { return 560; }
    bool InterceptTouchEvent() const override { return true; }
    void OnInitialized() override;
    void OnEnable() override {}
    void OnDraw() override;
    void OnDisable() override {}
    void OnDestroy() override;

    // Empties the list and the cache and drops the selection.
    void Clear();

    // The levels shown, for every console of this kind (all six at start).
    static int& LevelMask();
    const std::vector<LogEntry>& Entries() const { return entries_; }
    const std::optional<LogEntry>& SelectedEntry() const { return selected_; }
    const std::optional<std::string>& ErrorLine() const { return error_; }
    const ListViewState& List() const { return list_; }
    // What a press on the detail copies: message, two line breaks, trace.
    static std::string CopyText(const LogEntry& entry);

private:
    void Query();

    std::vector<LogEntry> entries_;
    std::optional<LogEntry> selected_;
    std::optional<std::string> error_;
    ListViewState list_{0, kRowHeight};
    engine::Vector2 detailScroll_;
    std::string search_;
    bool regex_ = false;
    bool lockScroll_ = true;
    int changes_ = 1;  // the first pass always queries
    engine::EventHandle dataHandle_ = 0;
};

}  // namespace Pryglass::Box

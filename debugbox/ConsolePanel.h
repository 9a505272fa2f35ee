#pragma once
#include <string>
#include <vector>

#include "debugbox/IUIDebugPanel.h"
#include "debugbox/LogEntry.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"

namespace Pryglass::Box {

class DebugWidget;

// The console: the cached log lines, filtered by level, source and a search
// text or pattern, with the selected line's message and trace below. Its
// view is built once and moves between the box and a window of its own.
class ConsolePanel : public IUIDebugPanel {
public:
    ConsolePanel() = default;
    ~ConsolePanel() override;
    ConsolePanel(const ConsolePanel&) = delete;
    ConsolePanel& operator=(const ConsolePanel&) = delete;

    std::string Title() const override { return "系统日志"; }
    int Priority() const override { return 20; }
    int Height() const override { return 1000; }
    void OnInitialized() override;
    void OnEnable() override;
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override;
    void OnDestroy() override;

    // The lines the list shows now, and the filter's error line (empty: none).
    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::string ErrorLine() const;
    // A row's text: "[time]【mark】 tag:message".
    static std::string RowText(const LogEntry& entry);
    // What a click on the detail copies: message, a line break, the trace.
    const std::string& CopyText() const { return copyText_; }
    DebugWidget* View() const { return root_.Get(); }
    DebugWidget* List() const { return list_.Get(); }
    // Fills the list anew from the cache (only while the view is attached).
    void RefreshLogList();

private:
    void Build();
    void Select(int index);
    void ClearAll();
    void CopyDetail() const;
    // PageUp and PageDown scroll the list a view at a time.
    void OnKeys();
    int LevelMask() const;

    engine::Ref<DebugWidget> root_;
    engine::Ref<DebugWidget> search_, regex_, virtualLog_, debugLog_, listen_, lockScroll_, level_;
    engine::Ref<DebugWidget> list_, detail_, stack_, errorLine_;
    std::vector<LogEntry> entries_;
    std::string copyText_;
    int changes_ = 1;  // the first view always fills the list
    bool enabled_ = false;
    bool dirty_ = false;
    bool subscribed_ = false;
    engine::EventHandle dataHandle_ = 0;
    engine::EventHandle frameHandle_ = 0;
};

}  // namespace Pryglass::Box

#pragma once
#include <functional>
#include <string>
#include <vector>

#include "debugbox/ISubPanel.h"
#include "debugbox/environment/EnvironmentSources.h"
#include "engine/core/Math.h"

namespace Pryglass::Box {

// A page's button: its text and what it does.
struct DumpAction {
    std::string title;
    std::function<void()> run;
};

// The environment pages. Each exists twice: for the panel-based box (a
// heading, a label a line and its buttons, read when the page is drawn)
// and for the immediate-mode box (the same lines as plain labels, read in
// every pass). A page's lines are the prefix followed by the value.
class SystemDump : public ISubPanel {
public:
    std::string Title() const override { return "设备信息"; }
    void DrawGUI(engine::RectTransform* parent) override;
    static std::vector<std::string> Lines(const SystemInfo& info);
};

class LegacySystemDump : public ISubPanel {
public:
    std::string Title() const override { return "设备信息"; }
    void DrawGUI(engine::RectTransform* parent) override;

private:
    engine::Vector2 _systemScrollPosition;
};

class ScreenDump : public ISubPanel {
public:
    std::string Title() const override { return "屏幕信息"; }
    void DrawGUI(engine::RectTransform* parent) override;
    static std::vector<std::string> Lines(const ScreenInfo& info);
    static std::vector<DumpAction> Actions();
};

class LegacyScreenDump : public ISubPanel {
public:
    std::string Title() const override { return "屏幕信息"; }
    void DrawGUI(engine::RectTransform* parent) override;
};

class MemoryDump : public ISubPanel {
public:
    std::string Title() const override { return "内存信息"; }
    void DrawGUI(engine::RectTransform* parent) override;
    static std::vector<std::string> Lines(const MemoryInfo& info);
    static std::vector<DumpAction> Actions();
};

class LegacyMemoryDump : public ISubPanel {
public:
    std::string Title() const override { return "内存信息"; }
    void DrawGUI(engine::RectTransform* parent) override;
};

class EnvironmentDump : public ISubPanel {
public:
    std::string Title() const override { return "项目信息"; }
    void DrawGUI(engine::RectTransform* parent) override;
    // The immediate-mode page adds the fixed test-data line.
    static std::vector<std::string> Lines(const ProjectInfo& info, bool legacy);
};

class LegacyEnvironmentDump : public ISubPanel {
public:
    std::string Title() const override { return "项目信息"; }
    void DrawGUI(engine::RectTransform* parent) override;
    static std::vector<DumpAction> Actions();
};

class QualityOperator : public ISubPanel {
public:
    std::string Title() const override { return "美术品质"; }
    void DrawGUI(engine::RectTransform* parent) override;
    // Of the engine's quality levels.
    static std::vector<std::string> Lines();
    static std::vector<DumpAction> Actions();
};

class LegacyQualityOperator : public ISubPanel {
public:
    std::string Title() const override { return "美术品质"; }
    void DrawGUI(engine::RectTransform* parent) override;
};

}  // namespace Pryglass::Box

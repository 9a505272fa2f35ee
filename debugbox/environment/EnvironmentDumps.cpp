/*
 * Turns readings of the device, screen, memory, project and quality level into text lines and
 * buttons, and shows them in two ways. The Lines and Actions functions hold the content, which
 * both variants of a page share, so a change there reaches both. BuildDump makes lasting widgets
 * from it under a parent, while DrawDump issues immediate-mode calls and has to run again in every
 * pass.
 */
#include "debugbox/environment/EnvironmentDumps.h"

#include "debugbox/DebugGui.h"
#include "debugbox/UIFactory.h"
#include "engine/core/Format.h"
#include "engine/core/Number.h"
#include "engine/core/QualitySettings.h"

namespace Pryglass::Box {
namespace {

// Decimal megabytes, with the remainder cut off: 1,999,999 bytes reads "1MB", and anything under
// 1,000,000 reads "0MB".
std::string Megabytes(std::int64_t bytes) { return std::to_string(bytes / 1000000) + "MB"; }

// A panel-based page: a column (or, for long pages, a scroll view) with
// the heading, a label a line and a button an action.
void BuildDump(engine::RectTransform* parent, const std::string& heading, const std::vector<std::string>& lines,
               const std::vector<DumpAction>& actions, bool scrolls) {
    // With scrolls set, Add puts the heading, lines and buttons into the scroll view's content;
    // otherwise they go straight under the element.
    auto* column = UIFactory::Add(parent, UIFactory::CreateElement(scrolls ? DebugWidget::Kind::ScrollView
                                                                            : DebugWidget::Kind::Element,
                                                                    "Dump"));
    column->paddingTop = 10;
    column->flexGrow = 1;
    UIFactory::Add(column, UIFactory::CreateTitleLabel())->text = heading;
    for (const auto& line : lines) UIFactory::Add(column, UIFactory::CreateLabel())->text = line;
    for (const auto& action : actions) {
        auto* button = UIFactory::Add(column, UIFactory::CreateButton());
        // The object takes the action's title as its name too, so DebugWidget::Find can look the
        // button up by that text.
        button->GetGameObject()->SetName(action.title);
        button->text = action.title;
        button->marginTop = 8;
        button->clicked.Add(action.run);
    }
}

// An immediate-mode page: the lines as labels, then its buttons.
void DrawDump(const std::vector<std::string>& lines, const std::vector<DumpAction>& actions) {
    for (const auto& line : lines) DebugGui::Label(line);
    for (const auto& action : actions) {
        // Button comes first in the condition because the call is also what draws it: an action
        // with an empty run still shows its button, and pressing it does nothing.
        if (DebugGui::Button(action.title) && action.run) action.run();
    }
}

}  // namespace

// The order here is the order on screen. The memory sizes are printed as they come, with "MB"
// added, unlike the byte counts that MemoryDump passes through Megabytes.
std::vector<std::string> SystemDump::Lines(const SystemInfo& i) {
    return {"操作系统：" + i.operatingSystem,
            "系统内存：" + std::to_string(i.systemMemorySize) + "MB",
            "处理器：" + i.processorType,
            "处理器数量：" + std::to_string(i.processorCount),
            "显卡：" + i.graphicsDeviceName,
            "显卡类型：" + i.graphicsDeviceType,
            "显存：" + std::to_string(i.graphicsMemorySize) + "MB",
            "显卡标识：" + std::to_string(i.graphicsDeviceID),
            "显卡供应商：" + i.graphicsDeviceVendor,
            "显卡供应商标识码：" + std::to_string(i.graphicsDeviceVendorID),
            "设备模式：" + i.deviceModel,
            "设备名称：" + i.deviceName,
            "设备类型：" + i.deviceType,
            "设备标识：" + i.deviceUniqueIdentifier};
}

void SystemDump::DrawGUI(engine::RectTransform* parent) {
    // The empty action list leaves the page without buttons; it scrolls because of its fourteen
    // lines.
    BuildDump(parent, "System Information", Lines(EnvironmentSources::System()), {}, true);
}

void LegacySystemDump::DrawGUI(engine::RectTransform*) {
    GuiOptions box;
    box.style = "box";
    box.expandWidth = true;
    // Immediate mode keeps nothing between passes, so the position returned here is stored in the
    // member and handed back in the next pass; without that the view could not stay scrolled.
    // EndScrollView has to close the group after the lines.
    _systemScrollPosition = DebugGui::BeginScrollView(_systemScrollPosition, box);
    DrawDump(SystemDump::Lines(EnvironmentSources::System()), {});
    DebugGui::EndScrollView();
}

std::vector<std::string> ScreenDump::Lines(const ScreenInfo& i) {
    // The resolution in its usual text form: "W x H @ RHz".
    const auto resolution = engine::Format("{0} x {1} @ {2}Hz", i.width, i.height, i.refreshRate);
    // Density is the DPI relative to 160, so 320 DPI gives 2 and 240 gives 1.5. The division is in
    // floating point, which keeps the fraction.
    return {"DPI：" + engine::ToString(i.dpi), engine::Format("Density:{0}", i.dpi / 160.0f), "解析度：" + resolution,
            engine::Format("分辨率：{0}x{1}", i.width, i.height)};
}

std::vector<DumpAction> ScreenDump::Actions() { return {{"全屏", [] { EnvironmentSources::ToggleFullScreen(); }}}; }

void ScreenDump::DrawGUI(engine::RectTransform* parent) {
    BuildDump(parent, "Screen Information", Lines(EnvironmentSources::Screen()), Actions(), false);
}

void LegacyScreenDump::DrawGUI(engine::RectTransform*) {
    DrawDump(ScreenDump::Lines(EnvironmentSources::Screen()), ScreenDump::Actions());
}

std::vector<std::string> MemoryDump::Lines(const MemoryInfo& i) {
    // These fields are byte counts, so each goes through Megabytes and loses its fraction.
    return {"总内存：" + Megabytes(i.totalReserved), "已占用内存：" + Megabytes(i.totalAllocated),
            "空闲中内存：" + Megabytes(i.totalUnusedReserved), "进程常驻内存：" + Megabytes(i.residentSize),
            "进程虚拟内存：" + Megabytes(i.virtualSize)};
}

std::vector<DumpAction> MemoryDump::Actions() {
    return {{"卸载未使用的资源", [] { EnvironmentSources::UnloadUnusedAssets(); }},
            {"使用GC垃圾回收", [] { EnvironmentSources::CollectGarbage(); }}};
}

void MemoryDump::DrawGUI(engine::RectTransform* parent) {
    // The labels keep the figures read at this moment. Pressing one of the buttons does not
    // rewrite them; new figures need another DrawGUI.
    BuildDump(parent, "Memory Information", Lines(EnvironmentSources::Memory()), Actions(), true);
}

void LegacyMemoryDump::DrawGUI(engine::RectTransform*) {
    // Read anew on each draw, so the effect of a button shows in a later pass without any refresh
    // code.
    DrawDump(MemoryDump::Lines(EnvironmentSources::Memory()), MemoryDump::Actions());
}

std::vector<std::string> EnvironmentDump::Lines(const ProjectInfo& i, bool legacy) {
    std::vector<std::string> lines{"项目名称：" + i.productName, "项目ID：" + i.identifier, "项目版本：" + i.version};
    // A fixed text that reads nothing from the info. It goes in fourth, between the version and
    // the development build line, which is why the list is built in steps.
    if (legacy) lines.emplace_back("测试数据：False");
    lines.push_back("开发构建：" + engine::ToString(i.debugBuild));
    lines.push_back("Gamehost版本：" + i.engineVersion);
    lines.push_back("公司名称：" + i.companyName);
    return lines;
}

void EnvironmentDump::DrawGUI(engine::RectTransform* parent) {
    BuildDump(parent, "Project Information", Lines(EnvironmentSources::Project(), false), {}, false);
}

// Quitting is offered on the immediate-mode page alone; the panel-based one passes no actions.
std::vector<DumpAction> LegacyEnvironmentDump::Actions() { return {{"退出程序", [] { EnvironmentSources::Quit(); }}}; }

void LegacyEnvironmentDump::DrawGUI(engine::RectTransform*) {
    DrawDump(EnvironmentDump::Lines(EnvironmentSources::Project(), true), Actions());
}

std::vector<std::string> QualityOperator::Lines() {
    const auto& names = engine::QualitySettings::Names();
    const int level = engine::QualitySettings::GetQualityLevel();
    // The level is used directly as an index, so it must lie between 0 and names.size() - 1.
    std::string line = "图形质量：" + names[static_cast<std::size_t>(level)];
    // One level is the lowest (its mark wins).
    if (level == 0) {
        line += " [最低]";
    } else if (level == static_cast<int>(names.size()) - 1) {
        // With six names, level 5 gets this mark and levels 1 to 4 get none. The cast keeps the
        // comparison between signed numbers.
        line += " [最高]";
    }
    return {line};
}

std::vector<DumpAction> QualityOperator::Actions() {
    return {{"降低一级图形质量", [] { engine::QualitySettings::DecreaseLevel(); }},
            {"提升一级图形质量", [] { engine::QualitySettings::IncreaseLevel(); }}};
}

void QualityOperator::DrawGUI(engine::RectTransform* parent) {
    BuildDump(parent, "Quality Information", Lines(), Actions(), false);
}

// Actions run after the lines are drawn, so a changed level first appears in the text of the next
// draw.
void LegacyQualityOperator::DrawGUI(engine::RectTransform*) { DrawDump(QualityOperator::Lines(), QualityOperator::Actions()); }

}  // namespace Pryglass::Box

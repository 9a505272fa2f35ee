#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "debugbox/ISubPanel.h"
#include "debugbox/IUIDebugPanel.h"
#include "debugbox/OptionDefinition.h"
#include "engine/core/Event.h"

namespace Pryglass {

class IOptionContainer;
namespace Box {
class DebugWidget;
}

// One category of the options panel: a row per option, in the registry's
// order, each an object named after its member.
class OptionsPage : public Box::ISubPanel {
public:
    OptionsPage(std::string category, std::vector<OptionDefinition> options);
    std::string Title() const override { return category_; }
    void DrawGUI(engine::RectTransform* parent) override;
    // Every row shows its option's value again.
    void Reread();

private:
    struct Row {
        OptionDefinition option;
        Box::DebugWidget* value = nullptr;  // none for a button
        void Reread() const;
    };
    void AddRow(engine::RectTransform* parent, Row& row);

    std::string category_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The registered containers' options, a tab and a page per category.
class OptionsPanel : public Box::IUIDebugPanel {
public:
    std::string Title() const override { return "游戏选项"; }
    int Priority() const override { return 30; }
    int Height() const override { return 640; }
    void OnInitialized() override {}
    void OnEnable() override;
    void OnCreateView(engine::RectTransform* parent) override;
    void OnDisable() override;
    void OnDestroy() override {}

    const std::vector<std::unique_ptr<OptionsPage>>& Pages() const { return pages_; }
    // Shows the `index`th category's page; the others hide.
    void SelectTab(std::size_t index);
    std::size_t SelectedTab() const { return selected_; }
    void Reread();
    // The alert shown under the rows; empty when none came since it opened.
    std::string AlertLine() const;

private:
    struct Watch {
        IOptionContainer* container;
        engine::EventHandle handle;
    };
    std::vector<std::unique_ptr<OptionsPage>> pages_;
    std::vector<Box::DebugWidget*> tabs_;
    std::vector<Box::DebugWidget*> bodies_;
    std::vector<Watch> watches_;
    engine::EventHandle alertHandle_ = 0;
    Box::DebugWidget* alertLine_ = nullptr;  // the last alert, under the rows
    std::size_t selected_ = 0;
};

}  // namespace Pryglass

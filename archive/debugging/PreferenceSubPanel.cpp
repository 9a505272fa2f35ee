#include "archive/debugging/PreferenceSubPanel.h"

#include <string_view>

#include "archive/debugging/FileMenu.h"
#include "archive/preference/PreferenceArchive.h"
#include "debugbox/UIFactory.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace Plinthar::Archive::Debugging {
namespace {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

constexpr std::string_view kExtension = ".prefs";

}  // namespace

std::vector<std::string> PreferenceSubPanel::GetPreferenceFiles() {
    std::vector<std::string> names;
    for (const auto& path : FileMenu::ListFiles("Preferences", [](const std::string& file) {
             return engine::Utf8::EndsWith(file, kExtension) &&
                    !engine::Utf8::Trim(std::string_view(file).substr(0, file.size() - kExtension.size())).empty();
         })) {
        const std::string file = path.filename().string();
        names.push_back(file.substr(0, file.size() - kExtension.size()));
    }
    return names;
}

void PreferenceSubPanel::DrawGUI(engine::RectTransform* parent) {
    _names = GetPreferenceFiles();
    _entries.clear();
    _chosen.clear();
    _list.Reset();
    if (_names.empty()) {
        UIFactory::Add(parent, UIFactory::CreateLabel())->text = "未找到支持浏览的偏好文件";
        return;
    }
    FileMenu::AddSelector(parent, "选择Preference文件:", _names, [this](const std::string& name) { Choose(name); });

    auto* refresh = UIFactory::Add(parent, UIFactory::CreateButton());
    refresh->text = "刷新";
    refresh->clicked.Add([this] { Refresh(); });

    auto* list = UIFactory::Add(parent, UIFactory::CreateElement(DebugWidget::Kind::ListView, "ListView"));
    list->marginTop = 16;
    list->makeItem = [] { return UIFactory::CreateLabel(); };
    list->bindItem = [this](DebugWidget* row, int index) {
        row->text = RowText(static_cast<std::size_t>(index));
    };
    list->fixedItemHeight = 25;
    list->borderTopWidth = 2;
    list->borderTopColor = {0.18f, 0.18f, 0.18f, 1};
    _list = list;

    Choose(_names.front());
}

std::string PreferenceSubPanel::RowText(std::size_t index) const {
    const auto& [key, value] = _entries.at(index);
    return engine::Format("{0} = {1}", key, ToText(value));
}

std::vector<std::string> PreferenceSubPanel::Rows() const {
    std::vector<std::string> rows;
    rows.reserve(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) rows.push_back(RowText(i));
    return rows;
}

void PreferenceSubPanel::Choose(const std::string& name) {
    _chosen = name;
    Refresh();
}

void PreferenceSubPanel::Refresh() {
    if (_chosen.empty()) return;
    _entries = PreferenceArchive::LoadPreferenceOnly(_chosen);
    ShowRows();
}

void PreferenceSubPanel::ShowRows() {
    auto* list = _list.Get();
    if (!list) return;
    list->itemCount = static_cast<int>(_entries.size());
    list->Refresh();
}

}  // namespace Plinthar::Archive::Debugging

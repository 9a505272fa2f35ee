#include "archive/debugging/PreferenceSubPanel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "archive/preference/PreferenceArchive.h"
#include "debugbox/UIFactory.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

namespace Plinthar::Archive::Debugging {
namespace {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

constexpr std::string_view kExtension = ".prefs";

}  // namespace

std::vector<std::string> PreferenceSubPanel::GetPreferenceFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const fs::path folder = fs::path(engine::AppInfo::PersistentDataPath()) / "Preferences";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string file = entry.path().filename().string();
        if (!engine::Utf8::EndsWith(file, kExtension)) continue;
        std::string name = file.substr(0, file.size() - kExtension.size());
        if (!engine::Utf8::Trim(name).empty()) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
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
    auto* selector = UIFactory::Add(parent, UIFactory::CreateEnumField(_names));
    selector->text = "选择Preference文件:";
    selector->value = _names.front();
    selector->color = {1, 1, 1, 1};
    selector->fontSize = 24;
    selector->changed.Add([this](const std::optional<std::string>& name) {
        if (name) Choose(*name);
    });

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

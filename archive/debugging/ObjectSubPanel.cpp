#include "archive/debugging/ObjectSubPanel.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "archive/object/FileArchive.h"
#include "debugbox/UIFactory.h"
#include "engine/core/AppInfo.h"
#include "engine/core/File.h"
#include "engine/core/Utf8.h"

namespace Plinthar::Archive::Debugging {
namespace {

using Pryglass::Box::DebugWidget;
using Pryglass::Box::UIFactory;

// The text formats; case matters, as it does to the archives that write them.
constexpr std::array<std::string_view, 5> kTextExtensions = {".txt", ".json", ".xml", ".xxml", ".xjson"};

// From the last dot of the file name on; empty without a dot.
std::string_view ExtensionOf(std::string_view file) {
    const auto dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : file.substr(dot);
}

}  // namespace

std::vector<std::string> ObjectSubPanel::GetSupportObjectFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    const fs::path folder = fs::path(engine::AppInfo::PersistentDataPath()) / "ObjectFiles";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        if (std::find(kTextExtensions.begin(), kTextExtensions.end(), ExtensionOf(name)) == kTextExtensions.end()) {
            continue;
        }
        const std::string path = entry.path().string();
        if (!engine::Utf8::Trim(path).empty()) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

void ObjectSubPanel::DrawGUI(engine::RectTransform* parent) {
    UIFactory::Add(parent, UIFactory::CreateTitleLabel())->text = "目前仅支持非二进制对象文件浏览";
    _files = GetSupportObjectFiles();
    _names.clear();
    for (const auto& path : _files) {
        const std::string name = std::filesystem::path(path).filename().string();
        _names.push_back(name.substr(0, name.size() - ExtensionOf(name).size()));
    }
    _content.clear();
    _contentLabel.Reset();
    if (_files.empty()) {
        UIFactory::Add(parent, UIFactory::CreateLabel())->text = "未找到支持浏览的对象文件";
        return;
    }
    auto* selector = UIFactory::Add(parent, UIFactory::CreateEnumField(_names));
    selector->text = "选择对象文件:";
    selector->value = _names.front();
    selector->color = {1, 1, 1, 1};
    selector->fontSize = 24;
    selector->changed.Add([this](const std::optional<std::string>& name) {
        if (name) Choose(*name);
    });
    UIFactory::Add(parent, UIFactory::CreateLabel())->text = "内容如下:";
    auto* content = UIFactory::Add(parent, UIFactory::CreateLabel());
    content->wrap = true;
    _contentLabel = content;
    Choose(_names.front());
}

void ObjectSubPanel::Choose(const std::string& name) {
    auto it = std::find(_names.begin(), _names.end(), name);
    if (it == _names.end()) return;
    const auto& path = _files[static_cast<std::size_t>(it - _names.begin())];
    _content = FileArchive::DecodeText(engine::File::ReadAllText(path));
    if (auto* label = _contentLabel.Get()) label->text = _content;
}

}  // namespace Plinthar::Archive::Debugging

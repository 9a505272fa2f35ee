#include "archive/debugging/ObjectSubPanel.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "archive/debugging/FileMenu.h"
#include "archive/object/FileArchive.h"
#include "debugbox/UIFactory.h"
#include "engine/core/File.h"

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
    std::vector<std::string> files;
    for (const auto& path : FileMenu::ListFiles("ObjectFiles", [](const std::string& file) {
             return std::find(kTextExtensions.begin(), kTextExtensions.end(), ExtensionOf(file)) != kTextExtensions.end();
         })) {
        files.push_back(path.string());
    }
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
    FileMenu::AddSelector(parent, "选择对象文件:", _names, [this](const std::string& name) { Choose(name); });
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

/*
 * Finds the files a debug page can offer and builds the selector that picks one by name. ListFiles
 * filters and sorts a folder's entries, and AddSelector passes later choices to the caller's
 * callback.
 */
#include "archive/debugging/FileMenu.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "debugbox/UIFactory.h"
#include "engine/core/AppInfo.h"

namespace Plinthar::Archive::Debugging {

std::vector<std::filesystem::path> FileMenu::ListFiles(std::string_view folder,
                                                       const std::function<bool(const std::string& name)>& keep) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    const fs::path root = fs::path(engine::AppInfo::PersistentDataPath()) / folder;
    std::error_code ec;
    // With the error code, a missing or unreadable folder gives an empty list here instead of an
    // exception.
    if (!fs::is_directory(root, ec)) return files;
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        if (entry.is_regular_file(ec) && keep(entry.path().filename().string())) files.push_back(entry.path());
    }
    // The paths share one parent, so this orders them by file name.
    std::sort(files.begin(), files.end());
    return files;
}

Pryglass::Box::DebugWidget* FileMenu::AddSelector(engine::RectTransform* parent, const std::string& label,
                                                  const std::vector<std::string>& names,
                                                  std::function<void(const std::string& name)> choose) {
    using Pryglass::Box::UIFactory;
    auto* selector = UIFactory::Add(parent, UIFactory::CreateEnumField(names));
    selector->text = label;
    // Set before the handler below is attached, so choose is not called for this initial name.
    if (!names.empty()) selector->value = names.front();
    selector->color = {1, 1, 1, 1};
    selector->fontSize = 24;
    selector->changed.Add([choose = std::move(choose)](const std::optional<std::string>& name) {
        // A change that carries no name is dropped.
        if (name) choose(*name);
    });
    return selector;
}

}  // namespace Plinthar::Archive::Debugging

#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RectTransform;
}
namespace Pryglass::Box {
class DebugWidget;
}

namespace Plinthar::Archive::Debugging {

// What both archive pages share: the files they may show, and the menu
// that picks one.
class FileMenu {
public:
    // The regular files directly in `folder` under the persistent data
    // folder whose names `keep` accepts, sorted (the folder's own listing
    // order is no order at all); none when there is no such folder.
    static std::vector<std::filesystem::path> ListFiles(std::string_view folder,
                                                        const std::function<bool(const std::string& name)>& keep);
    // A pop-up selector labelled `label` over `names` with the first chosen,
    // its label white at size 24; `choose` gets every name chosen later.
    static Pryglass::Box::DebugWidget* AddSelector(engine::RectTransform* parent, const std::string& label,
                                                   const std::vector<std::string>& names,
                                                   std::function<void(const std::string& name)> choose);
};

}  // namespace Plinthar::Archive::Debugging

#pragma once
#include <string>
#include <vector>

#include "debugbox/ISubPanel.h"
#include "engine/scene/Ref.h"

namespace Pryglass::Box {
class DebugWidget;
}

namespace Plinthar::Archive::Debugging {

// The object page of the archive panel: pick a text-based object archive
// file and read it whole. It only reads; binary files are not offered.
class ObjectSubPanel : public Pryglass::Box::ISubPanel {
public:
    std::string Title() const override { return "对象存储"; }
    void DrawGUI(engine::RectTransform* parent) override;

    // The paths of the files in the object folder whose extension is exactly
    // ".txt", ".json", ".xml", ".xxml" or ".xjson", sorted.
    static std::vector<std::string> GetSupportObjectFiles();

    // As last drawn: the file paths, their names without extension (what
    // the selector offers) and the text shown.
    const std::vector<std::string>& Files() const { return _files; }
    const std::vector<std::string>& Names() const { return _names; }
    const std::string& Content() const { return _content; }
    // Shows the whole text of the first file of that name (the selector's
    // change). A file that cannot be read throws.
    void Choose(const std::string& name);

private:
    std::vector<std::string> _files;
    std::vector<std::string> _names;
    std::string _content;
    engine::Ref<Pryglass::Box::DebugWidget> _contentLabel;
};

}  // namespace Plinthar::Archive::Debugging

#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "archive/preference/Value.h"
#include "debugbox/ISubPanel.h"
#include "engine/scene/Ref.h"

namespace Pryglass::Box {
class DebugWidget;
}

namespace Plinthar::Archive::Debugging {

// The preference page of the archive panel: pick a preference file, see its
// keys and values. It only reads, through PreferenceArchive::LoadPreferenceOnly,
// and never opens an archive.
class PreferenceSubPanel : public Pryglass::Box::ISubPanel {
public:
    std::string Title() const override { return "偏好存储"; }
    // The selector, the refresh button and the rows of the first file; or a
    // line saying there is no file.
    void DrawGUI(engine::RectTransform* parent) override;

    // The archive names of the ".prefs" files in the preference folder, sorted.
    static std::vector<std::string> GetPreferenceFiles();

    // What the page shows, as last drawn: the names offered, the one chosen,
    // and a row "key = value" per entry.
    const std::vector<std::string>& Names() const { return _names; }
    const std::string& Chosen() const { return _chosen; }
    std::vector<std::string> Rows() const;
    // Shows the entries of archive `name` (the selector's change).
    void Choose(const std::string& name);
    // Reads the chosen file again (the "刷新" button).
    void Refresh();

    // Nothing sets it: always none.
    std::optional<std::string> FileName() const { return std::nullopt; }

private:
    std::string RowText(std::size_t index) const;
    void ShowRows();

    std::vector<std::pair<std::string, PreferenceData>> _entries;
    std::vector<std::string> _names;
    std::string _chosen;
    engine::Ref<Pryglass::Box::DebugWidget> _list;
};

}  // namespace Plinthar::Archive::Debugging

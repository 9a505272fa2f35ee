#pragma once
#include <string>

namespace engine {
class RectTransform;
}

namespace Pryglass::Box {

// A page inside a debug panel (a tab of its own within the panel).
class ISubPanel {
public:
    virtual ~ISubPanel() = default;
    virtual std::string Title() const = 0;
    // Fills `parent`, the panel's container for the page.
    virtual void DrawGUI(engine::RectTransform* parent) = 0;
};

}  // namespace Pryglass::Box

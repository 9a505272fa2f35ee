#pragma once
#include <string>
#include <vector>

#include "debugbox/IOptionContainer.h"
#include "debugbox/OptionDefinition.h"

namespace Pryglass {

// The containers the options panel lists. Main thread only; containers are
// not owned and must be removed before they go.
class OptionsRegistry {
public:
    static void AddOptionContainer(IOptionContainer* container);  // once each; null ignored
    static void RemoveOptionContainer(IOptionContainer* container);
    static bool Contains(const IOptionContainer* container);
    static const std::vector<IOptionContainer*>& Containers();

    // Every container's options, grouped by category in order of first
    // appearance, sorted within a category by sort (rows without one last,
    // in declaration order).
    static std::vector<OptionDefinition> Options();

    // Writes `text` to `option` when it parses; otherwise alerts and leaves
    // the value alone. Read-only rows and buttons alert too.
    static bool Write(const OptionDefinition& option, const std::string& text);

    static void Reset();  // tests
};

}  // namespace Pryglass

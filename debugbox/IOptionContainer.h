#pragma once
#include <string>
#include <vector>

#include "debugbox/OptionDefinition.h"
#include "engine/core/Event.h"

namespace Pryglass {

// A set of debug options the options panel lists.
class IOptionContainer {
public:
    virtual ~IOptionContainer() = default;
    virtual std::vector<OptionDefinition> GetOptions() = 0;

    // (sender, member name): a value changed other than through its own row;
    // the open panel reads its rows again.
    engine::Event<IOptionContainer*, const std::string&> PropertyChanged;
};

}  // namespace Pryglass

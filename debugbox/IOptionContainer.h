#pragma once
#include <vector>

#include "debugbox/OptionDefinition.h"

namespace Pryglass {

// A set of debug options the options panel lists.
class IOptionContainer {
public:
    virtual ~IOptionContainer() = default;
    virtual std::vector<OptionDefinition> GetOptions() = 0;
};

}  // namespace Pryglass

#pragma once
#include <string>
#include <vector>

#include "game/ui/widgets/LanguagesText.h"

// A string-table entry formatted with its arguments.
class LanguagesFormatText : public LanguagesText {
public:
    std::vector<std::string> FormatArgs;

protected:
    void Awake() override;
};

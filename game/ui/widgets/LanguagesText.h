#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"

// A label showing a string-table entry.
class LanguagesText : public engine::Component {
public:
    std::int16_t LanguageID = 0;

protected:
    void Awake() override;
    // The entry's description, or none (after one error line) when missing;
    // none without a loaded string table.
    std::optional<std::string> LookUp() const;
    void Show(const std::string& text);
};

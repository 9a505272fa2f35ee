#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "debugbox/OptionAttributes.h"

namespace Pryglass {

// How a row of the options panel shows and takes its value.
enum class OptionKind { Int, UInt16, UInt32, Float, Bool, Text, Choice, Button };

// One row of the options panel: a property (read, and written unless
// read-only) or a parameterless method (a button).
struct OptionDefinition {
    std::string member;  // the property's or method's name: the row's object name
    std::string category;
    std::string displayName;
    std::optional<int> sort;  // none: the panel's default order
    double increment = 1;
    OptionKind kind = OptionKind::Int;
    std::vector<std::string> choices;  // Choice only
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;  // the value already checked
    std::function<void()> invoke;                   // Button only
    std::optional<NumberRangeAttribute> numberRange;  // numeric rows only

    void Apply(const DisplayNameAttribute& a) { displayName = a.DisplayName; }
    void Apply(const IncrementAttribute& a) { increment = a.Increment; }
    void Apply(const NumberRangeAttribute& a) { numberRange = a; }
    void Apply(const SortAttribute& a) { sort = a.SortPriority; }

    bool IsReadOnly() const { return kind != OptionKind::Button && !write; }
    // The member, or the display name for a row that names none.
    const std::string& RowName() const { return member.empty() ? displayName : member; }
};

// Checks `text` strictly against `kind` and gives it back in canonical form
// (no blanks, no trailing junk, within the type's range); none when it does
// not fit.
std::optional<std::string> ParseOptionValue(const OptionDefinition& option, const std::string& text);

}  // namespace Pryglass

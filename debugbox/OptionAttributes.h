#pragma once
#include <string>
#include <utility>

namespace Pryglass {

// What a container declares on an option, carried into its row
// (OptionDefinition::Apply).

// The row's label.
class DisplayNameAttribute {
public:
    explicit DisplayNameAttribute(std::string displayName) : DisplayName(std::move(displayName)) {}
    std::string DisplayName;
};

// How far one step of the row's value moves it.
class IncrementAttribute {
public:
    explicit IncrementAttribute(double increment) : Increment(increment) {}
    double Increment;
};

// The values a numeric row takes; a write outside them is refused.
class NumberRangeAttribute {
public:
    NumberRangeAttribute(double min, double max) : Min(min), Max(max) {}
    double Min;
    double Max;
};

// The row's place within its category, lowest first.
class SortAttribute {
public:
    explicit SortAttribute(int sortPriority) : SortPriority(sortPriority) {}
    int SortPriority;
};

}  // namespace Pryglass

#pragma once
#include <string>

namespace Corvelle::Analysis {

// A real already written with a fixed count of decimals, so the analytics
// back-ends receive the text and never a binary real. Invariant: "F{n}",
// the point as separator in every locale.
class FormatDecimal {
public:
    FormatDecimal() = default;
    FormatDecimal(double value, int decimalCount);
    const std::string& ToString() const { return text_; }

private:
    std::string text_;
};

class FormatDecimalExtension {
public:
    static FormatDecimal ToFormatDecimal(double value, int decimalCount) { return FormatDecimal(value, decimalCount); }
};

}  // namespace Corvelle::Analysis

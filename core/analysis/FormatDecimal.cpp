/*
 * Turns the decimal count into a format, so 2 gives "F2", and stores the text.
 */
#include "core/analysis/FormatDecimal.h"

#include "engine/core/Number.h"

namespace Corvelle::Analysis {

FormatDecimal::FormatDecimal(double value, int decimalCount)
    : text_(engine::ToString(value, "F" + std::to_string(decimalCount))) {}

}  // namespace Corvelle::Analysis

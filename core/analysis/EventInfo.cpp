/*
 * Writes an event as one line, its parameters in order, such as open => {a(Int64): 1,b(String):
 * x}, or open => {} without parameters.
 */
#include "core/analysis/IAnalysis.h"

namespace Corvelle::Analysis {

std::string EventInfo::ToString() const {
    std::string text = EventName + " => {";
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (i > 0) text += ',';
        text += Parameters[i].ToString();
    }
    return text + "}";
}

}  // namespace Corvelle::Analysis

/*
 * Renders four of the settings as text, one per line, with no newline after the last.
 */
#include "core/io/LoggerSettings.h"

#include "engine/core/Format.h"

namespace Plinthar::IO {

std::string LoggerSettings::ToString() const {
    // The IO:: prefix is needed: the member ToString hides the free function of that name.
    return engine::Format(" {0}: {1}\n", "Environment", IO::ToString(Environment)) +
           engine::Format("{0}: {1}\n", "LogLevel", LogLevel) +
           engine::Format(" {0}: {1}\n", "MaxCacheSize", MaxCacheSize) +
           engine::Format(" {0}: {1}", "IsAsyncMode", IsAsyncMode);
}

}  // namespace Plinthar::IO

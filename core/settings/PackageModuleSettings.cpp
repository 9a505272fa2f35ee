/*
 * Formats the four module switches as label and value pairs, one per line, with a leading space
 * before the second and fourth.
 */
#include "core/settings/PackageModuleSettings.h"

#include "engine/core/Format.h"

namespace Plinthar::GameServices::detail {

std::string ModuleSettingsText(bool autoInit, bool enable, LogLevel level, bool debug) {
    return engine::Format("{0}: {1}\n {2}: {3}\n{4}: {5}\n {6}: {7}", "AutoInit", autoInit, "Enable", enable,
                          "LogLevel", ToString(level), "Debug", debug);
}

}  // namespace Plinthar::GameServices::detail

/*
 * Reads a config value's text as a double through the engine's number parser.
 */
#include "analytics/remoteconfig/ConfigValue.h"

#include "engine/core/Number.h"

namespace Corvelle::RemoteConfig::Model {

double ConfigValue::DoubleValue() const { return engine::ParseDouble(StringValue()); }

}  // namespace Corvelle::RemoteConfig::Model

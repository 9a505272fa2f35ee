/*
 * Holds one configuration value as raw bytes plus the source that gave it, and derives text and
 * numbers from those bytes on demand.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analytics/remoteconfig/IConfigValue.h"

namespace Corvelle::RemoteConfig::Model {

// A value as a source answers it: its UTF-8 bytes and its source.
struct ConfigValue final : IConfigValue {
    std::vector<std::uint8_t> Data;
    RemoteConfig::ValueSource source = RemoteConfig::ValueSource::None;

    ConfigValue() = default;
    ConfigValue(std::vector<std::uint8_t> data, RemoteConfig::ValueSource valueSource)
        : Data(std::move(data)), source(valueSource) {}
    ConfigValue(const std::string& text, RemoteConfig::ValueSource valueSource)
        : Data(text.begin(), text.end()), source(valueSource) {}

    RemoteConfig::ValueSource Source() const override { return source; }
    // Invariant: "0.5", never "0,5".
    double DoubleValue() const override;
    // Builds a new string per call; the bytes are copied unchanged, without a UTF-8 check, and
    // empty Data gives an empty string.
    std::string StringValue() const override { return std::string(Data.begin(), Data.end()); }
    std::string ToString() const { return StringValue(); }
};

}  // namespace Corvelle::RemoteConfig::Model

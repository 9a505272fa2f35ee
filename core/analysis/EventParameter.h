#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Corvelle::Analysis {

// One analytics parameter: a key and an integer, real or text value, or no
// value at all.
class EventParameter {
public:
    using Value = std::variant<std::int64_t, double, std::string>;

    EventParameter() = default;
    EventParameter(std::string key, long long value) : key_(std::move(key)), value_(std::int64_t{value}) {}
    EventParameter(std::string key, long value) : key_(std::move(key)), value_(std::int64_t{value}) {}
    EventParameter(std::string key, int value) : key_(std::move(key)), value_(std::int64_t{value}) {}
    EventParameter(std::string key, double value) : key_(std::move(key)), value_(value) {}
    EventParameter(std::string key, float value) : key_(std::move(key)), value_(static_cast<double>(value)) {}
    EventParameter(std::string key, std::optional<std::string> value) : key_(std::move(key)) {
        if (value) value_ = std::move(*value);
    }
    EventParameter(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}
    EventParameter(std::string key, const char* value) : key_(std::move(key)) {
        if (value) value_ = std::string(value);
    }
    EventParameter(std::string key, bool value) : key_(std::move(key)), value_(std::string(value ? "True" : "False")) {}

    const std::string& Key() const { return key_; }
    const std::optional<Value>& GetValue() const { return value_; }

private:
    std::string key_;
    std::optional<Value> value_;
};

}  // namespace Corvelle::Analysis

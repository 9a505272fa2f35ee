#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/core/TypeTraits.h"

namespace Plinthar::Archive::Orm {

// One value bound to a statement: NULL, an integer, a real or a text. Made
// implicitly from the types the mapping stores, so arguments read as a list:
//     connection.QueryAsync<Row>("SELECT * FROM \"Row\" WHERE style = ?", {2});
// Integers, enums and bools are INTEGER; DateTime and TimeSpan their ticks.
class SqlValue {
public:
    using Storage = std::variant<std::monostate, std::int64_t, double, std::string>;

    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(bool value) : _value(std::int64_t{value}) {}
    template <typename I>
        requires engine::IsInteger<I>
    SqlValue(I value) : _value(static_cast<std::int64_t>(value)) {}
    template <typename E>
        requires std::is_enum_v<E>
    SqlValue(E value) : SqlValue(static_cast<std::underlying_type_t<E>>(value)) {}
    SqlValue(double value) : _value(value) {}
    SqlValue(float value) : _value(static_cast<double>(value)) {}
    SqlValue(std::string value) : _value(std::move(value)) {}
    SqlValue(std::string_view value) : _value(std::string(value)) {}
    SqlValue(const char* value) : SqlValue(value ? SqlValue(std::string(value)) : SqlValue()) {}
    SqlValue(engine::DateTime value) : _value(value.Ticks()) {}
    SqlValue(engine::TimeSpan value) : _value(value.Ticks()) {}
    template <typename X>
    SqlValue(const std::optional<X>& value) : SqlValue(value ? SqlValue(*value) : SqlValue()) {}

    const Storage& Value() const { return _value; }
    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    bool operator==(const SqlValue&) const = default;

private:
    Storage _value;
};

}  // namespace Plinthar::Archive::Orm

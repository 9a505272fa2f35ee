/*
 * Argument checks that throw std::invalid_argument or hand the argument back by reference, so a
 * check can stand inside an expression.
 */
#pragma once
#include <optional>
#include <stdexcept>
#include <string>

namespace Tarnwick::Core {

// Argument checks that fail with the caller's message.
class Preconditions {
public:
    template <typename T>
    static const T& CheckNotNull(const T& reference, const std::string& errorMessage) {
        if (!reference) throw std::invalid_argument(errorMessage);
        return reference;
    }
    // The result points into the optional; a plain string makes a temporary one, so copy the
    // result within that expression.
    static const std::string& CheckNotNullNotEmpty(const std::optional<std::string>& reference,
                                                   const std::string& errorMessage) {
        if (!reference || reference->empty()) throw std::invalid_argument(errorMessage);
        return *reference;
    }
};

}  // namespace Tarnwick::Core

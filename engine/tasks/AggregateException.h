#pragma once
#include <exception>
#include <stdexcept>
#include <vector>

namespace engine {

// One failure made of several: what an unobserved failed task reports, its
// own exception or exceptions as the inner ones.
class AggregateException : public std::runtime_error {
public:
    explicit AggregateException(std::vector<std::exception_ptr> innerExceptions)
        : std::runtime_error("One or more errors occurred."), inner_(std::move(innerExceptions)) {}

    const std::vector<std::exception_ptr>& InnerExceptions() const { return inner_; }

private:
    std::vector<std::exception_ptr> inner_;
};

}  // namespace engine

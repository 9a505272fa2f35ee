#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace Pryglass::Box {

// A console's search pattern. Matching runs on a backtracking engine, so a
// pattern such as "(a*)*b" can take time exponential in the line: each
// search is bounded in time and in stack, and all searches of one filter
// share a budget. Once a pattern fails to compile or runs past a bound, Error
// holds the line the console shows and every later Find is false.
class RegexFilter {
public:
    static constexpr std::chrono::milliseconds kBudget{100};

    explicit RegexFilter(const std::string& pattern);
    ~RegexFilter();
    RegexFilter(const RegexFilter&) = delete;
    RegexFilter& operator=(const RegexFilter&) = delete;
    RegexFilter(RegexFilter&&) noexcept;
    RegexFilter& operator=(RegexFilter&&) noexcept;

    // Whether the pattern occurs somewhere in `text` (UTF-8).
    bool Find(const std::string& text);
    const std::optional<std::string>& Error() const { return error_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::optional<std::string> error_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace Pryglass::Box

/*
 * Searches text with an ICU regular expression under limits on time and stack. The constructor
 * compiles the pattern and starts a single deadline that all later Find() calls share. A failure
 * is kept in error_, and from then on Find() returns false without searching.
 */
#include "debugbox/RegexFilter.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

namespace Pryglass::Box {
namespace {

// About a few milliseconds of the match engine's steps, and a stack far
// below the thread's: a runaway search ends in an error, never a crash.
constexpr int32_t kTimeLimitSteps = 10;
constexpr int32_t kStackLimitBytes = 1 << 20;

std::string Timeout() { return "正则匹配超时"; }

}  // namespace

struct RegexFilter::Impl {
    // The matcher refers to the pattern, so the pattern is declared first and destroyed last.
    std::unique_ptr<icu::RegexPattern> pattern;
    std::unique_ptr<icu::RegexMatcher> matcher;
};

RegexFilter::RegexFilter(const std::string& pattern) : impl_(std::make_unique<Impl>()) {
    deadline_ = std::chrono::steady_clock::now() + kBudget;
    UErrorCode status = U_ZERO_ERROR;
    UParseError parse{};
    impl_->pattern.reset(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(icu::StringPiece(pattern)), 0, parse, status));
    // Each step runs only if the one before succeeded; after a failed compile there may be no
    // pattern to call.
    if (U_SUCCESS(status)) impl_->matcher.reset(impl_->pattern->matcher(status));
    if (U_SUCCESS(status)) impl_->matcher->setTimeLimit(kTimeLimitSteps, status);
    if (U_SUCCESS(status)) impl_->matcher->setStackLimit(kStackLimitBytes, status);
    if (U_FAILURE(status)) {
        error_ = std::string("正则表达式无效：") + u_errorName(status);
        impl_->matcher.reset();
    }
}

RegexFilter::~RegexFilter() = default;
RegexFilter::RegexFilter(RegexFilter&&) noexcept = default;
RegexFilter& RegexFilter::operator=(RegexFilter&&) noexcept = default;

bool RegexFilter::Find(const std::string& text) {
    if (error_ || !impl_->matcher) return false;
    // Checked between searches, so many quick lines cannot add up to more than the budget
    // unnoticed.
    if (std::chrono::steady_clock::now() > deadline_) {
        error_ = Timeout();
        return false;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString line = icu::UnicodeString::fromUTF8(icu::StringPiece(text));
    // The matcher keeps a reference to line instead of copying it, so line must outlive find().
    // The reset also makes each search start from the beginning.
    impl_->matcher->reset(line);
    const bool found = impl_->matcher->find(status);
    if (status == U_REGEX_TIME_OUT || status == U_REGEX_STACK_OVERFLOW) {
        error_ = Timeout();
        return false;
    }
    if (U_FAILURE(status)) {
        error_ = std::string("正则表达式无效：") + u_errorName(status);
        return false;
    }
    return found;
}

}  // namespace Pryglass::Box

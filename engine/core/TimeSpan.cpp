/*
 * Builds, combines and prints durations held as one signed 64-bit tick count. Whole-number
 * constructors add up in a larger unit and check the range before converting to ticks; the From
 * functions share one rounding path for doubles. Arithmetic checks for overflow and throws rather
 * than wrapping. Printing splits the absolute tick count into components, then writes either the
 * standard form or a custom format read from left to right.
 */
#include "engine/core/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/detail/FormatText.h"

namespace engine {
namespace {

constexpr std::string_view kOverflow = "TimeSpan overflowed because the duration is too long.";

[[noreturn]] void ThrowOverflow() { throw std::out_of_range(std::string(kOverflow)); }

// Halves round away from zero. The range is tested before the cast because converting a double
// that does not fit is undefined; infinities fail the same test. FromSeconds(1.5) gives 15,000,000
// ticks.
TimeSpan FromUnits(double value, std::int64_t ticksPerUnit) {
    if (std::isnan(value)) throw std::invalid_argument("TimeSpan does not accept floating point Not-a-Number values.");
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // 2^63 itself is out of range; every double below it is a whole number.
    if (!(ticks >= -9223372036854775808.0 && ticks < 9223372036854775808.0)) ThrowOverflow();
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Negates as unsigned, so INT64_MIN yields 2^63, a value that does not fit in the signed type.
std::uint64_t Magnitude(std::int64_t ticks) {
    return ticks < 0 ? 0 - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
}

// Indexed by the number of fraction digits to drop, from 0 to 7.
constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

}  // namespace

// Parts need not be in their usual ranges and may differ in sign: (1, -30, 0) is 1800 seconds,
// half an hour. The limit is compared before multiplying, since the product itself could overflow.
TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
    std::int64_t total = std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds;
    if (total > INT64_MAX / TicksPerSecond || total < INT64_MIN / TicksPerSecond) ThrowOverflow();
    ticks_ = total * TicksPerSecond;
}

// With four or more arguments the first is days, with three it is hours: (1, 2, 3, 4) is 93,784
// seconds, while (1, 2, 3) is 3,723.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Fits in 64 bits for any int inputs; only the conversion to ticks can overflow.
    std::int64_t ms = (std::int64_t{days} * 86400 + std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + seconds) *
                          1000 +
                      milliseconds;
    if (ms > INT64_MAX / TicksPerMillisecond || ms < INT64_MIN / TicksPerMillisecond) ThrowOverflow();
    ticks_ = ms * TicksPerMillisecond;
}

TimeSpan TimeSpan::FromDays(double days) { return FromUnits(days, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double hours) { return FromUnits(hours, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return FromUnits(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return FromUnits(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, TicksPerMillisecond); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum;
    if (__builtin_add_overflow(ticks_, other.ticks_, &sum)) ThrowOverflow();
    return TimeSpan(sum);
}

// Subtracts directly instead of adding the negation, which would throw for MinValue even where the
// result fits: -1 tick minus MinValue is MaxValue.
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t diff;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &diff)) ThrowOverflow();
    return TimeSpan(diff);
}

// The minimum has no positive counterpart in 64 bits.
TimeSpan TimeSpan::operator-() const {
    if (ticks_ == INT64_MIN) throw std::out_of_range("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-ticks_);
}

std::string TimeSpan::ToString() const { return ToString("c"); }

// Components come from the magnitude, so none is negative; only the standard form writes the sign.
// Hours wrap at 24: 25 hours has days 1 and hours 1, and a custom format without d loses that day.
// Minus 1.5 hours prints as "-01:30:00".
std::string TimeSpan::ToString(std::string_view format) const {
    const std::uint64_t mag = Magnitude(ticks_);
    const std::uint64_t days = mag / TicksPerDay;
    const std::uint64_t hours = mag / TicksPerHour % 24;
    const std::uint64_t minutes = mag / TicksPerMinute % 60;
    const std::uint64_t seconds = mag / TicksPerSecond % 60;
    const std::uint64_t fraction = mag % TicksPerSecond;
    std::string out;

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (ticks_ < 0) out.push_back('-');
        if (days != 0) {
            detail::AppendPadded(out, days, 1);
            out.push_back('.');
        }
        detail::AppendPadded(out, hours, 2);
        out.push_back(':');
        detail::AppendPadded(out, minutes, 2);
        out.push_back(':');
        detail::AppendPadded(out, seconds, 2);
        // The fraction appears only when there is one, and then with all seven digits: half a
        // second is 5,000,000 ticks, ".5000000".
        if (fraction != 0) {
            out.push_back('.');
            detail::AppendPadded(out, fraction, 7);
        }
        return out;
    }
    // This also refuses a lone "h"; as a custom format it must be written "%h".
    if (format.size() == 1) detail::ThrowBadFormat();  // no other standard forms

    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        int n = detail::RepeatCount(format, i);
        if (c == '%') {
            // "%h" is the single specifier h.
            if (i + 1 >= format.size() || std::string_view("dhmsfF").find(format[i + 1]) == std::string_view::npos) {
                detail::ThrowBadFormat();
            }
            // Steps onto the specifier and counts it once, even if the same letter follows.
            c = format[++i];
            n = 1;
        }
        switch (c) {
            case 'd':
                if (n > 8) detail::ThrowBadFormat();
                detail::AppendPadded(out, days, n);
                break;
            case 'h':
            case 'm':
            case 's':
                if (n > 2) detail::ThrowBadFormat();
                detail::AppendPadded(out, c == 'h' ? hours : c == 'm' ? minutes : seconds, n);
                break;
            case 'f':
                if (n > 7) detail::ThrowBadFormat();
                // Cuts, does not round: for 1,234,567 ticks "fff" divides by 10,000 and prints
                // 123. The limit of 7 above keeps the table index from going negative.
                detail::AppendPadded(out, fraction / kPow10[7 - n], n);
                break;
            case 'F': {
                if (n > 7) detail::ThrowBadFormat();
                std::uint64_t part = fraction / kPow10[7 - n];
                int width = n;
                // Drops trailing zeros while width keeps the leading ones: 0.05 s under "FFF"
                // starts as 50 with width 3 and ends as 5 with width 2, printed "05". A zero
                // fraction runs width down to 0 and prints nothing.
                while (width > 0 && part % 10 == 0) {
                    part /= 10;
                    --width;
                }
                if (width > 0) detail::AppendPadded(out, part, width);
                break;
            }
            case '\'':
            case '"':
                i = detail::AppendQuoted(out, format, i);
                continue;
            case '\\':
                if (i + 1 >= format.size()) detail::ThrowBadFormat();
                out.push_back(format[i + 1]);
                i += 2;
                continue;
            default:
                detail::ThrowBadFormat();
        }
        // Only specifiers get here; quoted and escaped text has already moved i and continued.
        i += static_cast<std::size_t>(n);
    }
    return out;
}

}  // namespace engine

/*
 * Does calendar arithmetic and text formatting on one number, the ticks since 0001-01-01, tagged
 * with a kind such as UTC or local. The constructors refuse values outside the range, and the
 * arithmetic builds its results through them. Calendar fields are not stored: they are worked out
 * from the day count each time, by a pair of conversions that undo each other. The current time
 * and the local offset come from WallClock. ToString first turns a one-letter format into a full
 * pattern, then AppendCustom writes the pattern piece by piece.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/WallClock.h"
#include "engine/core/detail/FormatText.h"

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

[[noreturn]] void ThrowUnrepresentable() {
    throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
}

void CheckYear(int year) {
    if (year < 1 || year > 9999) throw std::out_of_range("Year must be between 1 and 9999.");
}

// Civil date <-> days since 0001-01-01, proleptic Gregorian (after H. Hinnant).
std::int64_t DaysFromCivil(int year, int month, int day) {
    // Years are counted from March, so a leap day falls at the very end of one; January and
    // February belong to the year before.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // An era is 400 years, or 146097 days, after which the calendar repeats. Subtracting 399 makes
    // the division round down for negative years.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // The (153 * m + 2) / 5 term gives the days before a month counted from March: 0 for March, 31
    // for April, 61 for May.
    std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 0001-01-01 the day of the
    // era is 306, and 306 - 719468 + 719162 gives day 0.
    return era * 146097 + doe - 719468 + kDaysToUnixEpoch;
}

struct Civil {
    int year, month, day;
};

// The reverse of DaysFromCivil, through the same March-based years. Day 0 becomes z = 306, which
// gives month index 10, day 1, month 1 and, after the January correction, year 1.
Civil CivilFromDays(std::int64_t days) {
    std::int64_t z = days - kDaysToUnixEpoch + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365; otherwise the last days of a long stretch
    // would spill into the next year.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay); }

DateTime AddUnits(const DateTime& dt, double value, std::int64_t ticksPerUnit) {
    // Rounds to the nearest tick, halves away from zero. The test below is a negated <= so that
    // NaN, which fails every comparison, throws as well.
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    // Anything this large leaves the range whatever the start; checked here so
    // the conversion to an integer below stays defined.
    if (!(std::fabs(ticks) <= static_cast<double>(DateTime::MaxTicks))) ThrowUnrepresentable();
    return dt.AddTicks(static_cast<std::int64_t>(ticks));
}

constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
// Indexed by the DayOfWeek value, so Sunday must stay first; month names are indexed by month - 1.
constexpr std::string_view kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                          "Thursday", "Friday", "Saturday"};
constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// en-US patterns, with a plain space before AM/PM.
std::string_view StandardPattern(char c) {
    // Reached for any one-character format, so "H" alone throws; "%H" is the way to ask for just
    // the hour.
    switch (c) {
        case 'd': return "M/d/yyyy";
        case 'D': return "dddd, MMMM d, yyyy";
        case 'f': return "dddd, MMMM d, yyyy h:mm tt";
        case 'F': return "dddd, MMMM d, yyyy h:mm:ss tt";
        case 'g': return "M/d/yyyy h:mm tt";
        case 'G': return "M/d/yyyy h:mm:ss tt";
        case 'm':
        case 'M': return "MMMM d";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "h:mm tt";
        case 'T': return "h:mm:ss tt";
        case 'y':
        case 'Y': return "MMMM yyyy";
        default: detail::ThrowBadFormat();
    }
}

void AppendOffset(std::string& out, TimeSpan offset, int length) {
    // Seconds of the offset are dropped. An offset of minus 5 hours 30 minutes prints as -5, -05
    // or -05:30 for lengths 1, 2 and 3.
    std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    out.push_back(minutes < 0 ? '-' : '+');
    if (minutes < 0) minutes = -minutes;
    detail::AppendPadded(out, static_cast<std::uint64_t>(minutes / 60), length >= 2 ? 2 : 1);
    if (length >= 3) {
        out.push_back(':');
        detail::AppendPadded(out, static_cast<std::uint64_t>(minutes % 60), 2);
    }
}

void AppendCustom(std::string& out, const DateTime& dt, std::string_view format) {
    const Civil date = CivilOf(dt.Ticks());
    const int hour = dt.Hour();
    const std::uint64_t fraction = static_cast<std::uint64_t>(dt.Ticks() % TimeSpan::TicksPerSecond);
    auto pad = [&out](int value, int width) { detail::AppendPadded(out, static_cast<std::uint64_t>(value), width); };

    // Each turn handles one specifier, usually a run of the same letter, and sets `next` to where
    // the following one starts.
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        int n = detail::RepeatCount(format, i);
        std::size_t next = i + static_cast<std::size_t>(n);
        if (c == '%') {
            // "%d" is the single specifier d, not the short-date pattern.
            if (i + 1 >= format.size()) detail::ThrowBadFormat();
            c = format[i + 1];
            if (c == '%' || c == '\'' || c == '"' || c == '\\') detail::ThrowBadFormat();
            n = 1;
            next = i + 2;
        }
        switch (c) {
            // Hours 0 and 12 both print as 12, and 13 prints as 1.
            case 'h': pad(hour % 12 == 0 ? 12 : hour % 12, std::min(n, 2)); break;
            case 'H': pad(hour, std::min(n, 2)); break;
            case 'm': pad(dt.Minute(), std::min(n, 2)); break;
            case 's': pad(dt.Second(), std::min(n, 2)); break;
            case 'f':
            case 'F': {
                if (n > 7) detail::ThrowBadFormat();
                // Cuts digits off and does not round: 1234567 ticks with "fff" is divided by 10^4
                // and prints 123.
                std::uint64_t part = fraction / kPow10[7 - n];
                int width = n;
                if (c == 'F') {
                    // The width shrinks along with the trailing zeros, so leading zeros survive:
                    // 1200000 ticks with "FFF" print 12, while 50000 ticks print 005.
                    while (width > 0 && part % 10 == 0) {
                        part /= 10;
                        --width;
                    }
                }
                if (width > 0) {
                    detail::AppendPadded(out, part, width);
                } else if (!out.empty() && out.back() == '.') {
                    out.pop_back();  // "ss.FFF" of a whole second prints no dangling point
                }
                break;
            }
            case 't': out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM"); break;
            case 'd':
                if (n <= 2) {
                    pad(date.day, n);
                } else {
                    auto name = kDayNames[static_cast<int>(dt.DayOfWeek())];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            case 'M':
                if (n <= 2) {
                    pad(date.month, n);
                } else {
                    auto name = kMonthNames[date.month - 1];
                    out += n == 3 ? name.substr(0, 3) : name;
                }
                break;
            // One or two letters give the year within its century: 2005 prints as 5 with "y", 05
            // with "yy" and 2005 with "yyyy".
            case 'y': pad(n <= 2 ? date.year % 100 : date.year, n); break;
            case 'g': out += "A.D."; break;
            case 'z':
                // The local offset is looked up for the date being printed, not for now, since it
                // can change over the year.
                AppendOffset(out, dt.Kind() == DateTimeKind::Utc ? TimeSpan::Zero() : WallClock::UtcOffset(dt), n);
                break;
            case 'K':
                // A value that is neither Utc nor Local writes nothing here.
                if (dt.Kind() == DateTimeKind::Utc) out.push_back('Z');
                if (dt.Kind() == DateTimeKind::Local) AppendOffset(out, WallClock::UtcOffset(dt), 3);
                next = i + 1;
                break;
            case '\'':
            case '"': next = detail::AppendQuoted(out, format, i); break;
            case '\\':
                // The character after a backslash is copied as it is, so a format cannot end in
                // one.
                if (i + 1 >= format.size()) detail::ThrowBadFormat();
                out.push_back(format[i + 1]);
                next = i + 2;
                break;
            default:
                out.push_back(c);
                next = i + 1;
                break;
        }
        i = next;
    }
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    // Other methods rely on this range: with ticks never negative, plain division and remainder
    // give the day and the time within it.
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // The order matters: DaysInMonth throws errors of its own for a bad year or month, so both are
    // tested before it is called.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) throw std::out_of_range("Millisecond must be between 0 and 999.");
    ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

// Takes only the ticks from the clock and sets the kind itself.
DateTime DateTime::UtcNow() { return DateTime(WallClock::Current()->UtcNow().Ticks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
    CheckYear(year);
    // 2000 and 2024 are leap years, 1900 is not.
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("Month must be between one and twelve.");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && IsLeapYear(year)) return 29;
    // IsLeapYear has checked the year only when the month is February; the other months need this
    // call.
    CheckYear(year);
    return kDays[month - 1];
}

int DateTime::Year() const { return CivilOf(ticks_).year; }
int DateTime::Month() const { return CivilOf(ticks_).month; }
int DateTime::Day() const { return CivilOf(ticks_).day; }

// Written as engine::DayOfWeek because inside the class the bare name means this method.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Compares against the room left on either side instead of adding first, since the sum itself
    // could overflow. Neither subtraction can, as ticks_ lies between 0 and MaxTicks.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) ThrowUnrepresentable();
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::Subtract(TimeSpan span) const {
    // The smallest 64-bit value has no positive counterpart, so negating it would overflow.
    if (span.Ticks() == INT64_MIN) ThrowUnrepresentable();
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddMilliseconds(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerMillisecond); }
DateTime DateTime::AddSeconds(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerSecond); }
DateTime DateTime::AddMinutes(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerMinute); }
DateTime DateTime::AddHours(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerHour); }
DateTime DateTime::AddDays(double value) const { return AddUnits(*this, value, TimeSpan::TicksPerDay); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) throw std::out_of_range("Months value must be between +/-120000.");
    Civil date = CivilOf(ticks_);
    // Counts months from year 0. For 2024-01-31 plus 1 month the index is 24289, giving year 2024
    // and month 2. A negative index yields a year below 1 and throws before its month is used.
    int index = date.year * 12 + (date.month - 1) + months;
    int year = index / 12;
    int month = index % 12 + 1;
    if (year < 1 || year > 9999) ThrowUnrepresentable();
    // A day the target month lacks becomes its last one, so January 31 turns into February 29 in
    // 2024. Going back a month then gives January 29, not the 31st.
    int day = std::min(date.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // Checked before the multiplication, so the product stays within the limit AddMonths accepts.
    if (years < -10000 || years > 10000) throw std::out_of_range("Years value must be between +/-10000.");
    return AddMonths(years * 12);
}

// Every kind but Local is read as UTC here, and ToUniversalTime reads every kind but Utc as local,
// so a value of another kind shifts either way.
DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    std::int64_t local = ticks_ + WallClock::UtcOffset(DateTime(ticks_, DateTimeKind::Utc)).Ticks();
    // Near either end of the range the result is held at the limit, where the Add methods would
    // throw.
    return DateTime(std::clamp<std::int64_t>(local, 0, MaxTicks), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    std::int64_t utc = ticks_ - WallClock::UtcOffset(DateTime(ticks_, DateTimeKind::Local)).Ticks();
    return DateTime(std::clamp<std::int64_t>(utc, 0, MaxTicks), DateTimeKind::Utc);
}

std::string DateTime::ToString() const { return ToString("G"); }

std::string DateTime::ToString(std::string_view format) const {
    // Must come before the next line, which expands the "G" into its full pattern.
    if (format.empty()) format = "G";
    if (format.size() == 1) format = StandardPattern(format[0]);
    std::string out;
    AppendCustom(out, *this, format);
    return out;
}

}  // namespace engine

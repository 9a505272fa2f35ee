/*
 * Turns numbers into text and text into numbers, with "." as the decimal point and "," between
 * groups whatever the locale. For formatting, a finite value is first broken into Digits, which a
 * standard letter format or a custom pattern then rounds and writes out, so most layout code is
 * shared by integers and floats. Parsing strips white space and sign, then checks the characters
 * itself before std::from_chars converts them. The Try functions report failure by their return
 * value; the Parse functions turn the same results into exceptions.
 */
#include "engine/core/Number.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/core/detail/FormatText.h"

namespace engine {
namespace {

[[noreturn]] void ThrowBadSpecifier() { throw std::invalid_argument("Format specifier was invalid."); }

// A number as decimal digits: value = 0.DIGITS x 10^scale. `digits` has no
// leading or trailing zeros; empty means zero.
struct Digits {
    bool negative = false;
    std::string digits;
    // Counts the digits before the decimal point when positive: 1234.5 is "12345" with scale 4.
    // Zero or negative means a value below 1: 0.05 is "5" with scale -1.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
    // Positions outside the stored digits read as '0', so writers can run past either end: 1200 is
    // held as "12" with scale 4, and positions 2 and 3 supply its zeros.
    char At(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }
    int Count() const { return static_cast<int>(digits.size()); }

    // Dropping trailing zeros leaves the scale alone, since it is counted from the left. Leading
    // zeros are not removed here, so whoever fills `digits` must not put them in.
    void Normalize() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        if (digits.empty()) scale = 0;
    }

    // Keeps the first `keep` digits, rounding half away from zero.
    void RoundTo(int keep) {
        if (keep >= Count()) return;
        // The cut lies at least one place left of the first digit, so the value is less than a
        // tenth of the last kept unit and rounds to zero: 0.0004 to two places has scale -3 and
        // keep -1.
        if (keep < 0) {
            digits.clear();
            Normalize();
            return;
        }
        bool up = digits[keep] >= '5';
        digits.resize(keep);
        // A 9 that takes the carry becomes a trailing zero, which is not stored, so it is dropped
        // and the carry moves left: 1.296 to two places goes from "129" to "12" to "13", or 1.3.
        if (up) {
            while (!digits.empty() && digits.back() == '9') digits.pop_back();
            // The carry ran off the front, so the value grows by a power of ten: 9.96 to one place
            // leaves "99", then "1" with scale 2, which is 10. With keep 0 the same step turns
            // 0.006 into 0.01 at two places.
            if (digits.empty()) {
                digits.assign(1, '1');  // not = "1": GCC 12 at -O3 warns falsely (-Wrestrict)
                ++scale;
            } else {
                ++digits.back();
            }
        }
        Normalize();
    }
};

Digits FromMagnitude(std::uint64_t magnitude, bool negative) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
    Digits d{negative, std::string(buf, end), static_cast<int>(end - buf)};
    // Must follow the scale, which is the full length before trailing zeros go: 1200 gives scale 4
    // and then "12". Zero ends up with no digits and scale 0.
    d.Normalize();
    return d;
}

// The shortest digits that read back as `value` (finite).
template <typename T>
Digits FromFloating(T value) {
    Digits d;
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buf[64];
    // Scientific form has one digit before the point: 1234.5 arrives as 1.2345e+03. Without its
    // point that is "12345", and the exponent 3 plus 1 gives scale 4.
    auto end = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific).ptr;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    ++p;  // 'e'
    // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over.
    if (p < end && *p == '+') ++p;
    int exponent = 0;
    std::from_chars(p, end, exponent);
    d.scale = exponent + 1;
    d.Normalize();
    return d;
}

struct Standard {
    // Stays 0 for an empty format, which both formatters treat like G.
    char letter = 0;
    int precision = -1;  // -1: none given
};

// A standard format is one letter and up to three digits of precision;
// anything else is a custom pattern.
bool ParseStandard(std::string_view format, Standard& out) {
    if (format.empty()) return true;
    char c = format[0];
    // "F2" gives letter F and precision 2, while "0.00" and "Fx" return false and are read as
    // patterns. A lone letter without a meaning, such as "Q", still counts as standard and is
    // refused later in FixedOrScientific.
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    auto rest = format.substr(1);
    for (char r : rest) {
        if (r < '0' || r > '9') return false;
    }
    out.letter = c;
    if (!rest.empty()) {
        // .NET takes up to nine digits; past three we would only fill memory with zeros.
        if (rest.size() > 3) ThrowBadSpecifier();
        out.precision = 0;
        for (char r : rest) out.precision = out.precision * 10 + (r - '0');
    }
    return true;
}

void AppendSign(std::string& out, const Digits& d) {
    // Called after rounding, so -0.001 with F2 prints 0.00 without a sign.
    if (d.negative && !d.IsZero()) out.push_back('-');
}

void AppendInteger(std::string& out, const Digits& d, bool group) {
    if (d.scale <= 0) {
        out.push_back('0');
        return;
    }
    for (int i = 0; i < d.scale; ++i) {
        // A comma goes where the digits still to come are a multiple of three: with scale 7,
        // before digits 1 and 4, as in 1,234,567.
        if (group && i > 0 && (d.scale - i) % 3 == 0) out.push_back(',');
        out.push_back(d.At(i));
    }
}

// F, N and P: `d` rounded here to `decimals` places.
std::string Fixed(Digits d, int decimals, bool group) {
    // The scale is the number of integer digits, so this keeps those plus the decimals. Since the
    // digits are the shortest that read back, a double 2.675 rounds to 2.68 even though its binary
    // value lies slightly lower.
    d.RoundTo(d.scale + decimals);
    std::string out;
    AppendSign(out, d);
    AppendInteger(out, d, group);
    if (decimals > 0) {
        out.push_back('.');
        // With a negative scale the first indexes are negative and read as zeros: 0.05 has scale
        // -1 and yields '0', then '5'.
        for (int i = 0; i < decimals; ++i) out.push_back(d.At(d.scale + i));
    }
    return out;
}

void AppendExponent(std::string& out, int exponent, char e, int minDigits) {
    out.push_back(e);
    out.push_back(exponent < 0 ? '-' : '+');
    detail::AppendPadded(out, static_cast<std::uint64_t>(exponent < 0 ? -exponent : exponent), minDigits);
}

// E: d.ddddddE+ddd.
std::string Scientific(Digits d, int decimals, char e) {
    // One digit stands before the point, hence the extra one. A carry shows up in the scale: 9996
    // with two decimals becomes "1" with scale 5, so the mantissa is 1.00 and the exponent 4.
    d.RoundTo(decimals + 1);
    std::string out;
    AppendSign(out, d);
    out.push_back(d.At(0));
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 1; i <= decimals; ++i) out.push_back(d.At(i));
    }
    // Zero has scale 0, which would otherwise come out as exponent -1.
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, e, 3);
    return out;
}

// G: `d` already holds the significant digits to show; fixed notation unless
// the exponent is past `maxDigits` or below -5.
std::string General(const Digits& d, int maxDigits, char e) {
    std::string out;
    AppendSign(out, d);
    if (d.IsZero()) return out + "0";
    // The exponent is the scale minus 1. 0.0001 has scale -3 and stays in fixed notation, while
    // 0.00001 has scale -4 and switches.
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (d.Count() > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        AppendExponent(out, d.scale - 1, e, 2);
        return out;
    }
    AppendInteger(out, d, false);
    // False for whole numbers, whose dropped trailing zeros leave fewer digits than the scale;
    // they get no decimal point.
    if (d.Count() > d.scale) {
        out.push_back('.');
        for (int i = d.scale; i < d.Count(); ++i) out.push_back(d.At(i));
    }
    return out;
}

// ---- custom patterns -------------------------------------------------------

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            auto close = format.find(c, i + 1);
            // Refusing an unclosed quote here lets ReadPattern look for the closing one without a
            // check.
            if (close == std::string_view::npos) detail::ThrowBadFormat();
            i = close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

struct Pattern {
    int intPlaces = 0;      // 0 and # before the point
    int minInt = 0;         // integer digits always shown (from the first 0)
    int fracPlaces = 0;     // 0 and # after the point
    int minFrac = 0;        // fraction digits always shown (to the last 0)
    bool group = false;     // "," between integer placeholders
    int scaleShift = 0;     // % multiplies by 100, "," before the point divides by 1000
};

// Gathers the layout in one pass, before a digit is written, because rounding and padding need the
// counts for the whole section.
Pattern ReadPattern(std::string_view section) {
    Pattern p;
    bool point = false;
    int firstZero = -1;
    std::vector<int> commas;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '0':
            case '#':
                if (point) {
                    ++p.fracPlaces;
                    if (c == '0') p.minFrac = p.fracPlaces;
                } else {
                    // Remembers how many places precede the first 0; places from there on are
                    // padded. "#,##0" has four places, the first 0 at index 3, so minInt is 1.
                    if (c == '0' && firstZero < 0) firstZero = p.intPlaces;
                    ++p.intPlaces;
                }
                break;
            case '.': point = true; break;
            case ',':
                // Whether a comma groups or divides depends on what follows it, so its position is
                // kept until the places are counted. Commas before the first place or after the
                // point have no effect.
                if (p.intPlaces > 0 && !point) commas.push_back(p.intPlaces);
                break;
            case '%': p.scaleShift += 2; break;
            case 'E':
            case 'e':
                // Exponent patterns such as "0.0E+0" are refused rather than printed as plain
                // text. An E without a zero after it is a literal.
                if (i + 1 < section.size() &&
                    (section[i + 1] == '0' || ((section[i + 1] == '+' || section[i + 1] == '-') &&
                                               i + 2 < section.size() && section[i + 2] == '0'))) {
                    ThrowBadSpecifier();
                }
                break;
            case '\\': ++i; break;
            case '\'':
            // Relies on SplitSections having found this quote closed: a failed search would wrap
            // the index round to 0 and repeat the scan without end.
            case '"': i = section.find(c, i + 1); break;
            default: break;
        }
    }
    for (int at : commas) {
        // No place follows this comma, so it divides by a thousand. "#,##0,," has one grouping
        // comma and two dividing ones: 1234567890 prints as 1,235.
        if (at == p.intPlaces) {
            p.scaleShift -= 3;
        } else {
            p.group = true;
        }
    }
    p.minInt = firstZero < 0 ? 0 : p.intPlaces - firstZero;
    return p;
}

std::string Custom(const Digits& value, std::string_view format) {
    auto sections = SplitSections(format);
    // Sections run positive, negative, zero; a missing or empty one falls back to the first.
    auto pick = [&](std::size_t index) {
        return index < sections.size() && !sections[index].empty() ? index : std::size_t{0};
    };
    std::size_t chosen = pick(value.IsZero() ? 2 : value.negative ? 1 : 0);
    Digits d;
    Pattern p;
    // Runs at most twice, as the second pass has chosen == 2. It restarts from the unrounded value
    // because the zero section has its own places and shift. With "0.0;-0.0;zero", 0.04 rounds to
    // nothing and prints "zero".
    for (;;) {
        d = value;
        p = ReadPattern(sections[chosen]);
        // Shifting the scale multiplies by a power of ten without touching the digits: 0.25 under
        // "0%" goes from scale 0 to 2 and reads 25. Zero must keep scale 0.
        if (!d.IsZero()) d.scale += p.scaleShift;
        d.RoundTo(d.scale + p.fracPlaces);
        // A value that rounds to zero takes the zero section when there is one.
        if (d.IsZero() && chosen != 2 && pick(2) == 2) {
            chosen = 2;
            continue;
        }
        break;
    }

    std::string integer;
    for (int i = 0; i < d.scale; ++i) integer.push_back(d.At(i));
    // Pads up to the first 0 of the pattern: 7 under "000" becomes "007". Under "#" a zero value
    // leaves this string empty.
    if (static_cast<int>(integer.size()) < p.minInt) integer.insert(0, p.minInt - integer.size(), '0');
    std::string fraction;
    // Filled to the full number of places, then cut back to minFrac: 1.5 under "0.0##" goes from
    // "500" to "5".
    for (int i = 0; i < p.fracPlaces; ++i) fraction.push_back(d.At(d.scale + i));
    while (static_cast<int>(fraction.size()) > p.minFrac && fraction.back() == '0') fraction.pop_back();

    std::string out;
    // An explicit negative section carries its own sign.
    if (chosen == 0 && value.negative && !d.IsZero()) out.push_back('-');

    const int realDigits = static_cast<int>(integer.size());
    const int extra = std::max(0, realDigits - p.intPlaces);
    // Integer digits right-aligned on the placeholders; digits beyond the
    // placeholders all go at the first one.
    int placed = 0, emitted = 0, fracPlaced = 0;
    bool point = false;
    // Grouping counts the digits still to come, so integer output must pass through here in order,
    // from left to right.
    auto emitDigit = [&](char digit) {
        out.push_back(digit);
        ++emitted;
        int remaining = realDigits - emitted;
        if (p.group && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    };
    // Slot 0 also takes the digits that outnumber the places. 12345 under "#-##" has extra 2, so
    // the first place writes 123 and the others 4 and 5, giving 123-45.
    auto emitIntPlace = [&] {
        int slot = placed++;
        int first = slot == 0 ? 0 : extra + slot;
        int last = extra + slot;
        // The padded integer occupies the last realDigits of (extra + intPlaces) positions.
        int offset = extra + p.intPlaces - realDigits;
        for (int pos = first; pos <= last; ++pos) {
            int index = pos - offset;
            // Places left of a short number write nothing: 7 under "#-##" has offset 2, so just
            // the last place prints and the result is -7, its dash being the literal.
            if (index >= 0 && index < realDigits) emitDigit(integer[index]);
        }
    };
    for (std::size_t i = 0; i < sections[chosen].size(); ++i) {
        std::string_view s = sections[chosen];
        char c = s[i];
        switch (c) {
            case '0':
            case '#':
                if (point) {
                    if (fracPlaced < static_cast<int>(fraction.size())) out.push_back(fraction[fracPlaced]);
                    ++fracPlaced;
                } else {
                    emitIntPlace();
                }
                break;
            case '.':
                if (point) break;
                point = true;
                // With no place before the point, the integer digits would otherwise be lost: 12.5
                // under ".0" prints 12.5.
                if (p.intPlaces == 0) {
                    for (char digit : integer) emitDigit(digit);
                }
                // The point disappears with an empty fraction, so 3 under "0.##" prints 3.
                if (!fraction.empty()) out.push_back('.');
                break;
            case ',': break;
            case '\\':
                if (i + 1 < s.size()) out.push_back(s[++i]);
                break;
            case '\'':
            // The 1 taken off makes up for the loop's own ++i.
            case '"': i = detail::AppendQuoted(out, s, i, false) - 1; break;
            // Also prints the % itself; its factor of 100 is already in the scale.
            default: out.push_back(c); break;
        }
    }
    return out;
}

// F, N, E and P, the same for integers and floating-point values.
std::string FixedOrScientific(Digits d, const Standard& st) {
    switch (st.letter) {
        case 'F':
        case 'f': return Fixed(d, st.precision < 0 ? 2 : st.precision, false);
        case 'N':
        case 'n': return Fixed(d, st.precision < 0 ? 2 : st.precision, true);
        case 'E':
        case 'e': return Scientific(d, st.precision < 0 ? 6 : st.precision, st.letter);
        case 'P':
        case 'p':
            // Two places up is times 100: 0.256 prints as 25.60%. Zero is skipped to keep its
            // scale at 0.
            if (!d.IsZero()) d.scale += 2;
            return Fixed(d, st.precision < 0 ? 2 : st.precision, true) + "%";
        // Reached by letters that do not suit the type, such as D or X for a float and R for an
        // integer.
        default: ThrowBadSpecifier();
    }
}

// ---- entry points ----------------------------------------------------------

std::string FormatInteger(std::uint64_t magnitude, bool negative, std::uint64_t bitsValue, int bits,
                          std::string_view format) {
    Standard st;
    Digits d = FromMagnitude(magnitude, negative);
    if (!ParseStandard(format, st)) return Custom(d, format);
    switch (st.letter) {
        case 0:
        case 'G':
        case 'g':
            // With INT_MAX as the limit an integer is written in full, without an exponent. A
            // given precision changes that: 1234 with G2 becomes "12" with scale 4 and takes
            // exponent form.
            if (st.precision <= 0) return General(d, INT_MAX, 'E');
            d.RoundTo(st.precision);
            return General(d, st.precision, st.letter == 'g' ? 'e' : 'E');
        case 'D':
        case 'd': {
            std::string out;
            AppendSign(out, d);
            char buf[24];
            auto end = std::to_chars(buf, buf + sizeof buf, magnitude).ptr;
            int len = static_cast<int>(end - buf);
            // The precision counts digits, not the sign already written: -7 with D3 is -007.
            if (st.precision > len) out.append(static_cast<std::size_t>(st.precision - len), '0');
            out.append(buf, end);
            return out;
        }
        case 'X':
        case 'x': {
            // A negative value arrives sign-extended to 64 bits; the mask cuts it to its own
            // width, so a 32-bit -1 prints FFFFFFFF. 64 is left out because shifting by the full
            // width is undefined.
            if (bits < 64) bitsValue &= (std::uint64_t{1} << bits) - 1;
            char buf[24];
            auto end = std::to_chars(buf, buf + sizeof buf, bitsValue, 16).ptr;
            std::string out;
            int len = static_cast<int>(end - buf);
            if (st.precision > len) out.append(static_cast<std::size_t>(st.precision - len), '0');
            for (auto p = buf; p < end; ++p) {
                out.push_back(st.letter == 'X' && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
            }
            return out;
        }
        default: return FixedOrScientific(std::move(d), st);
    }
}

template <typename T>
std::string FormatFloating(T value, std::string_view format) {
    // NaN and the infinities have no decimal digits, so they return before the format is read, and
    // a bad format goes unreported for them.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-∞" : "∞";
    constexpr int kRoundTripDigits = sizeof(T) == 4 ? 7 : 15;
    Standard st;
    Digits d = FromFloating(value);
    if (!ParseStandard(format, st)) return Custom(d, format);
    switch (st.letter) {
        case 0:
        case 'R':
        case 'r':
        case 'G':
        case 'g': {
            char e = st.letter == 'g' ? 'e' : 'E';
            if (st.precision <= 0 || st.letter == 'R' || st.letter == 'r') {
                // The limit grows with the digits the value needs: a float 12345678 has eight and
                // stays fixed, while 1e8 has one digit but scale 9, past 7, and takes an exponent.
                return General(d, std::max(d.Count(), kRoundTripDigits), e);
            }
            d.RoundTo(st.precision);
            return General(d, st.precision, e);
        }
        default: return FixedOrScientific(std::move(d), st);
    }
}

// ---- parsing ---------------------------------------------------------------

// White space trimmed, a leading sign taken off into `negative`.
std::string_view Unsign(std::string_view text, bool& negative) {
    auto s = detail::TrimParseWhite(text);
    negative = !s.empty() && s[0] == '-';
    // Takes off a single sign: "+-5" leaves "-5", which both parsers then reject.
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class ParseResult { Ok, Bad, Overflow };

template <typename T>
ParseResult ParseInteger(std::string_view text, T& result) {
    // Cleared first, so a failed parse leaves 0 in the result.
    result = 0;
    bool negative;
    auto s = Unsign(text, negative);
    if (s.empty()) return ParseResult::Bad;
    // Checked before converting, so that malformed text is Bad however long it is, and the one
    // error left for std::from_chars is overflow.
    for (char c : s) {
        if (!IsDigit(c)) return ParseResult::Bad;
    }
    std::uint64_t magnitude = 0;
    if (std::from_chars(s.data(), s.data() + s.size(), magnitude).ec != std::errc{}) return ParseResult::Overflow;
    // Negative numbers reach one further: -2147483648 fits an int, 2147483648 does not.
    const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return ParseResult::Overflow;
    // Negated while unsigned, since the magnitude of the smallest value does not fit T.
    result = static_cast<T>(negative ? 0 - magnitude : magnitude);
    return ParseResult::Ok;
}

template <typename T>
bool ParseFloating(std::string_view text, T& result) {
    result = 0;
    bool negative;
    auto s = Unsign(text, negative);
    if (Utf8::EqualsIgnoreCase(s, "Infinity") || s == "∞") {
        result = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (Utf8::EqualsIgnoreCase(s, "NaN")) {
        result = std::numeric_limits<T>::quiet_NaN();
        return true;
    }

    // Rebuild the text in the one form from_chars reads, checking it on the way.
    std::string clean = negative ? "-" : "";
    std::size_t i = 0;
    int intDigits = 0, leadingZeros = 0, fracDigits = 0, fracLeadingZeros = 0;
    // Commas are skipped after the first digit without checking group sizes: "1,2,3" reads as 123,
    // while ",1" fails.
    for (; i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && intDigits > 0)); ++i) {
        if (s[i] == ',') continue;
        // Counts zeros just while no other digit has come; the range check below uses this to find
        // the first significant digit.
        if (s[i] == '0' && intDigits == leadingZeros) ++leadingZeros;
        ++intDigits;
        clean.push_back(s[i]);
    }
    if (i < s.size() && s[i] == '.') {
        clean.push_back('.');
        for (++i; i < s.size() && IsDigit(s[i]); ++i) {
            if (s[i] == '0' && fracDigits == fracLeadingZeros) ++fracLeadingZeros;
            ++fracDigits;
            clean.push_back(s[i]);
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (intDigits + fracDigits == 0) return false;
    std::int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        clean.push_back('e');
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        if (i >= s.size() || !IsDigit(s[i])) return false;
        if (expNegative) clean.push_back('-');
        for (; i < s.size() && IsDigit(s[i]); ++i) {
            clean.push_back(s[i]);
            // Stops growing past a billion so that a long exponent cannot overflow; the number is
            // used just for the range check, and `clean` keeps the full text.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    if (i != s.size()) return false;

    T value{};
    auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small to hold: tell which from the decimal magnitude.
        std::int64_t magnitude = intDigits > leadingZeros ? intDigits - leadingZeros - 1 : -(fracLeadingZeros + 1);
        // `magnitude` is the power of ten of the first significant digit. "1e999" gives 0 + 999
        // and becomes infinity; "0.001e-400" gives -3 - 400 and becomes zero. Both count as
        // successful parses.
        value = magnitude + exponent > 0 ? std::numeric_limits<T>::infinity() : T{0};
        if (negative) value = -value;
    } else if (ec != std::errc{} || end != clean.data() + clean.size()) {
        return false;
    }
    result = value;
    return true;
}

[[noreturn]] void ThrowUnparsable(std::string_view text) {
    throw std::invalid_argument("The input string '" + std::string(text) + "' was not in a correct format.");
}

template <typename T>
T ParseIntegerOrThrow(std::string_view text, const char* typeName) {
    T result;
    // Overflow throws std::out_of_range, while malformed text leaves the switch and throws
    // std::invalid_argument.
    switch (ParseInteger(text, result)) {
        case ParseResult::Ok: return result;
        case ParseResult::Overflow:
            throw std::out_of_range(std::string("Value was either too large or too small for an ") + typeName + ".");
        case ParseResult::Bad: break;
    }
    ThrowUnparsable(text);
}

template <typename T>
T ParseFloatingOrThrow(std::string_view text) {
    T result;
    if (!ParseFloating(text, result)) ThrowUnparsable(text);
    return result;
}

}  // namespace

namespace detail {

std::string FormatSigned(std::int64_t value, int bits, std::string_view format) {
    auto bitsValue = static_cast<std::uint64_t>(value);
    // Subtracting in unsigned arithmetic also works for the smallest int64, whose magnitude a
    // signed 64-bit integer cannot hold.
    std::uint64_t magnitude = value < 0 ? 0 - bitsValue : bitsValue;
    return FormatInteger(magnitude, value < 0, bitsValue, bits, format);
}

std::string FormatUnsigned(std::uint64_t value, int bits, std::string_view format) {
    return FormatInteger(value, false, value, bits, format);
}

}  // namespace detail

std::string ToString(double value, std::string_view format) { return FormatFloating(value, format); }
// Kept apart from the double overload so that 0.1f prints as 0.1; widened to double first, it
// would show 0.10000000149011612.
std::string ToString(float value, std::string_view format) { return FormatFloating(value, format); }
std::string ToString(bool value) { return value ? "True" : "False"; }

int ParseInt(std::string_view text) { return ParseIntegerOrThrow<int>(text, "Int32"); }
std::int64_t ParseLong(std::string_view text) { return ParseIntegerOrThrow<std::int64_t>(text, "Int64"); }
float ParseFloat(std::string_view text) { return ParseFloatingOrThrow<float>(text); }
double ParseDouble(std::string_view text) { return ParseFloatingOrThrow<double>(text); }

// Overflow and malformed text look the same to the caller: false, with 0 in the result.
bool TryParseInt(std::string_view text, int& result) { return ParseInteger(text, result) == ParseResult::Ok; }
bool TryParseLong(std::string_view text, std::int64_t& result) { return ParseInteger(text, result) == ParseResult::Ok; }
// Unlike the integer versions, returns true for a number too large to hold and gives infinity.
bool TryParseFloat(std::string_view text, float& result) { return ParseFloating(text, result); }
bool TryParseDouble(std::string_view text, double& result) { return ParseFloating(text, result); }

}  // namespace engine

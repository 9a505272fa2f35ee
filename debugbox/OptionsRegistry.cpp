/*
 * Keeps the process-wide list of option containers and stands between typed text and the options'
 * own write functions. Options() collects the rows afresh on each call and orders them for
 * display. Write() puts the text through three gates, namely writability, parsing by kind and the
 * numeric range, and hands on the parsed form; a refusal raises an alert and returns false. The
 * list holds plain pointers, and lookups compare addresses without touching the containers.
 */
#include "debugbox/OptionsRegistry.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "debugbox/DebugBox.h"

namespace Pryglass {

namespace {

// Never destroyed, so a panel closing at exit may still ask it.
std::vector<IOptionContainer*>& All() {
    static auto* containers = new std::vector<IOptionContainer*>;
    return *containers;
}

// Digits with an optional leading '-' (when allowed), nothing else.
std::optional<long long> ParseWhole(const std::string& text, long long min, long long max) {
    // Twenty characters are enough for the longest long long, -9223372036854775808; longer input
    // is refused even if it is only padded with zeros.
    if (text.empty() || text.size() > 20) return std::nullopt;
    // The minus is skipped only when min is negative, so "-5" for an unsigned kind fails the digit
    // check below. A lone "-" leaves no digits and is refused.
    std::size_t i = (text[0] == '-' && min < 0) ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    // strtoll by itself would also take leading spaces and a '+'; checking each character first
    // rules them out.
    for (std::size_t j = i; j < text.size(); ++j) {
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Twenty nines pass the digit check but overflow long long, which shows up as ERANGE. "65536"
    // converts without trouble and is stopped by max for a UInt16.
    if (errno == ERANGE || *end != '\0' || value < min || value > max) return std::nullopt;
    return value;
}

std::string KindName(OptionKind kind) {
    switch (kind) {
        case OptionKind::Int: return "整数";
        case OptionKind::UInt16: return "0..65535 的整数";
        case OptionKind::UInt32: return "0..4294967295 的整数";
        case OptionKind::Float: return "数字";
        case OptionKind::Bool: return "True/False";
        case OptionKind::Text: return "文本";
        case OptionKind::Choice: return "选项";
        case OptionKind::Button: return "按钮";
    }
    return "";
}

bool IsNumeric(OptionKind kind) {
    return kind == OptionKind::Int || kind == OptionKind::UInt16 || kind == OptionKind::UInt32 ||
           kind == OptionKind::Float;
}

std::string FormatBound(double v) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 reads "0.5", 1000000 reads
    // "1e+06".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

}  // namespace

std::optional<std::string> ParseOptionValue(const OptionDefinition& option, const std::string& text) {
    switch (option.kind) {
        case OptionKind::Int: {
            auto v = ParseWhole(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (!v) return std::nullopt;
            // Formatting the number again normalizes it: "007" becomes "7" and "-0" becomes "0".
            return std::to_string(*v);
        }
        case OptionKind::UInt16: {
            auto v = ParseWhole(text, 0, std::numeric_limits<std::uint16_t>::max());
            if (!v) return std::nullopt;
            return std::to_string(*v);
        }
        case OptionKind::UInt32: {
            auto v = ParseWhole(text, 0, std::numeric_limits<std::uint32_t>::max());
            if (!v) return std::nullopt;
            return std::to_string(*v);
        }
        case OptionKind::Float: {
            // The permitted characters shut out forms strtof would accept, such as leading spaces,
            // hexadecimal, "inf" and "nan".
            if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string::npos) return std::nullopt;
            char* end = nullptr;
            errno = 0;
            float v = std::strtof(text.c_str(), &end);
            // "1-2" leaves end at the '-', and "1e39" is too large for a float and sets ERANGE.
            if (errno == ERANGE || *end != '\0' || !std::isfinite(v)) return std::nullopt;
            // Unlike whole numbers, the text is kept as typed: "1e3" does not turn into "1000".
            return text;
        }
        case OptionKind::Bool:
            if (text == "True" || text == "true") return std::string("True");
            if (text == "False" || text == "false") return std::string("False");
            return std::nullopt;
        case OptionKind::Text: return text;
        case OptionKind::Choice:
            if (std::find(option.choices.begin(), option.choices.end(), text) == option.choices.end()) {
                return std::nullopt;
            }
            return text;
        case OptionKind::Button: return std::nullopt;
    }
    return std::nullopt;
}

void OptionsRegistry::AddOptionContainer(IOptionContainer* container) {
    if (!container || Contains(container)) return;
    All().push_back(container);
}

void OptionsRegistry::RemoveOptionContainer(IOptionContainer* container) {
    auto& all = All();
    // The pointer is only compared, never followed, and one that is not in the list changes
    // nothing.
    all.erase(std::remove(all.begin(), all.end(), container), all.end());
}

bool OptionsRegistry::Contains(const IOptionContainer* container) {
    const auto& all = All();
    return std::find(all.begin(), all.end(), container) != all.end();
}

std::vector<OptionDefinition> OptionsRegistry::Options() {
    std::vector<OptionDefinition> rows;
    for (auto* container : All()) {
        auto more = container->GetOptions();
        rows.insert(rows.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    // Category names in order of first appearance; a name's position is its rank in the sort. If
    // one container gives X, Y and the next gives X, both X rows come before Y.
    std::vector<std::string> categories;
    for (const auto& row : rows) {
        if (std::find(categories.begin(), categories.end(), row.category) == categories.end()) {
            categories.push_back(row.category);
        }
    }
    auto rank = [&](const OptionDefinition& row) {
        return std::find(categories.begin(), categories.end(), row.category) - categories.begin();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const OptionDefinition& a, const OptionDefinition& b) {
        // Within a category, sorts of 2, none and 1 come out as 1, 2, none. Two rows without a
        // sort compare as equal, and the stable sort then keeps them in the order collected.
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        if (a.sort.has_value() != b.sort.has_value()) return a.sort.has_value();
        return a.sort.value_or(0) < b.sort.value_or(0);
    });
    return rows;
}

bool OptionsRegistry::Write(const OptionDefinition& option, const std::string& text) {
    if (option.IsReadOnly() || option.kind == OptionKind::Button) {
        DebugBox::Alert("“" + option.displayName + "”不可写入", MessageType::Warning);
        return false;
    }
    auto value = ParseOptionValue(option, text);
    if (!value) {
        DebugBox::Alert("“" + option.displayName + "”需要" + KindName(option.kind) + "，输入无效： " + text,
                        MessageType::Warning);
        return false;
    }
    // Checked after parsing, so strtod gets a well-formed number. Both bounds are themselves
    // allowed, and a range on a kind that is not numeric is ignored.
    if (option.numberRange && IsNumeric(option.kind)) {
        const double v = std::strtod(value->c_str(), nullptr);
        const auto& range = *option.numberRange;
        if (v < range.Min || v > range.Max) {
            DebugBox::Alert("“" + option.displayName + "”需要 " + FormatBound(range.Min) + ".." +
                                FormatBound(range.Max) + " 之间的值，输入无效： " + text,
                            MessageType::Warning);
            return false;
        }
    }
    option.write(*value);
    return true;
}

// This is the live list, not a copy: adding or removing a container while looping over it
// invalidates the iteration.
const std::vector<IOptionContainer*>& OptionsRegistry::Containers() { return All(); }

// Leaves the containers and their subscribers as they are. A panel still watching one finds it
// missing in OnDisable and skips the unsubscribing.
void OptionsRegistry::Reset() { All().clear(); }

}  // namespace Pryglass

/*
 * Cuts table text into lines and cells and turns single cells into numbers, strings, lists and
 * vectors. Separators are nested: ',' parts cells, '|' parts list items and '@' parts the numbers
 * of a vector, so a list of vectors fits in one cell. The list parsers share ListItems and hand
 * each item to the matching single-value parser. Lines and list items are views into the caller's
 * text, which has to outlive them.
 */
#include "game/data/config/ConfigCsvReader.h"

#include "engine/core/Number.h"
#include "engine/core/Utf8.h"

namespace GameFramework::Config {

using engine::Utf8;

std::vector<ConfigCsvReader::Line> ConfigCsvReader::SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
        if (i > start) lines.push_back({number, text.substr(start, i - start)});
        if (i < text.size()) {
            // CR LF is one line end; CR or LF alone is one too.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++number;
        }
        start = i + 1;
    }
    return lines;
}

// Trimmed because GetColumnProperties compares column names exactly.
std::vector<std::string> ConfigCsvReader::SplitHeader(std::string_view line) {
    return Utf8::Split(line, ',', engine::SplitOptions::TrimEntries);
}

// Cells keep their outer blanks, which ParseLongString hands on; the other parsers trim for
// themselves.
std::vector<std::string> ConfigCsvReader::SplitRow(std::string_view line) { return Utf8::Split(line, ','); }

int ConfigCsvReader::ParseInt(std::string_view cell) { return engine::ParseInt(Utf8::Trim(cell)); }

float ConfigCsvReader::ParseFloat(std::string_view cell) { return engine::ParseFloat(Utf8::Trim(cell)); }

// " [3|| 5] " loses its outer blanks, then its brackets, and yields "3" and " 5". A blank item
// takes no place in the list, and the others stay untrimmed for the caller.
std::vector<std::string_view> ConfigCsvReader::ListItems(std::string_view cell) {
    std::string_view text = cell;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    while (!text.empty() && text.front() == '[') text.remove_prefix(1);
    while (!text.empty() && text.back() == ']') text.remove_suffix(1);
    std::vector<std::string_view> items;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '|') continue;
        auto item = text.substr(start, i - start);
        if (!Utf8::Trim(item).empty()) items.push_back(item);
        start = i + 1;
    }
    return items;
}

std::vector<int> ConfigCsvReader::ParseIntList(std::string_view cell) {
    std::vector<int> out;
    for (auto item : ListItems(cell)) out.push_back(ParseInt(item));
    return out;
}

std::vector<float> ConfigCsvReader::ParseFloatList(std::string_view cell) {
    std::vector<float> out;
    for (auto item : ListItems(cell)) out.push_back(ParseFloat(item));
    return out;
}

std::vector<std::string> ConfigCsvReader::ParseStringList(std::string_view cell) {
    std::vector<std::string> out;
    for (auto item : ListItems(cell)) out.push_back(Utf8::Trim(item));
    return out;
}

engine::Vector3 ConfigCsvReader::ParseVector3(std::string_view cell) {
    std::string text = Utf8::Trim(cell);
    std::string inner;
    for (char c : text) {
        if (c != '(' && c != ')') inner.push_back(c);
    }
    auto parts = Utf8::Split(inner, '@');
    if (parts.size() != 3) throw std::invalid_argument("a vector needs three parts x@y@z");
    return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])};
}

std::vector<engine::Vector3> ConfigCsvReader::ParseVector3List(std::string_view cell) {
    std::vector<engine::Vector3> out;
    for (auto item : ListItems(cell)) out.push_back(ParseVector3(item));
    return out;
}

std::string ConfigCsvReader::ParseString(std::string_view cell) { return Utf8::Trim(cell); }

// Each '@' becomes a comma, so a longstring cell cannot hold a literal '@'. Blanks at the ends are
// kept.
std::string ConfigCsvReader::ParseLongString(std::string_view cell) {
    std::string out(cell);
    for (char& c : out) {
        if (c == '@') c = ',';
    }
    return out;
}

bool ConfigCsvReader::IsLongString(std::string_view typeName) {
    return Utf8::EqualsIgnoreCase(Utf8::Trim(typeName), "longstring");
}

}  // namespace GameFramework::Config

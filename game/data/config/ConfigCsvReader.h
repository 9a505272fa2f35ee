/*
 * Turns the text of a table into a vector of row structs, matching columns to struct fields by
 * name at run time. ReadConfig splits the text into lines, ReadLines takes the first two as names
 * and types, and ReadRow fills one struct from each line after them through ParseCell. Errors
 * start without a line number in the inner functions, and ReadLines adds it, since it alone knows
 * which line is being read. One bad cell therefore fails the whole table, and no partial result is
 * returned.
 */
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Record.h"

namespace GameFramework::Config {

// A table text that cannot be read; `Line()` is 1-based in the text, 0 when
// the fault is not on one line.
class ConfigCsvError : public std::runtime_error {
public:
    ConfigCsvError(int line, const std::string& message)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// Reads a configuration table: a line of column names, a line of column type
// names, then one row a line. Lines end in CR or LF; empty lines are dropped.
// Cells are split at ',' with no quoting: a comma inside a "longstring" cell
// is written '@'.
class ConfigCsvReader {
public:
    template <engine::Record T>
    static std::vector<T> ReadConfig(std::string_view text);

    template <engine::Record T>
    static T ReadRow(const std::vector<std::string>& names, const std::vector<std::string>& types,
                     const std::vector<std::string>& cells);

    // The declared field index of T for each column name, in column order.
    template <engine::Record T>
    static std::vector<std::size_t> GetColumnProperties(const std::vector<std::string>& names);

    struct Line {
        int number = 0;  // 1-based in the text
        // A view into the text given to SplitLines, without the line end.
        std::string_view text;
    };
    static std::vector<Line> SplitLines(std::string_view text);
    static std::vector<std::string> SplitHeader(std::string_view line);
    static std::vector<std::string> SplitRow(std::string_view line);

    static int ParseInt(std::string_view cell);
    static float ParseFloat(std::string_view cell);
    static std::vector<int> ParseIntList(std::string_view cell);
    static std::vector<float> ParseFloatList(std::string_view cell);
    static std::vector<std::string> ParseStringList(std::string_view cell);
    static engine::Vector3 ParseVector3(std::string_view cell);
    static std::vector<engine::Vector3> ParseVector3List(std::string_view cell);
    static std::string ParseString(std::string_view cell);
    static std::string ParseLongString(std::string_view cell);
    static bool IsLongString(std::string_view typeName);

    // Sets `out` from `cell` by its type; an empty cell leaves it as it is.
    // Types the tables do not use are ignored.
    template <typename V>
    static void ParseCell(V& out, std::string_view typeName, std::string_view cell);

private:
    // The items are views into `cell` and may still have blanks around them.
    static std::vector<std::string_view> ListItems(std::string_view cell);
    template <engine::Record T>
    static std::vector<T> ReadLines(const std::vector<Line>& lines);
};

template <typename V>
void ConfigCsvReader::ParseCell(V& out, std::string_view typeName, std::string_view cell) {
    // Only a cell of length zero counts as empty. One that holds just blanks goes on to the parser
    // of its type.
    if (cell.empty()) return;
    // The declared column type matters for strings alone, where it picks between trimming and
    // turning '@' into commas. For other fields the C++ type of the member decides, whatever the
    // types line says.
    if constexpr (std::is_same_v<V, std::string>) {
        out = IsLongString(typeName) ? ParseLongString(cell) : ParseString(cell);
    } else if constexpr (std::is_same_v<V, int>) {
        out = ParseInt(cell);
    } else if constexpr (std::is_same_v<V, float>) {
        out = ParseFloat(cell);
    } else if constexpr (std::is_same_v<V, std::vector<int>>) {
        out = ParseIntList(cell);
    } else if constexpr (std::is_same_v<V, std::vector<float>>) {
        out = ParseFloatList(cell);
    } else if constexpr (std::is_same_v<V, std::vector<std::string>>) {
        out = ParseStringList(cell);
    } else if constexpr (std::is_same_v<V, engine::Vector3>) {
        out = ParseVector3(cell);
    } else if constexpr (std::is_same_v<V, std::vector<engine::Vector3>>) {
        out = ParseVector3List(cell);
    }
}

// The field count serves as the mark for "not found", since real indices stay below it. In a
// ColorSetRow visited in its QM_FIELDS order, "ColorDynamic" gives 1 and "ColorStatic" gives 2.
// The match is case-sensitive, and a name listed twice gives the same index twice.
template <engine::Record T>
std::vector<std::size_t> ConfigCsvReader::GetColumnProperties(const std::vector<std::string>& names) {
    std::vector<std::size_t> columns;
    // ForEachField needs an object to walk; the values in this one are not used.
    T probe{};
    for (const auto& name : names) {
        std::size_t index = 0, found = engine::FieldCount<T>();
        engine::ForEachField(probe, [&](std::string_view field, auto&) {
            if (field == name && found == engine::FieldCount<T>()) found = index;
            ++index;
        });
        // A column without a field is an error, while a field without a column just keeps its
        // default.
        if (found == engine::FieldCount<T>()) throw ConfigCsvError(0, "column \"" + name + "\" is no field of the row");
        columns.push_back(found);
    }
    return columns;
}

template <engine::Record T>
T ConfigCsvReader::ReadRow(const std::vector<std::string>& names, const std::vector<std::string>& types,
                           const std::vector<std::string>& cells) {
    // Too few cells fail the row, which also guards cells[i] below. Surplus cells are ignored.
    if (cells.size() < types.size()) {
        throw ConfigCsvError(0, "the row has " + std::to_string(cells.size()) + " cells, the table " +
                                    std::to_string(types.size()) + " columns");
    }
    auto columns = GetColumnProperties<T>(names);
    T row{};
    // Columns past the shorter of the two header lines are not read.
    for (std::size_t i = 0; i < types.size() && i < columns.size(); ++i) {
        std::size_t index = 0;
        engine::ForEachField(row, [&](std::string_view, auto& member) {
            // Fields have different types, so a member cannot be picked by a run-time index. The
            // walk visits them in turn and parses only the one whose position matches; the counter
            // has to advance on each visit, also when it returns early.
            if (index++ != columns[i]) return;
            try {
                ParseCell(member, types[i], cells[i]);
            } catch (const std::exception& e) {
                throw ConfigCsvError(0, "column \"" + names[i] + "\": bad cell \"" + cells[i] + "\" (" + e.what() + ")");
            }
        });
    }
    return row;
}

template <engine::Record T>
std::vector<T> ConfigCsvReader::ReadConfig(std::string_view text) {
    return ReadLines<T>(SplitLines(text));
}

template <engine::Record T>
std::vector<T> ConfigCsvReader::ReadLines(const std::vector<Line>& lines) {
    std::vector<T> rows;
    if (lines.size() < 2) throw ConfigCsvError(0, "a table needs a line of column names and a line of types");
    auto names = SplitHeader(lines[0].text);
    auto types = SplitHeader(lines[1].text);
    // The result is dropped; this call is a check. Without it a wrong column name would be blamed
    // on the first data row, and a table with no rows would let it pass.
    try {
        GetColumnProperties<T>(names);
    } catch (const ConfigCsvError& e) {
        throw ConfigCsvError(lines[0].number, e.what());
    }
    // Cannot wrap below zero, as fewer than two lines were refused above.
    rows.reserve(lines.size() - 2);
    for (std::size_t i = 2; i < lines.size(); ++i) {
        try {
            rows.push_back(ReadRow<T>(names, types, SplitRow(lines[i].text)));
        } catch (const ConfigCsvError& e) {
            throw ConfigCsvError(lines[i].number, e.what());
        }
    }
    return rows;
}

}  // namespace GameFramework::Config

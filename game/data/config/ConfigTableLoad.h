/*
 * Holds the bodies of the ConfigTable members that read text; a file that loads tables includes it
 * for the templates to be instantiated. Each of them parses completely before it touches the
 * table, so a text that throws leaves the old contents in place.
 */
#pragma once
#include <stdexcept>
#include <type_traits>

#include "engine/core/Number.h"
#include "game/data/config/ConfigCsvReader.h"
#include "game/data/config/ConfigTable.h"

namespace GameFramework::Config {

template <class Row, class Key, Key Row::*KeyField>
void ConfigTable<Row, Key, KeyField>::Load(std::string_view text) {
    auto rows = ConfigCsvReader::ReadConfig<Row>(text);
    Dict dict = ByKey(rows);
    rows_ = std::move(rows);
    dict_ = std::move(dict);
}

template <class Row, class Key, Key Row::*KeyField>
void ConfigTable<Row, Key, KeyField>::Override(std::string_view text) {
    auto rows = ConfigCsvReader::ReadConfig<Row>(text);
    Dict dict = dict_;
    // A row replaces the one under its key as a whole: a cell left empty gives the field's
    // default, not the base value. If a key occurs twice here, the last row wins.
    for (auto& row : rows) dict.insert_or_assign(row.*KeyField, row);
    dict_ = std::move(dict);
}

template <class Row, class Key, Key Row::*KeyField>
auto ConfigTable<Row, Key, KeyField>::Parse(std::string_view text) -> Dict {
    return ByKey(ConfigCsvReader::ReadConfig<Row>(text));
}

template <class Row, class Key, Key Row::*KeyField>
auto ConfigTable<Row, Key, KeyField>::ByKey(const std::vector<Row>& rows) -> Dict {
    Dict dict;
    for (const auto& row : rows) {
        // emplace does not overwrite, so a false result means that the key is already taken.
        if (!dict.emplace(row.*KeyField, row).second) {
            std::string key;
            if constexpr (std::is_same_v<Key, std::string>) {
                key = "\"" + row.*KeyField + "\"";
            } else {
                key = engine::ToString(row.*KeyField);
            }
            throw ConfigCsvError(0, "key " + key + " occurs twice");
        }
    }
    return dict;
}

}  // namespace GameFramework::Config

#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Number.h"
#include "game/data/config/ConfigCsvReader.h"

namespace GameFramework::Config {

// One table of the store: its rows in file order and the rows by key.
template <class Row, class Key, Key Row::*KeyField>
class ConfigTable {
public:
    using Dict = std::map<Key, Row>;

    const std::vector<Row>& Rows() const { return rows_; }
    const Dict& RowsByKey() const { return dict_; }

    // Replaces the table; a key that occurs twice is an error.
    void Load(std::string_view text) {
        auto rows = ConfigCsvReader::ReadConfig<Row>(text);
        Dict dict = ByKey(rows);
        rows_ = std::move(rows);
        dict_ = std::move(dict);
    }

    // Sets each row of `text` under its key in a copy of the dictionary; the
    // rows in file order stay those of the base file.
    void Override(std::string_view text) {
        auto rows = ConfigCsvReader::ReadConfig<Row>(text);
        Dict dict = dict_;
        for (auto& row : rows) dict.insert_or_assign(row.*KeyField, row);
        dict_ = std::move(dict);
    }

    static Dict Parse(std::string_view text) { return ByKey(ConfigCsvReader::ReadConfig<Row>(text)); }

private:
    static Dict ByKey(const std::vector<Row>& rows) {
        Dict dict;
        for (const auto& row : rows) {
            if (!dict.emplace(row.*KeyField, row).second) throw ConfigCsvError(0, "key " + KeyText(row.*KeyField) + " occurs twice");
        }
        return dict;
    }
    static std::string KeyText(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return "\"" + key + "\"";
        } else {
            return engine::ToString(key);
        }
    }

    std::vector<Row> rows_;
    Dict dict_;
};

}  // namespace GameFramework::Config

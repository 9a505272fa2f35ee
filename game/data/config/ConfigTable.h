#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace GameFramework::Config {

// One table of the store: its rows in file order and the rows by key. Its
// reading lives in ConfigTableLoad.h, for the one file that loads tables.
template <class Row, class Key, Key Row::*KeyField>
class ConfigTable {
public:
    using Dict = std::map<Key, Row>;

    const std::vector<Row>& Rows() const { return rows_; }
    const Dict& RowsByKey() const { return dict_; }

    // Replaces the table; a key that occurs twice is an error.
    void Load(std::string_view text);
    // Sets each row of `text` under its key in a copy of the dictionary; the
    // rows in file order stay those of the base file.
    void Override(std::string_view text);
    static Dict Parse(std::string_view text);

private:
    static Dict ByKey(const std::vector<Row>& rows);

    std::vector<Row> rows_;
    Dict dict_;
};

}  // namespace GameFramework::Config

#include "archive/orm/Statement.h"

#include <sqlite3.h>

#include <climits>
#include <string>
#include <type_traits>

#include "archive/orm/SQLiteException.h"

namespace Plinthar::Archive::Orm {

namespace {

void Check(sqlite3* handle, int result) {
    if (result != SQLITE_OK) throw SQLiteException::From(handle, result);
}

int SizeOf(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) throw SQLiteException(SQLITE_TOOBIG, "string or blob too big");
    return static_cast<int>(text.size());
}

}  // namespace

Statement::Statement(sqlite3* handle, std::string_view sql) : _handle(handle) {
    const char* tail = nullptr;
    Check(_handle, sqlite3_prepare_v2(_handle, sql.data(), SizeOf(sql), &_statement, &tail));
    if (!_statement) throw SQLiteException(SQLITE_MISUSE, "The SQL text holds no statement.");
    // Whatever follows must compile to nothing (blanks, comments, ';').
    std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    while (!rest.empty()) {
        sqlite3_stmt* next = nullptr;
        const char* nextTail = nullptr;
        int result = sqlite3_prepare_v2(_handle, rest.data(), SizeOf(rest), &next, &nextTail);
        sqlite3_finalize(next);
        if (result != SQLITE_OK || next) {
            sqlite3_finalize(_statement);
            _statement = nullptr;
            throw SQLiteException(SQLITE_MISUSE, "Only one SQL statement may be run at a time.");
        }
        auto consumed = nextTail - rest.data();
        if (consumed <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(consumed));
    }
}

Statement::~Statement() { sqlite3_finalize(_statement); }

void Statement::Bind(std::span<const SqlValue> args) {
    int expected = sqlite3_bind_parameter_count(_statement);
    if (static_cast<std::size_t>(expected) != args.size()) {
        throw SQLiteException(SQLITE_RANGE, "The statement takes " + std::to_string(expected) + " arguments; " +
                                                std::to_string(args.size()) + " were given.");
    }
    for (int i = 0; i < expected; ++i) {
        int position = i + 1;
        int result = std::visit(
            [&](const auto& value) {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::monostate>) {
                    return sqlite3_bind_null(_statement, position);
                } else if constexpr (std::is_same_v<V, std::int64_t>) {
                    return sqlite3_bind_int64(_statement, position, value);
                } else if constexpr (std::is_same_v<V, double>) {
                    return sqlite3_bind_double(_statement, position, value);
                } else {
                    return sqlite3_bind_text(_statement, position, value.data(), SizeOf(value), SQLITE_STATIC);
                }
            },
            args[static_cast<std::size_t>(i)].Value());
        Check(_handle, result);
    }
}

bool Statement::Step() {
    int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    throw SQLiteException::From(_handle, result);
}

int Statement::Run() {
    while (Step()) {
    }
    return sqlite3_stmt_readonly(_statement) ? 0 : sqlite3_changes(_handle);
}

void Statement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

int Statement::ColumnCount() const { return sqlite3_column_count(_statement); }

std::string_view Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(_statement, column);
    return name ? std::string_view(name) : std::string_view();
}

}  // namespace Plinthar::Archive::Orm

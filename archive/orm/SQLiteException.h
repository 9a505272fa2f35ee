#pragma once
#include <stdexcept>
#include <string>

struct sqlite3;

namespace Plinthar::Archive::Orm {

// A failure of SQLite itself or of a statement: the result code (extended)
// and SQLite's own message.
class SQLiteException : public std::runtime_error {
public:
    SQLiteException(int result, const std::string& message) : std::runtime_error(message), _result(result) {}
    int Result() const { return _result; }

    // The connection's last error, as a statement that failed with `result` left it.
    static SQLiteException From(sqlite3* handle, int result);

private:
    int _result;
};

}  // namespace Plinthar::Archive::Orm

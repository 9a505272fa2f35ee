#pragma once
#include <span>
#include <string_view>

#include "archive/orm/SqlValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Plinthar::Archive::Orm {

// One compiled statement on an open database, finalized with the object.
// Values are only ever bound, never written into the text.
class Statement {
public:
    // Compiles `sql`, which must hold exactly one statement: anything after
    // it but blanks and comments is refused, so a text can never run more
    // than its caller sees in its first statement.
    Statement(sqlite3* handle, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds `args` to the parameters in order; the counts must match. The
    // values are not copied: they must outlive the next Step or Run.
    void Bind(std::span<const SqlValue> args);
    // True while a row is ready to read.
    bool Step();
    // Steps to the end; the rows the statement changed (0 for a read).
    int Run();
    // Back to the start, bindings cleared, for the next row of a batch.
    void Reset();

    int ColumnCount() const;
    std::string_view ColumnName(int column) const;
    sqlite3_stmt* Handle() const { return _statement; }

private:
    sqlite3* _handle;
    sqlite3_stmt* _statement = nullptr;
};

}  // namespace Plinthar::Archive::Orm

/*
 * Owns one SQLite prepared statement from compiling to finalizing. The constructor compiles the
 * SQL, the bind calls fill its parameters, and run() steps through the rows and resets for the
 * next use. Result codes go through record(), which keeps the latest outcome in status_. On an
 * invalid statement, binding and running return a misuse status but leave status_ alone, so the
 * reason preparing failed stays readable.
 */
#include "engine/services/Statement.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace engine {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (!db_) {
        status_ = {SQLITE_MISUSE, "the database is not open"};
        return;
    }
    const char* tail = nullptr;
    int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement_, &tail);
    if (code != SQLITE_OK) {
        record(code);
        sqlite3_finalize(std::exchange(statement_, nullptr));
    } else if (!statement_) {
        // SQLite reports success for an empty text or a lone comment, yet hands back no statement.
        status_ = {SQLITE_MISUSE, "no statement in the SQL text"};
    }
}

// The source keeps a null statement, so the handle has one owner and is finalized once.
Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      statement_(std::exchange(other.statement_, nullptr)),
      status_(std::move(other.status_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        db_ = other.db_;
        statement_ = std::exchange(other.statement_, nullptr);
        status_ = std::move(other.status_);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

SqlStatus Statement::record(int code) {
    // SQLITE_ROW and SQLITE_DONE are how a successful step answers, so they count as success too.
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) {
        status_ = {};
    } else {
        status_ = {code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
    }
    return status_;
}

namespace {
SqlStatus invalid() {
    return {SQLITE_MISUSE, "the statement was not prepared"};
}
}  // namespace

SqlStatus Statement::bindInteger(int index, long long value) {
    if (!statement_) return invalid();
    return record(sqlite3_bind_int64(statement_, index, value));
}

SqlStatus Statement::bind(int index, double value) {
    if (!statement_) return invalid();
    return record(sqlite3_bind_double(statement_, index, value));
}

SqlStatus Statement::bind(int index, std::string_view text) {
    if (!statement_) return invalid();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's characters need not outlive
    // this call.
    return record(
        sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
}

SqlStatus Statement::bindNull(int index) {
    if (!statement_) return invalid();
    return record(sqlite3_bind_null(statement_, index));
}

int Statement::parameterIndex(std::string_view name) const {
    if (!statement_) return 0;
    // The copy adds the terminating zero that SQLite needs and a string_view may lack.
    return sqlite3_bind_parameter_index(statement_, std::string(name).c_str());
}

SqlStatus Statement::run(const RowCallback& onRow) {
    if (!statement_) return invalid();
    int code;
    while ((code = sqlite3_step(statement_)) == SQLITE_ROW)
        if (onRow) onRow(SqlRow(statement_));
    // Recorded before the reset, while the connection still holds the step's message. The reset's
    // own code is dropped, as it would only repeat the step's failure.
    SqlStatus result = record(code);
    sqlite3_reset(statement_);
    return result;
}

SqlStatus Statement::reset() {
    if (!statement_) return invalid();
    return record(sqlite3_reset(statement_));
}

SqlStatus Statement::clearBindings() {
    if (!statement_) return invalid();
    return record(sqlite3_clear_bindings(statement_));
}

}  // namespace engine

/*
 * Owns one SQLite connection and runs SQL text on it. A null handle means closed, which exec and
 * the counters check before calling SQLite; moving hands the handle over and leaves the source
 * closed. SQLite's messages are read before the handle or statement they belong to is released.
 */
#include "engine/services/Database.h"

#include <sqlite3.h>

#include <cctype>
#include <utility>

namespace engine {

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    // Without this check, assigning to itself would close the connection it should keep.
    if (this != &other) {
        close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

Database::~Database() {
    close();
}

SqlStatus Database::open(const std::string& path, OpenMode mode) {
    // The earlier connection is gone even when the new open fails.
    close();
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands back a handle even on failure; it carries the message and must
        // still be closed. It is null only when there was no memory for it.
        SqlStatus failure{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        sqlite3_close_v2(db);
        return failure;
    }
    db_ = db;
    return {};
}

void Database::close() {
    // close_v2 defers the release while statements remain, so closing never fails on busy handles.
    if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

Statement Database::prepare(std::string_view sql) {
    return Statement(db_, sql);
}

// Stops at the first failing statement. There is no transaction around the text, so what ran
// before the failure stays in effect unless the SQL says otherwise.
SqlStatus Database::exec(std::string_view sql, const RowCallback& onRow) {
    if (!db_) return {SQLITE_MISUSE, "the database is not open"};
    while (true) {
        while (!sql.empty() && std::isspace(static_cast<unsigned char>(sql.front())))
            sql.remove_prefix(1);
        if (sql.empty()) return {};
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int code = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
        if (code != SQLITE_OK) return {code, sqlite3_errmsg(db_)};
        // The tail points just past the statement compiled, so the next round starts at the one
        // after it.
        sql.remove_prefix(static_cast<size_t>(tail - sql.data()));
        if (!raw) continue;  // only a comment or a lone ";"
        while ((code = sqlite3_step(raw)) == SQLITE_ROW)
            if (onRow) onRow(SqlRow(raw));
        SqlStatus result = code == SQLITE_DONE ? SqlStatus{} : SqlStatus{code, sqlite3_errmsg(db_)};
        sqlite3_finalize(raw);
        if (!result) return result;
    }
}

long long Database::lastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int Database::changes() const {
    return db_ ? sqlite3_changes(db_) : 0;
}

}  // namespace engine

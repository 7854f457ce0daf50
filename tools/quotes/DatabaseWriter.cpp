/*
 * Builds a SQLite file of the quotes under a temporary name and moves it over the target once it
 * is complete. The table definition, the insert statement and the flag values all follow the same
 * category order, so the three must change together. A failure before the rename leaves the
 * existing target as it was.
 */
#include "DatabaseWriter.h"

#include <sqlite3.h>

#include <algorithm>

namespace quotes {
namespace {

class Connection {
  public:
    explicit Connection(const std::string& path) { ok_ = sqlite3_open(path.c_str(), &db_) == SQLITE_OK; }
    ~Connection() { sqlite3_close(db_); }
    bool ok() const { return ok_; }
    sqlite3* get() { return db_; }
    bool run(const std::string& sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
        // SQLite allocates the message, so it is copied into the error before being freed. Only
        // the first 60 characters of the SQL are quoted, as the CREATE statement is long.
        error = sql.substr(0, 60) + ": " + (message ? message : "failed");
        sqlite3_free(message);
        return false;
    }

  private:
    sqlite3* db_ = nullptr;
    bool ok_ = false;
};

// Column order of the category flags: reminder codes 1 to 36.
std::vector<int> columnCategories() {
    // Entry k is the label-order index of the category whose flag goes in the k-th flag column. It
    // bridges the two orders, because tags are indexed by label while columns follow
    // ordenInsercionDB. Every key there must also be in categoriesDB, or the index would fall one
    // past the last tag.
    std::vector<int> order;
    for (auto key : catalogue::ordenInsercionDB) {
        const auto& keys = catalogue::categoriesDB;
        order.push_back(static_cast<int>(std::find(keys.begin(), keys.end(), key) - keys.begin()));
    }
    return order;
}

}  // namespace

bool writeQuoteDatabase(const std::filesystem::path& target, const std::vector<StoredQuote>& rows,
                        std::string& error) {
    // The temporary file sits in the target's own folder, so the final rename stays within one
    // file system.
    const auto temp = std::filesystem::path(target.string() + ".tmp");
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // A file left by an interrupted run would already hold the table, and CREATE TABLE would fail.
    std::filesystem::remove(temp, ec);
    const auto columns = columnCategories();
    {
        // The inner block closes the connection before the file is renamed.
        Connection db(temp.string());
        if (!db.ok()) {
            error = "cannot create " + temp.string();
            return false;
        }
        std::string create =
            "CREATE TABLE tabla (id INTEGER PRIMARY KEY, source TEXT, phrase TEXT NOT NULL, author TEXT, "
            "favourites INTEGER NOT NULL";
        std::string insert = "INSERT INTO tabla VALUES (?, ?, ?, ?, 1";
        for (auto key : catalogue::ordenInsercionDB) {
            create += ", \"" + std::string(key) + "\" INTEGER NOT NULL";
            insert += ", ?";
        }
        create += ")";
        insert += ")";
        // The page size takes effect only if set before the first table is created. With no
        // journal a failed write cannot be rolled back, which costs only the temporary file.
        if (!db.run("PRAGMA page_size=4096; PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", error) ||
            !db.run(create, error) || !db.run("BEGIN", error)) {
            return false;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db.get(), insert.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            error = std::string("insert: ") + sqlite3_errmsg(db.get());
            return false;
        }
        bool written = true;
        for (size_t i = 0; i < rows.size() && written; ++i) {
            const auto& row = rows[i];
            sqlite3_bind_int(statement, 1, static_cast<int>(i + 1));
            sqlite3_bind_text(statement, 2, row.source.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 3, row.phrase.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(statement, 4, row.author.c_str(), -1, SQLITE_TRANSIENT);
            for (size_t k = 0; k < columns.size(); ++k) {
                // Parameters 1 to 4 are id, source, phrase and author, and favourites is the
                // literal 1, so the flag for k = 0 is parameter 5. A held category is stored as 2,
                // one not held as 1.
                sqlite3_bind_int(statement, static_cast<int>(k + 5), row.tags[columns[k]] ? 2 : 1);
            }
            written = sqlite3_step(statement) == SQLITE_DONE;
            sqlite3_reset(statement);
        }
        if (!written) error = std::string("insert: ") + sqlite3_errmsg(db.get());
        // The statement must be finalized and the transaction committed before VACUUM, which
        // refuses to run inside a transaction or beside a running statement.
        sqlite3_finalize(statement);
        if (!written || !db.run("COMMIT", error) || !db.run("VACUUM", error)) return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = "cannot replace " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace quotes

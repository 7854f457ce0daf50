#pragma once

#include <string>
#include <string_view>

#include "engine/services/SqlStatus.h"
#include "engine/services/Statement.h"

struct sqlite3;

namespace engine {

// One SQLite connection. Failures come back as SqlStatus values with SQLite's message; nothing
// throws. Statements prepared from it may outlive close(): the connection is released with the last.
class Database {
  public:
    enum class OpenMode {
        CreateIfMissing,  // a missing file becomes a new empty database
        ExistingOnly,     // a missing file is an error and stays missing
    };

    Database() = default;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    // Opens for reading and writing.
    SqlStatus open(const std::string& path, OpenMode mode = OpenMode::CreateIfMissing);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Runs every statement of the text in turn, handing each result row to the callback.
    SqlStatus exec(std::string_view sql, const RowCallback& onRow = {});
    // Prepares one statement; check isValid() or status() on the result.
    Statement prepare(std::string_view sql);
    // Prepares one statement, binds the values to ?1, ?2... and runs it.
    template <class... Values>
    SqlStatus run(std::string_view sql, const RowCallback& onRow, const Values&... values) {
        Statement statement = prepare(sql);
        if (!statement.isValid()) return statement.status();
        return statement.run(onRow, values...);
    }

    long long lastInsertRowId() const;
    int changes() const;

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine

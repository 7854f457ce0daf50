#pragma once

#include <concepts>
#include <functional>
#include <string_view>

#include "engine/services/SqlRow.h"
#include "engine/services/SqlStatus.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using RowCallback = std::function<void(const SqlRow&)>;

// One prepared SQL statement; values reach it only through bound parameters (? or :name, numbered
// from 1). Finalized when it goes. A statement that failed to prepare is invalid and keeps the reason.
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    bool isValid() const { return statement_ != nullptr; }
    // How preparing, or the latest step or bind, went.
    const SqlStatus& status() const { return status_; }

    // Any whole number (int, long, std::int64_t...) binds as SQLite's 64-bit integer.
    template <std::integral T>
    requires(!std::same_as<T, bool>) SqlStatus bind(int index, T value) {
        return bindInteger(index, static_cast<long long>(value));
    }
    SqlStatus bind(int index, double value);
    SqlStatus bind(int index, std::string_view text);
    SqlStatus bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    SqlStatus bindNull(int index);
    // The index of a named parameter such as ":id"; 0 when the statement has none of that name.
    int parameterIndex(std::string_view name) const;

    // Runs to the end, handing every result row to the callback, then resets (bindings stay).
    SqlStatus run(const RowCallback& onRow = {});
    // Binds the values to ?1, ?2... in order and runs.
    template <class... Values>
    SqlStatus run(const RowCallback& onRow, const Values&... values) {
        SqlStatus s;
        int index = 0;
        ((s = s ? bind(++index, values) : s), ...);
        return s ? run(onRow) : s;
    }

    SqlStatus reset();
    SqlStatus clearBindings();

  private:
    SqlStatus bindInteger(int index, long long value);
    SqlStatus record(int code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    SqlStatus status_;
};

}  // namespace engine

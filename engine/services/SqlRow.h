#pragma once

#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

// The current row of a running statement, read by column name (as the statement names its result
// columns) or by zero-based position. A NULL value, like a missing column, reads as empty.
// Valid only inside the row callback or until the statement steps again.
class SqlRow {
  public:
    explicit SqlRow(sqlite3_stmt* statement) : statement_(statement) {}

    int columnCount() const;
    std::string_view columnName(int position) const;
    std::optional<int> position(std::string_view column) const;

    bool isNull(std::string_view column) const;
    std::optional<long long> integer(std::string_view column) const;
    std::optional<double> number(std::string_view column) const;
    std::optional<std::string> text(std::string_view column) const;

    std::optional<long long> integerAt(int position) const;
    std::optional<double> numberAt(int position) const;
    std::optional<std::string> textAt(int position) const;

  private:
    bool holdsValue(int position) const;

    sqlite3_stmt* statement_;
};

}  // namespace engine

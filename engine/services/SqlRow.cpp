/*
 * Reads the columns of the row a statement stands on. Access by name first finds the column's
 * position, then takes the same path as access by position. There holdsValue() turns away bad
 * positions and NULLs before SQLite converts anything.
 */
#include "engine/services/SqlRow.h"

#include <sqlite3.h>

namespace engine {

int SqlRow::columnCount() const {
    return sqlite3_column_count(statement_);
}

std::string_view SqlRow::columnName(int position) const {
    const char* name = sqlite3_column_name(statement_, position);
    return name ? std::string_view(name) : std::string_view();
}

// The match is exact and case-sensitive; when two columns share a name, as in a join, the leftmost
// wins.
std::optional<int> SqlRow::position(std::string_view column) const {
    int count = columnCount();
    for (int i = 0; i < count; ++i)
        if (columnName(i) == column) return i;
    return std::nullopt;
}

// The range check comes first because SQLite leaves the result for a column out of range
// undefined.
bool SqlRow::holdsValue(int position) const {
    return position >= 0 && position < columnCount() &&
           sqlite3_column_type(statement_, position) != SQLITE_NULL;
}

bool SqlRow::isNull(std::string_view column) const {
    auto p = position(column);
    return !p || !holdsValue(*p);
}

std::optional<long long> SqlRow::integer(std::string_view column) const {
    auto p = position(column);
    return p ? integerAt(*p) : std::nullopt;
}

std::optional<double> SqlRow::number(std::string_view column) const {
    auto p = position(column);
    return p ? numberAt(*p) : std::nullopt;
}

std::optional<std::string> SqlRow::text(std::string_view column) const {
    auto p = position(column);
    return p ? textAt(*p) : std::nullopt;
}

std::optional<long long> SqlRow::integerAt(int position) const {
    if (!holdsValue(position)) return std::nullopt;
    // SQLite converts other types here: the text "12abc" reads as 12, a text without a number as
    // 0.
    return sqlite3_column_int64(statement_, position);
}

std::optional<double> SqlRow::numberAt(int position) const {
    if (!holdsValue(position)) return std::nullopt;
    return sqlite3_column_double(statement_, position);
}

std::optional<std::string> SqlRow::textAt(int position) const {
    if (!holdsValue(position)) return std::nullopt;
    // The text is fetched before its size, since fetching may convert the value and change its
    // length. The explicit size keeps embedded zero bytes.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, position));
    int size = sqlite3_column_bytes(statement_, position);
    return bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string();
}

}  // namespace engine

#pragma once
// The pipeline's input tables: plain text, one row a line, columns separated by tabs, "#" starts a comment
// line, blank lines are skipped.

#include <string>
#include <vector>

namespace assets {

struct TableRow {
    int line = 0;  // 1-based line number in the file, for messages
    std::vector<std::string> cells;
};

// The rows of a table file; false when the file cannot be read.
bool readTable(const std::string& path, std::vector<TableRow>& rows);

}  // namespace assets

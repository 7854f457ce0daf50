#include "Table.h"

#include <fstream>

namespace assets {

bool readTable(const std::string& path, std::vector<TableRow>& rows) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        TableRow row{number, {}};
        size_t start = 0;
        while (true) {
            const size_t tab = line.find('\t', start);
            std::string cell = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            // Runs of tabs line the columns up in an editor; they do not make empty cells.
            if (!cell.empty()) row.cells.push_back(cell);
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (!row.cells.empty()) rows.push_back(std::move(row));
    }
    return true;
}

}  // namespace assets

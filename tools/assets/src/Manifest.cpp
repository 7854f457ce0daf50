/*
 * Loads the two-column table that says which pipeline makes each resource, then checks its entries
 * against the disk.
 */
#include "Manifest.h"

#include <filesystem>
#include <iostream>

#include "Table.h"

namespace assets {

bool readManifest(const std::string& path, std::vector<ManifestEntry>& entries) {
    std::vector<TableRow> rows;
    if (!readTable(path, rows)) {
        std::cerr << "assets: cannot read " << path << "\n";
        return false;
    }
    for (const TableRow& row : rows) {
        if (row.cells.size() != 2) {
            std::cerr << "assets: " << path << ":" << row.line << ": want path and maker\n";
            return false;
        }
        // Rows read before a malformed one stay in `entries`, so the list is complete only when
        // true is returned.
        entries.push_back({row.cells[0], row.cells[1]});
    }
    return true;
}

std::vector<std::string> missingFiles(const std::vector<ManifestEntry>& entries, const std::string& resources,
                                      const std::string& maker) {
    std::vector<std::string> missing;
    for (const ManifestEntry& e : entries) {
        if (!maker.empty() && e.maker != maker) continue;
        // With an error code given, a failed lookup counts as missing instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(resources + "/" + e.path, ec)) missing.push_back(e.path);
    }
    return missing;
}

}  // namespace assets

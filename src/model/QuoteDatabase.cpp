#include "model/QuoteDatabase.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace brioluz {

using engine::BaseDirectory;

namespace {
constexpr std::string_view kReplacementDB = "phrases.db.new";
}

QuoteDatabase::QuoteDatabase(engine::Files& files)
    : files_(files), pathDB_(files.path(kInstalledDB, BaseDirectory::ApplicationSupport).value_or("")) {}

bool QuoteDatabase::openDB() {
    if (db_.isOpen()) return true;
    const engine::SqlStatus status = db_.open(pathDB_);
    if (!status) {
        std::fprintf(stderr, "openDB: %s\n", status.message.c_str());
        return false;
    }
    sizePageCache();
    return true;
}

void QuoteDatabase::sizePageCache() {
    // Counting a category or searching reads the whole table: with a cache that holds the whole file the
    // second scan reads no page from the file again. SQLite's default is 2 MB; the cap keeps a damaged or
    // huge file from taking the phone's memory.
    constexpr long long kMostKiB = 64 * 1024;
    long long pages = 0, pageSize = 0;
    db_.exec("PRAGMA page_count", [&](const engine::SqlRow& row) { pages = row.integerAt(0).value_or(0); });
    db_.exec("PRAGMA page_size", [&](const engine::SqlRow& row) { pageSize = row.integerAt(0).value_or(0); });
    const long long kib = std::min(kMostKiB, pages * pageSize / 1024 + 1024);
    if (kib <= 2048) return;  // the default holds it
    db_.exec("PRAGMA cache_size = -" + std::to_string(kib));
}

CopyResult QuoteDatabase::install() {
    return copyFile(files_, kShippedDB, BaseDirectory::Resources, kInstalledDB,
                    BaseDirectory::ApplicationSupport, false);
}

QuoteDatabase::Favourites QuoteDatabase::favouriteIds() {
    Favourites result;
    if (!openDB()) return result;
    const engine::SqlStatus status =
        db_.exec("select id from tabla where favourites=2", [&](const auto& row) {
            if (auto id = row.integer("id")) result.ids.push_back(*id);
        });
    if (!status) {
        std::fprintf(stderr, "checkForUpdateDB: %s\n", status.message.c_str());
        result.ids.clear();
        return result;
    }
    result.ok = true;
    return result;
}

void QuoteDatabase::checkForUpdateDB() {
    if (versionDB >= kVersionDBbuild) return;
    // Raised before any work, so a failing update is not tried again at every start.
    versionDB = kVersionDBbuild;

    const Favourites favourites = favouriteIds();
    if (!favourites.ok) return;
    db_.close();

    if (!buildReplacement(favourites.ids)) {
        files_.remove(kReplacementDB, BaseDirectory::ApplicationSupport);
        openDB();
        return;
    }
    // The replacement already holds the favourites: moving it into place is the only step that
    // touches the installed file, and it is atomic.
    const std::optional<std::string> bytes = files_.read(kReplacementDB, BaseDirectory::ApplicationSupport);
    if (!bytes || !files_.write(kInstalledDB, BaseDirectory::ApplicationSupport, *bytes)) {
        std::fprintf(stderr, "checkForUpdateDB: could not replace the installed database\n");
    }
    files_.remove(kReplacementDB, BaseDirectory::ApplicationSupport);
    openDB();
}

bool QuoteDatabase::buildReplacement(const std::vector<long long>& favourites) {
    if (copyFile(files_, kShippedDB, BaseDirectory::Resources, kReplacementDB,
                 BaseDirectory::ApplicationSupport, true) != CopyResult::Copied) {
        std::fprintf(stderr, "checkForUpdateDB: could not copy the shipped database\n");
        return false;
    }
    if (favourites.empty()) return true;

    const std::optional<std::string> path = files_.path(kReplacementDB, BaseDirectory::ApplicationSupport);
    engine::Database copy;
    engine::SqlStatus status = copy.open(path.value_or(""));
    if (status) status = copy.exec("BEGIN");
    if (status) {
        engine::Statement restore = copy.prepare("update tabla set favourites=2 where id=?1");
        status = restore.status();
        for (long long id : favourites) {
            if (!status) break;
            status = restore.run({}, id);
        }
    }
    if (status) status = copy.exec("COMMIT");
    if (!status) {
        std::fprintf(stderr, "checkForUpdateDB: restoring favourites failed: %s\n", status.message.c_str());
        return false;
    }
    copy.close();
    return true;
}

}  // namespace brioluz

#pragma once
// The installed quote database: the one shared connection, the first-run install, and the update
// that replaces it by a newer shipped database while carrying the user's favourites across.

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Database.h"
#include "engine/services/Files.h"
#include "model/FileCopy.h"

namespace brioluz {

inline constexpr std::string_view kShippedDB = "assets/database/phrases.db";
inline constexpr std::string_view kInstalledDB = "phrases.db";
inline constexpr int kVersionDBbuild = 8;

class QuoteDatabase {
  public:
    explicit QuoteDatabase(engine::Files& files);

    const std::string& pathDB() const { return pathDB_; }
    engine::Database& db() { return db_; }

    // Opens the installed database unless the connection is open already.
    bool openDB();
    void close() { db_.close(); }

    // Copies the shipped database into place unless one is installed already.
    CopyResult install();

    // Version of the installed database, as read from the settings.
    int versionDB = kVersionDBbuild - 1;

    // When the installed database is older than the shipped one, replaces it by the shipped one with
    // the same favourites. The installed file is replaced only by a complete copy that already holds
    // the favourites, so a failure at any step leaves the old database and its favourites as they were.
    void checkForUpdateDB();

    // The ids marked as favourites; empty with ok false when the statement fails.
    struct Favourites {
        bool ok = false;
        std::vector<long long> ids;
    };
    Favourites favouriteIds();

  private:
    // Sets SQLite's page cache to the size of the file (within a cap).
    void sizePageCache();
    bool buildReplacement(const std::vector<long long>& favourites);

    engine::Files& files_;
    std::string pathDB_;
    engine::Database db_;
};

}  // namespace brioluz

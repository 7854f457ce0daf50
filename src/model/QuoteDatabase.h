#pragma once
// The installed quote database: the one shared connection, the start-up step that installs, updates
// or repairs it, and the update that replaces it by a newer shipped database while carrying the
// user's favourites across.

#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Database.h"
#include "engine/services/Files.h"
#include "model/FileCopy.h"

namespace brioluz {

inline constexpr std::string_view kShippedDB = "assets/database/phrases.db";
inline constexpr std::string_view kInstalledDB = "phrases.db";
// Raised whenever the shipped quotes change, so installed databases are updated (favourites carried over).
inline constexpr int kVersionDBbuild = 9;

class QuoteDatabase {
  public:
    explicit QuoteDatabase(engine::Files& files);

    const std::string& pathDB() const { return pathDB_; }
    engine::Database& db() { return db_; }

    // Opens the installed database unless the connection is open already. A missing file is not
    // created: it stays missing and the open fails.
    bool openDB();
    void close() { db_.close(); }

    // Copies the shipped database into place unless one is installed already.
    CopyResult install();

    // Version of the installed database, as read from the settings; raised only by an update or a
    // repair that succeeded, so whoever stores it never stores a version that is not installed.
    int versionDB = kVersionDBbuild - 1;

    // The step of every start: removes what a killed update or write left behind, updates an older
    // installed database (checkForUpdateDB), then repairs it when it does not answer (repair). True
    // when the installed database answers afterwards.
    bool prepareAtStart(long long nowSeconds);

    // When the installed database is older than the shipped one, replaces it by the shipped one with
    // the same favourites. The installed file is replaced only by a complete copy that already holds
    // the favourites, so a failure at any step leaves the old database and its favourites as they were.
    // False when an update was due and did not happen; versionDB then keeps the old version, so the
    // update is tried again at the next start.
    bool checkForUpdateDB();

    // Why the installed database cannot serve the app; empty when it answers a count of its quotes
    // with the columns the app reads.
    std::string whatIsWrong();

    // When the installed database is missing or does not answer, installs the shipped one in its
    // place with whatever favourites can still be read from it, and keeps a damaged file that was not
    // empty aside as "phrases-unreadable-<date>-<time>.db". One console line says what was done. True
    // when the installed database answers afterwards.
    bool repair(long long nowSeconds);

    // The ids marked as favourites. With ok false the statement failed part way, and ids holds those
    // read before the failure.
    struct Favourites {
        bool ok = false;
        std::vector<long long> ids;
    };
    Favourites favouriteIds();

  private:
    // Sets SQLite's page cache to the size of the file (within a cap).
    void sizePageCache();
    bool moveReplacementIntoPlace();
    bool buildReplacement(const std::vector<long long>& favourites);

    engine::Files& files_;
    std::string pathDB_;
    engine::Database db_;
};

}  // namespace brioluz

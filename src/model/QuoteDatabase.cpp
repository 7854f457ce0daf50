#include "model/QuoteDatabase.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include "content/Catalogue.h"
#include "model/StaleFiles.h"

namespace brioluz {

using engine::BaseDirectory;

namespace {
constexpr BaseDirectory kHere = BaseDirectory::ApplicationSupport;
// The update builds its replacement under this name before it moves it into place.
constexpr std::string_view kReplacementDB = "phrases.db.new";
// What a whole-file write of the installed database leaves behind when the app is killed before its rename.
constexpr std::string_view kWriteLeftovers = "phrases.db.tmp-";
// SQLite's rollback journal of the installed database.
constexpr std::string_view kInstalledJournal = "phrases.db-journal";
constexpr std::string_view kAsideStem = "phrases";
// Ids that the shipped database gives to another quote than the one the previous release held under
// them, one a line ("#" comments): a favourite on one of them would star a quote the user never chose.
constexpr std::string_view kReassignedIds = "assets/database/reassigned-ids.txt";

// The columns the app reads by position: id, (free), phrase, author, favourites.
constexpr std::string_view kColumnsByPosition[] = {"id", "", "phrase", "author", "favourites"};

// The favourites that still name their quote in the shipped database; without a list, all of them.
std::vector<long long> stillTheirQuote(engine::Files& files, std::vector<long long> ids) {
    const std::optional<std::string> list = files.read(std::string(kReassignedIds), BaseDirectory::Resources);
    if (!list) return ids;
    std::set<long long> reassigned;
    std::string_view rest = *list;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        long long id = 0;
        if (!line.empty() && line.front() != '#' &&
            std::from_chars(line.data(), line.data() + line.size(), id).ec == std::errc())
            reassigned.insert(id);
    }
    const size_t before = ids.size();
    std::erase_if(ids, [&](long long id) { return reassigned.contains(id); });
    if (ids.size() != before)
        std::fprintf(stderr,
                     "checkForUpdateDB: %zu favourites left unmarked: their quotes are no longer shipped\n",
                     before - ids.size());
    return ids;
}
}  // namespace

QuoteDatabase::QuoteDatabase(engine::Files& files)
    : files_(files), pathDB_(files.path(kInstalledDB, kHere).value_or("")) {}

bool QuoteDatabase::openDB() {
    if (db_.isOpen()) return true;
    const engine::SqlStatus status = db_.open(pathDB_, engine::Database::OpenMode::ExistingOnly);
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
    return copyFile(files_, kShippedDB, BaseDirectory::Resources, kInstalledDB, kHere, false);
}

QuoteDatabase::Favourites QuoteDatabase::favouriteIds() {
    Favourites result;
    if (!openDB()) return result;
    result.ok = db_.exec("select id from tabla where favourites=2",
                         [&](const auto& row) {
                             if (auto id = row.integer("id")) result.ids.push_back(*id);
                         })
                    .ok();
    return result;
}

bool QuoteDatabase::prepareAtStart(long long nowSeconds) {
    // Nothing is being written yet, so every such file is a leftover of a killed run.
    removeStaleFiles(files_, kHere, {kWriteLeftovers, kReplacementDB});
    checkForUpdateDB();
    return repair(nowSeconds);
}

bool QuoteDatabase::checkForUpdateDB() {
    if (versionDB >= kVersionDBbuild) return true;
    // Nothing installed, or nothing that answers: the repair installs the shipped database instead.
    if (!files_.exists(kInstalledDB, kHere)) return false;
    const Favourites favourites = favouriteIds();
    if (!favourites.ok) return false;
    db_.close();

    const bool replaced =
        buildReplacement(stillTheirQuote(files_, favourites.ids)) && moveReplacementIntoPlace();
    files_.remove(kReplacementDB, kHere);
    openDB();
    if (!replaced) {
        std::fprintf(stderr, "checkForUpdateDB: the installed database stays at version %d\n", versionDB);
        return false;
    }
    versionDB = kVersionDBbuild;
    return true;
}

std::string QuoteDatabase::whatIsWrong() {
    if (!files_.exists(kInstalledDB, kHere)) return "missing";
    if (!openDB()) return "unopenable";
    std::vector<std::string> columns;
    engine::SqlStatus status = db_.exec("pragma table_info(tabla)", [&](const auto& row) {
        columns.push_back(row.text("name").value_or(""));
    });
    if (!status) return "unreadable (" + status.message + ")";
    if (columns.empty()) return "without its table";
    for (size_t i = 0; i < std::size(kColumnsByPosition); ++i) {
        if (!kColumnsByPosition[i].empty() && (i >= columns.size() || columns[i] != kColumnsByPosition[i]))
            return "of the wrong shape (no column " + std::string(kColumnsByPosition[i]) + ")";
    }
    for (std::string_view key : catalogue::categoriesDB) {
        if (std::find(columns.begin(), columns.end(), key) == columns.end())
            return "of the wrong shape (no column " + std::string(key) + ")";
    }
    // A file cut short can still count its rows while some of its quotes read back empty.
    std::string check;
    status = db_.exec("pragma quick_check(1)",
                      [&](const auto& row) { check = row.text("quick_check").value_or(""); });
    if (!status) return "unreadable (" + status.message + ")";
    if (check != "ok") return "damaged (" + check + ")";
    long long quotes = 0;
    status = db_.exec("select count(*) as n from tabla",
                      [&](const auto& row) { quotes = row.integer("n").value_or(0); });
    if (!status) return "unreadable (" + status.message + ")";
    if (quotes == 0) return "without quotes";
    return {};
}

bool QuoteDatabase::repair(long long nowSeconds) {
    const std::string why = whatIsWrong();
    if (why.empty()) return true;
    const bool missing = !files_.exists(kInstalledDB, kHere);
    const Favourites favourites = missing ? Favourites{} : favouriteIds();
    db_.close();

    auto giveUp = [&](const char* what) {
        files_.remove(kReplacementDB, kHere);
        std::fprintf(stderr, "quotes: the installed database is %s and %s\n", why.c_str(), what);
        openDB();
        return false;
    };
    if (!buildReplacement(favourites.ids)) return giveUp("the shipped one could not be copied");

    std::optional<std::string> aside;
    const std::optional<std::string> old = missing ? std::nullopt : files_.read(kInstalledDB, kHere);
    if (old && !old->empty()) {
        aside = keepAside(files_, kInstalledDB, kAsideStem, ".db", nowSeconds);
        if (!aside) return giveUp("could not be kept aside, so it stays");
    }
    // A journal that SQLite could not play back into the old file (or that has no file) would be
    // played back into the new one.
    if (files_.exists(kInstalledJournal, kHere)) {
        if (!keepAside(files_, kInstalledJournal, kAsideStem, ".db-journal", nowSeconds) ||
            !files_.remove(kInstalledJournal, kHere)) {
            if (aside) files_.remove(*aside, kHere);
            return giveUp("its journal could not be kept aside, so it stays");
        }
    }
    if (!moveReplacementIntoPlace()) {
        if (aside) files_.remove(*aside, kHere);
        return giveUp("could not be replaced");
    }
    files_.remove(kReplacementDB, kHere);
    versionDB = kVersionDBbuild;
    if (missing) {
        std::fprintf(stderr, "quotes: no database was installed; installed the shipped one\n");
    } else {
        std::fprintf(
            stderr,
            "quotes: the installed database was %s; installed the shipped one with %zu favourites%s%s\n",
            why.c_str(), favourites.ids.size(), aside ? ", the old file kept as " : "",
            aside ? aside->c_str() : "");
    }
    return whatIsWrong().empty();
}

bool QuoteDatabase::moveReplacementIntoPlace() {
    // The replacement already holds the favourites: this is the only step that touches the installed
    // file, and the write replaces it atomically.
    const std::optional<std::string> bytes = files_.read(kReplacementDB, kHere);
    if (bytes && files_.write(kInstalledDB, kHere, *bytes)) return true;
    std::fprintf(stderr, "quotes: could not replace the installed database\n");
    return false;
}

bool QuoteDatabase::buildReplacement(const std::vector<long long>& favourites) {
    if (copyFile(files_, kShippedDB, BaseDirectory::Resources, kReplacementDB, kHere, true) !=
        CopyResult::Copied) {
        std::fprintf(stderr, "quotes: could not copy the shipped database\n");
        return false;
    }
    if (favourites.empty()) return true;

    engine::Database copy;
    engine::SqlStatus status =
        copy.open(files_.path(kReplacementDB, kHere).value_or(""), engine::Database::OpenMode::ExistingOnly);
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
        std::fprintf(stderr, "quotes: restoring favourites failed: %s\n", status.message.c_str());
        return false;
    }
    copy.close();
    return true;
}

}  // namespace brioluz

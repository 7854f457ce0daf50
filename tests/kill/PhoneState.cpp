/*
 * Turns the files found in a phone home folder into one PhoneState, where missing or broken files
 * become values to report. readPhoneState queries the database, walks the whole folder for JSON
 * that does not parse and for leftover files, then picks values out of three named JSON files. An
 * optional field stays empty when its source cannot be read, so a checker can tell unknown from
 * zero. closestPendingGap works on that result, while storeDatabaseVersion rewrites one settings
 * value.
 */
#include "PhoneState.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace killtest {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::optional<std::string> slurp(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream s;
    // An empty file gives an empty string, not nullopt: inserting an empty buffer only sets the
    // fail state of s, and str() still works.
    s << in.rdbuf();
    return s.str();
}

json parsed(const fs::path& path) {
    auto bytes = slurp(path);
    // With exceptions off, bad JSON gives a discarded value, and so does a file that cannot be
    // read; callers test for the type they need and so handle both cases at once.
    return bytes ? json::parse(*bytes, nullptr, false) : json(json::value_t::discarded);
}

void readDatabase(const fs::path& file, PhoneState& state) {
    std::error_code ec;
    state.databaseExists = fs::exists(file, ec);
    if (!state.databaseExists) {
        state.integrity = "missing";
        return;
    }
    sqlite3* db = nullptr;
    // Read-write without create: as the app opens it, so a journal left by the kill is rolled back.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.integrity = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return;
    }
    // True only when stepping reaches SQLITE_DONE. A failure can come after some rows were
    // delivered, so the queries on tabla fill a local and copy it into state only on success.
    auto each = [db](const char* sql, const auto& row) {
        sqlite3_stmt* st = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
        while (ok) {
            int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                row(st);
            } else {
                ok = rc == SQLITE_DONE;
                break;
            }
        }
        sqlite3_finalize(st);
        return ok;
    };
    std::string integrity;
    // A sound database gives the single row "ok"; several problems come as several rows, joined
    // with "; ". SQLite reads the file lazily, so one that is no database usually fails here, not
    // at the open.
    if (!each("pragma integrity_check", [&](sqlite3_stmt* st) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            integrity += (integrity.empty() ? "" : "; ") + std::string(text ? text : "");
        }))
        integrity = std::string("integrity check failed: ") + sqlite3_errmsg(db);
    state.integrity = integrity;
    int count = 0;
    if (each("select count(*) from tabla", [&](sqlite3_stmt* st) { count = sqlite3_column_int(st, 0); }))
        state.quoteCount = count;
    std::set<int> favourites;
    if (each("select id from tabla where favourites=2",
             [&](sqlite3_stmt* st) { favourites.insert(sqlite3_column_int(st, 0)); }))
        state.favourites = favourites;
    sqlite3_close(db);
}

void checkJsonFiles(const fs::path& home, PhoneState& state) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (name.find("-unreadable-") != std::string::npos) {
            state.keptAside.push_back(p.string());
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        // A name such as app.json.tmp-x is noted here only: its extension is .tmp-x, so the JSON
        // check below passes it by.
        if (name.find(".tmp-") != std::string::npos || name.find(".db.new") != std::string::npos)
            state.unfinished.insert(p.string());
        if (p.extension() == ".json") {
            if (parsed(p).is_discarded()) state.damagedJson.push_back(p.string() + " does not parse");
        } else if (p.extension() == ".jsonl") {
            std::istringstream lines(slurp(p).value_or(""));
            int n = 0;
            for (std::string line; std::getline(lines, line);) {
                ++n;
                // A blank line counts as damaged, as empty text is not JSON; the newline that ends
                // the last line adds no extra one.
                if (json::parse(line, nullptr, false).is_discarded())
                    state.damagedJson.push_back(p.string() + " line " + std::to_string(n) +
                                                " does not parse");
            }
        }
    }
}

std::optional<int> wholeNumber(const json& doc, const char* key) {
    auto it = doc.is_object() ? doc.find(key) : doc.end();
    if (it == doc.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    // Keeps the cast within int, whose limit is about 2.147e9. A fraction is cut off, so 2.9 gives
    // 2.
    if (v < -2e9 || v > 2e9) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

PhoneState readPhoneState(const std::string& homeFolder) {
    const fs::path home(homeFolder);
    PhoneState state;
    readDatabase(home / "ApplicationSupport/phrases.db", state);
    checkJsonFiles(home, state);

    const json quotes = parsed(home / "ApplicationSupport/myQuotes.json");
    // An empty array passes all_of and gives an empty list, while a single element that is not
    // text leaves ownQuotes unset.
    if (quotes.is_array() &&
        std::all_of(quotes.begin(), quotes.end(), [](const json& e) { return e.is_string(); }))
        state.ownQuotes = quotes.get<std::vector<std::string>>();

    const json settings = parsed(home / "Preferences/app.json");
    state.settingsExist = fs::exists(home / "Preferences/app.json");
    state.theme = wholeNumber(settings, "indiceDelTema");
    state.frequency = wholeNumber(settings, "notifFrecuency");

    const json notifications = parsed(home / "notifications.json");
    if (notifications.is_object() && notifications.contains("pending") &&
        notifications["pending"].is_array()) {
        for (const auto& p : notifications["pending"])
            if (p.is_object() && p.contains("dueAt") && p["dueAt"].is_number_integer())
                state.pendingDue.push_back(p["dueAt"].get<long long>());
    }
    std::sort(state.pendingDue.begin(), state.pendingDue.end());
    return state;
}

std::optional<long long> closestPendingGap(const PhoneState& state) {
    std::optional<long long> gap;
    // Comparing neighbours is enough because readPhoneState sorted the times: 100, 160, 400 has
    // gaps 60 and 240, so the result is 60. Two equal times give 0.
    for (std::size_t i = 1; i < state.pendingDue.size(); ++i) {
        const long long g = state.pendingDue[i] - state.pendingDue[i - 1];
        if (!gap || g < *gap) gap = g;
    }
    return gap;
}

bool storeDatabaseVersion(const std::string& home, int version) {
    const fs::path file = fs::path(home) / "Preferences/app.json";
    json settings = parsed(file);
    if (!settings.is_object()) return false;
    settings["versionDB"] = version;
    // The new text goes to a second file in the same folder and is renamed over app.json only once
    // it is flushed and closed, so a failed write leaves the old settings in place.
    const fs::path temp = file.string() + ".killtest";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << settings.dump(2) << "\n";
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    return !ec;
}

}  // namespace killtest

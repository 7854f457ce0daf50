#pragma once
// What a phone home holds after a run of the app, read the way a checker needs it: nothing here trusts the
// files to be whole.

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace killtest {

struct PhoneState {
    bool databaseExists = false;
    std::string integrity;          // "ok", or what `pragma integrity_check` or the open said
    std::optional<int> quoteCount;  // rows of tabla, when they can be counted
    std::optional<std::set<int>> favourites;
    std::vector<std::string> damagedJson;  // JSON files (and outbox lines) that do not parse, with why
    std::optional<std::vector<std::string>> ownQuotes;  // myQuotes.json when it is a list of texts
    std::optional<int> theme;                           // indiceDelTema
    std::optional<int> frequency;                       // notifFrecuency
    std::vector<long long> pendingDue;                  // due times of pending notifications, soonest first
    std::vector<std::string> keptAside;  // files the app or the phone moved aside as unreadable
    std::set<std::string> unfinished;    // temporary files and replacements a write left behind
    bool settingsExist = false;
};

PhoneState readPhoneState(const std::string& home);

// The two closest pending due times, in seconds; empty with fewer than two.
std::optional<long long> closestPendingGap(const PhoneState& state);

// Sets the stored database version (the next start then updates the database); false when the store
// cannot be read or written.
bool storeDatabaseVersion(const std::string& home, int version);

}  // namespace killtest

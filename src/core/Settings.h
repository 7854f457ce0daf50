#pragma once
// The persisted settings of the preference category "app": first-run values, the read-back at the
// splash, and what the write-back on suspend and exit stores.

#include <optional>
#include <string>
#include <vector>

#include "engine/services/PreferenceStore.h"
#include "model/Reminders.h"

namespace brioluz {

struct Session;

inline constexpr double kDefaultNotifFrequency = 86400;
// The latest reminder time a store may hold (the year 5138 in seconds); later ones are damage.
inline constexpr double kLatestNotifTime = 1e11;

// Every stored setting, under its stored name, as read back or about to be written.
struct Settings {
    int indiceDelTema = 2;
    int isLike = 0;
    std::string rate = "0";
    int cantidadVecesAbierta = 1;
    int contadorDeInterstitials = 1;
    bool isInterstitial = false;  // run-only: this start is a prompt start
    double notifFrequency = kDefaultNotifFrequency;
    double notifTime = 0;
    int notifStatus = 1;
    std::optional<std::vector<std::string>> notifCateg = std::vector<std::string>{"-1"};
    std::optional<std::string> notifSchedule;
    int versionDB = 0;
};

struct ReadBack {
    bool returningUser = false;  // the store holds at least one of the app's keys
    bool storeDamaged = false;   // the store had settings it could not read
    Settings settings;
};

// Reads the stored settings, once per process start. A returning user's open count and start counter
// move on by one; a key stored with the wrong type or out of its range takes its default alone. A
// store with none of the app's keys is a first run and gives the first-run values (which the caller
// stores with firstRunValues); when it could not be read, the installed database's version is taken
// as older than the build's, so the update (which keeps the favourites) is tried.
ReadBack readSettings(const engine::PreferenceStore& store, int versionDBbuild);

// Every key with its first-run value, for the one write of a first run.
std::vector<engine::Preference> firstRunValues(const Settings& defaults);

// What the write-back stores when the app has got past the splash. With `closing` on a prompt start
// that never reached the viewer (or still carries a reminder tap), the start counter is stored as 1
// so the next start is a prompt start again.
struct RunMarks {
    bool closing = false;
    bool openedFromReminder = false;
    bool viewerVisited = false;
};
std::vector<engine::Preference> settingsToWrite(const Settings& s, const RunMarks& marks);

// The settings as the session holds them, with the current theme's index.
Settings settingsOf(const Session& session, int themeIndex);
// Takes settings into the session; the theme's index is the caller's to apply.
void takeSettings(const Settings& s, Session& session);

}  // namespace brioluz

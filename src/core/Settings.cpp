/*
 * Moves the app's settings between the preference store, a plain Settings value and the running
 * session. At a start, readSettings checks the stored values one by one and moves the counters on,
 * and takeSettings copies the result into the session. Later settingsOf gathers the session's
 * values again and settingsToWrite turns them into store entries. Nothing here writes to the
 * store: the lists of entries are returned for the caller to write.
 */
#include "core/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "content/Text.h"
#include "core/Session.h"
#include "look/Palette.h"
#include "model/ReminderSchedule.h"
#include "model/Reminders.h"

namespace brioluz {

using engine::Preference;

namespace {

// Every key the app stores; a store holding none of them is a first run.
constexpr std::string_view kStoredKeys[] = {
    "indiceDelTema", "isLike",     "rate",          "notifFrecuency",       "notifTime",
    "notifStatus",   "notifCateg", "notifSchedule", "cantidadVecesAbierta", "contadorDeInterstitials",
    "versionDB"};

// A stored whole number within [low, high]; anything else (another type, a fraction, out of range) is
// absent, so the key falls back to its default alone.
std::optional<int> storedWhole(const engine::PreferenceStore& store, std::string_view key, int low,
                               int high) {
    const std::optional<double> n = store.readNumber(kSettingsCategory, key);
    // The range is checked before the cast below, since converting a double that an int cannot
    // hold is undefined. With the theme's range of 1 to 7, a stored 3 is taken while 2.5 and 8 are
    // refused.
    if (!n || !std::isfinite(*n) || *n != std::floor(*n) || *n < low || *n > high) {
        // A key that is simply missing gets its default without a message.
        if (store.read(kSettingsCategory, key))
            std::fprintf(stderr, "settings: the stored %.*s is not usable; using its default\n",
                         static_cast<int>(key.size()), key.data());
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

}  // namespace

ReadBack readSettings(const engine::PreferenceStore& store, int versionDBbuild) {
    ReadBack result;
    Settings& s = result.settings;
    auto text = [&](std::string_view key) { return store.readText(kSettingsCategory, key); };
    // Leaves room for the + 1 on the counters: the highest count accepted, 2147483646, becomes
    // 2147483647 and still fits an int.
    constexpr int kMaxCount = std::numeric_limits<int>::max() - 1;

    result.storeDamaged = store.foundDamaged(kSettingsCategory);
    // Looks for a value of whatever type, so even a single mistyped key makes a returning user.
    result.returningUser =
        std::any_of(std::begin(kStoredKeys), std::end(kStoredKeys),
                    [&](std::string_view key) { return store.read(kSettingsCategory, key).has_value(); });
    if (!result.returningUser) {
        // A store that could not be read says nothing of the installed database, so its update is tried.
        s.versionDB = result.storeDamaged ? versionDBbuild - 1 : versionDBbuild;
        // Leaves before the counters move on, so a first run keeps an open count and a start
        // counter of 1.
        return result;
    }
    s.indiceDelTema = storedWhole(store, "indiceDelTema", 1, kThemeCount).value_or(kDefaultTheme);
    s.isLike = storedWhole(store, "isLike", 0, 1).value_or(0);
    s.rate = text("rate").value_or("0");
    const std::optional<double> frequency = store.readNumber(kSettingsCategory, "notifFrecuency");
    const bool knownFrequency = frequency && std::find(frequencyValues.begin(), frequencyValues.end(),
                                                       *frequency) != frequencyValues.end();
    // The stored number must equal one of the listed frequencies exactly; one that lies between
    // two of them is not rounded but replaced by the default.
    s.notifFrequency = knownFrequency ? *frequency : kDefaultNotifFrequency;
    const std::optional<double> time = store.readNumber(kSettingsCategory, "notifTime");
    s.notifTime = time && std::isfinite(*time) && *time >= 0 && *time <= kLatestNotifTime ? *time : 0;
    s.notifStatus = storedWhole(store, "notifStatus", 0, 1).value_or(1);
    s.notifCateg = split(text("notifCateg").value_or("-1"), ",");
    s.notifSchedule = text("notifSchedule");
    s.cantidadVecesAbierta = storedWhole(store, "cantidadVecesAbierta", 0, kMaxCount).value_or(1) + 1;

    // A store without the counter (it is always written on a first run) counts as just after a
    // prompt start, so this start is an ordinary one and the next one prompts.
    const int counter = storedWhole(store, "contadorDeInterstitials", 0, kMaxCount).value_or(0) + 1;
    // Starts alternate: a stored 0 becomes 1, an ordinary start, while a stored 1 becomes 2, a
    // prompt start, and the counter goes back to 0.
    s.isInterstitial = counter >= 2;
    s.contadorDeInterstitials = s.isInterstitial ? 0 : counter;

    // A missing version counts as one below the build's, for example 6 when the build has 7.
    s.versionDB = storedWhole(store, "versionDB", 0, kMaxCount).value_or(versionDBbuild - 1);
    return result;
}

// Only the theme, the frequency and the database version come from the argument; the rest is fixed
// here. notifSchedule gets no entry, so it reads back as absent.
std::vector<Preference> firstRunValues(const Settings& d) {
    return {
        {"indiceDelTema", static_cast<double>(d.indiceDelTema)},
        {"cantidadVecesAbierta", 1.0},
        {"contadorDeInterstitials", 1.0},
        {"isLike", 0.0},
        {"rate", std::string("0")},
        {"notifFrecuency", d.notifFrequency},
        {"notifTime", 0.0},
        {"notifStatus", 1.0},
        {"notifCateg", std::string("-1")},
        {"versionDB", static_cast<double>(d.versionDB)},
    };
}

std::vector<Preference> settingsToWrite(const Settings& s, const RunMarks& marks) {
    int counter = s.contadorDeInterstitials;
    // Only the stored copy changes, not the settings passed in. A 1 in the store becomes 2 at the
    // next start, which readSettings takes as a prompt start.
    if (marks.closing && counter == 0 && (marks.openedFromReminder || !marks.viewerVisited)) counter = 1;
    std::vector<Preference> values{
        {"isLike", static_cast<double>(s.isLike)},
        {"indiceDelTema", static_cast<double>(s.indiceDelTema)},
        {"rate", s.rate},
        {"cantidadVecesAbierta", static_cast<double>(s.cantidadVecesAbierta)},
        {"contadorDeInterstitials", static_cast<double>(counter)},
        {"versionDB", static_cast<double>(s.versionDB)},
    };
    // The values are filled in by position, so their order must follow the members of
    // ReminderSettings.
    const ReminderSettings reminders{s.notifFrequency, s.notifTime, s.notifStatus, s.notifCateg,
                                     s.notifSchedule};
    for (engine::Preference& p : reminderPreferences(reminders))
        values.push_back(std::move(p));
    return values;
}

// Starts from the defaults, so a setting left out here would overwrite the stored one with its
// default at the next write-back.
Settings settingsOf(const Session& session, int themeIndex) {
    Settings s;
    s.indiceDelTema = themeIndex;
    s.isLike = session.likedMakerPage;
    s.rate = session.rating.rate;
    s.cantidadVecesAbierta = session.rating.timesOpened;
    s.contadorDeInterstitials = session.startsSincePrompt;
    s.isInterstitial = session.promptStartPending;
    s.notifFrequency = session.reminders.notifFrequency;
    s.notifTime = session.reminders.notifTime;
    s.notifStatus = session.reminders.notifStatus;
    s.notifCateg = session.reminders.notifCateg;
    s.notifSchedule = session.reminders.notifSchedule;
    s.versionDB = session.quotes.versionDB;
    return s;
}

// The mirror of settingsOf: a setting added to one needs its line in the other, or its value is
// lost between store and session.
void takeSettings(const Settings& s, Session& session) {
    session.likedMakerPage = s.isLike;
    session.rating.rate = s.rate;
    session.rating.timesOpened = s.cantidadVecesAbierta;
    session.startsSincePrompt = s.contadorDeInterstitials;
    session.promptStartPending = s.isInterstitial;
    session.reminders = {s.notifFrequency, s.notifTime, s.notifStatus, s.notifCateg, s.notifSchedule};
    session.quotes.versionDB = s.versionDB;
}

}  // namespace brioluz

/*
 * Checks how settings are read from the preference store at start, corrected, and written back at
 * exit. An in-memory store stands in for the real one, and a helper plays whole starts so that
 * counters can be followed from one run to the next. The tests separate a first run from a
 * returning user, let a bad value fall back without touching its neighbours, and pass the values
 * through a session to see that they come back the same.
 */
#include "core/Settings.h"

#include "core/Session.h"
#include "model/ReminderSchedule.h"
#include "tests/support/PhoneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace brioluz {
namespace {

using engine::Preference;
using engine::PreferenceValue;

// Keeps the preferences in a map and ignores the store name, so all names share one set of values.
// The members are public so that tests can seed and inspect them.
class MemoryStore : public engine::PreferenceStore {
  public:
    std::map<std::string, PreferenceValue> values;
    std::optional<PreferenceValue> read(std::string_view, std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    bool write(std::string_view, const std::vector<Preference>& prefs) override {
        // Merges into what is held: keys missing from the list keep their old values, as a partial
        // write needs.
        for (const auto& p : prefs)
            values[p.key] = p.value;
        // A successful write makes a damaged store readable again.
        unreadable = false;
        return true;
    }
    bool foundDamaged(std::string_view) const override { return unreadable; }
    bool unreadable = false;
};

// A returning user's store with a value off every default.
std::map<std::string, PreferenceValue> returningStore() {
    return {{"indiceDelTema", 5.0},
            {"isLike", 1.0},
            {"rate", std::string("1.6.5")},
            {"notifFrecuency", 43200.0},
            {"notifTime", 1.7e9},
            {"notifStatus", 0.0},
            {"notifCateg", std::string("4")},
            {"notifSchedule", std::string("9:30")},
            {"cantidadVecesAbierta", 6.0},
            {"contadorDeInterstitials", 1.0},
            {"versionDB", 5.0}};
}

// Runs the splash read-back and the write-back at exit, as one start of the app does.
Settings start(MemoryStore& store, bool reachViewer = true) {
    // The 8 is the current database version, which a first run takes over as its own.
    ReadBack r = readSettings(store, 8);
    // First-run values go in before the exit write, which then overwrites the keys it also
    // carries.
    if (!r.returningUser) store.write("app", firstRunValues(r.settings));
    store.write("app", settingsToWrite(r.settings, {.closing = true, .viewerVisited = reachViewer}));
    return r.settings;
}

TEST(Settings, FirstRunStoresEveryDefaultButTheSchedule) {
    MemoryStore store;
    const ReadBack r = readSettings(store, 8);
    EXPECT_FALSE(r.returningUser);
    store.write("app", firstRunValues(r.settings));
    // Comparing the whole map also proves that no extra key, such as notifSchedule, was written.
    const std::map<std::string, PreferenceValue> expected{
        {"indiceDelTema", 2.0}, {"cantidadVecesAbierta", 1.0}, {"contadorDeInterstitials", 1.0},
        {"isLike", 0.0},        {"rate", std::string("0")},    {"notifFrecuency", 86400.0},
        {"notifTime", 0.0},     {"notifStatus", 1.0},          {"notifCateg", std::string("-1")},
        {"versionDB", 8.0}};
    EXPECT_EQ(store.values, expected);
}

// A stored counter of 1 makes the next start a prompt start. That start normally leaves 0 behind,
// and the start after it leaves 1 again, so prompt starts alternate from the second one on.
TEST(Settings, StartsCountOpeningsAndAlternatePromptStarts) {
    MemoryStore store;
    EXPECT_FALSE(start(store).isInterstitial);
    const Settings second = start(store);
    // The first run stored 1 and the read-back adds one.
    EXPECT_EQ(second.cantidadVecesAbierta, 2);
    EXPECT_TRUE(second.isInterstitial);
    EXPECT_FALSE(start(store).isInterstitial);
    EXPECT_TRUE(start(store).isInterstitial);
    // A prompt start closed without reaching the viewer is carried over to the next start.
    EXPECT_FALSE(start(store).isInterstitial);
    EXPECT_TRUE(start(store, /*reachViewer=*/false).isInterstitial);
    // Had the viewer been reached, 0 would be stored here and the next start would not be a prompt
    // start.
    EXPECT_EQ(std::get<double>(store.values["contadorDeInterstitials"]), 1.0);
    EXPECT_TRUE(start(store).isInterstitial);
}

TEST(Settings, SuspendOnAPromptStartStoresZero) {
    Settings s;
    s.contadorDeInterstitials = 0;
    // With closing false the counter is stored as it is, even though the viewer was not visited.
    // Only a real close carries the prompt over.
    for (const auto& p : settingsToWrite(s, {.closing = false, .viewerVisited = false})) {
        if (p.key == "contadorDeInterstitials") {
            EXPECT_EQ(std::get<double>(p.value), 0.0);
        }
    }
}

TEST(Settings, MissingOrMistypedKeysTakeTheirDefaults) {
    MemoryStore store;
    store.values = {{"indiceDelTema", 5.0},
                    {"isLike", std::string("1")},
                    {"rate", 3.0},
                    {"notifCateg", std::string("0,3,17")}};
    // Only the theme and the categories are usable here. The list splits at its commas, and the
    // missing version becomes 7, below the current 8, unlike on a first run.
    const Settings s = readSettings(store, 8).settings;
    EXPECT_EQ(s.indiceDelTema, 5);
    EXPECT_EQ(s.isLike, 0);
    EXPECT_EQ(s.rate, "0");
    EXPECT_EQ(s.versionDB, 7);
    EXPECT_FALSE(s.isInterstitial);
    EXPECT_EQ(s.notifCateg, (std::vector<std::string>{"0", "3", "17"}));
    EXPECT_FALSE(s.notifSchedule.has_value());
}

TEST(Settings, AFirstRunIsAStoreWithNoneOfTheAppsKeys) {
    struct Case {
        const char* name;
        std::map<std::string, PreferenceValue> values;
        bool damaged;
        bool returning;
        int versionDB;
    };
    // A single known key is enough to make a returning user, even when its value has the wrong
    // type. A damaged store counts as a first run but still gets version 7 instead of 8.
    const Case cases[] = {
        {"no store", {}, false, false, 8},
        {"only other keys", {{"somethingElse", 1.0}}, false, false, 8},
        // Unreadable: nothing is known of the installed database, so its update is tried.
        {"unreadable store", {}, true, false, 7},
        {"only the rate answer", {{"rate", std::string("1.6.5")}}, false, true, 7},
        {"only a mistyped theme", {{"indiceDelTema", std::string("5")}}, false, true, 7},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        store.values = c.values;
        store.unreadable = c.damaged;
        const ReadBack r = readSettings(store, 8);
        EXPECT_EQ(r.returningUser, c.returning) << c.name;
        EXPECT_EQ(r.storeDamaged, c.damaged) << c.name;
        EXPECT_EQ(r.settings.versionDB, c.versionDB) << c.name;
    }
}

// Each case spoils one key of an otherwise valid store, then checks every setting: the spoiled one
// must show its default and the others what a clean read gives.
TEST(Settings, AWrongOrOutOfRangeKeyFallsBackAloneToItsDefault) {
    const Settings defaults;
    struct Case {
        const char* key;
        PreferenceValue stored;
    };
    // The cases cover wrong types, fractions, negatives and numbers too large for an int. An open
    // count of 2147483647 is refused because the read-back adds one, which would overflow a 32-bit
    // int.
    const Case cases[] = {
        {"indiceDelTema", std::string("5")},
        {"indiceDelTema", 1e300},
        {"indiceDelTema", 0.0},
        {"indiceDelTema", 8.0},
        {"indiceDelTema", 2.5},
        {"isLike", 1e300},
        {"isLike", std::string("1")},
        {"rate", 3.0},
        {"notifFrecuency", 5.0},
        {"notifFrecuency", -86400.0},
        {"notifFrecuency", std::string("86400")},
        {"notifTime", -5.0},
        {"notifTime", 1e300},
        {"notifStatus", 7.0},
        {"notifStatus", std::string("0")},
        {"cantidadVecesAbierta", 2147483647.0},
        {"cantidadVecesAbierta", -3.0},
        {"contadorDeInterstitials", 1e10},
        {"versionDB", 1e10},
        {"versionDB", std::string("8")},
    };
    MemoryStore valid;
    valid.values = returningStore();
    // This clean read is the reference for the untouched keys. Its values differ from the
    // defaults, so a key that wrongly fell back would show.
    const Settings kept = readSettings(valid, 8).settings;
    for (const Case& c : cases) {
        MemoryStore store;
        store.values = returningStore();
        store.values[c.key] = c.stored;
        const ReadBack r = readSettings(store, 8);
        ASSERT_TRUE(r.returningUser) << c.key;
        const Settings& s = r.settings;
        // Copied into a std::string so that the comparisons below look at the characters and not
        // at pointers.
        const std::string key = c.key;
        EXPECT_EQ(s.indiceDelTema, key == "indiceDelTema" ? defaults.indiceDelTema : kept.indiceDelTema)
            << key;
        EXPECT_EQ(s.isLike, key == "isLike" ? defaults.isLike : kept.isLike) << key;
        EXPECT_EQ(s.rate, key == "rate" ? defaults.rate : kept.rate) << key;
        EXPECT_EQ(s.notifFrequency, key == "notifFrecuency" ? defaults.notifFrequency : kept.notifFrequency)
            << key;
        EXPECT_EQ(s.notifTime, key == "notifTime" ? defaults.notifTime : kept.notifTime) << key;
        EXPECT_EQ(s.notifStatus, key == "notifStatus" ? defaults.notifStatus : kept.notifStatus) << key;
        // The open count of a read-back is one more than the stored (or default) one.
        EXPECT_EQ(s.cantidadVecesAbierta, key == "cantidadVecesAbierta" ? defaults.cantidadVecesAbierta + 1
                                                                        : kept.cantidadVecesAbierta)
            << key;
        // A refused counter means no prompt start, while the valid store holds 1 and gives one.
        EXPECT_EQ(s.isInterstitial, key == "contadorDeInterstitials" ? false : kept.isInterstitial) << key;
        EXPECT_EQ(s.versionDB, key == "versionDB" ? 7 : kept.versionDB) << key;
        EXPECT_EQ(s.notifCateg, kept.notifCateg) << key;
        EXPECT_EQ(s.notifSchedule, kept.notifSchedule) << key;
    }
    // Guards the reference itself: if the clean read had fallen back to defaults, the comparisons
    // above would prove little.
    EXPECT_EQ(kept.indiceDelTema, 5);
    EXPECT_EQ(kept.cantidadVecesAbierta, 7);
    EXPECT_EQ(kept.notifStatus, 0);
    EXPECT_EQ(kept.versionDB, 5);
}

// Gives the test the phone fixture, whose files() the session is built on.
class SettingsInSession : public testing::PhoneTest {};

// Read back, held by the run's session, written back: every stored key keeps its bytes.
TEST_F(SettingsInSession, EveryStoredKeyRoundTripsUnchanged) {
    MemoryStore store;
    store.values = returningStore();
    Session session(files());
    const Settings read = readSettings(store, 8).settings;
    // From here the values live in the session. The theme index is handed separately to settingsOf
    // below.
    takeSettings(read, session);
    // The read-back moves the open count on; the start counter of a prompt start is stored as 0.
    session.rating.timesOpened -= 1;
    // Sets the counter back to the 1 that was stored, as the open count above goes from 7 back to
    // 6.
    session.startsSincePrompt = 1;
    // A separate, empty store, so the comparison fails if a key is left out as well as if one is
    // changed.
    MemoryStore written;
    written.write("app", settingsToWrite(settingsOf(session, read.indiceDelTema), {}));
    EXPECT_EQ(written.values, returningStore());
}

// Having no category list is written as "-1", and a list is joined with commas, the form the
// read-back splits again. The schedule key is written only when a schedule is set, so its absence
// means none was chosen.
TEST(Settings, CategoriesAndScheduleAsStored) {
    EXPECT_EQ(joinCategories(std::nullopt), "-1");
    EXPECT_EQ(joinCategories(std::vector<std::string>{"0", "5"}), "0,5");
    Settings s;
    auto hasSchedule = [](const std::vector<Preference>& v) {
        return std::any_of(v.begin(), v.end(), [](const Preference& p) { return p.key == "notifSchedule"; });
    };
    EXPECT_FALSE(hasSchedule(settingsToWrite(s, {})));
    s.notifSchedule = "9:30";
    EXPECT_TRUE(hasSchedule(settingsToWrite(s, {})));
}

}  // namespace
}  // namespace brioluz

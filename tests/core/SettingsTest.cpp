#include "core/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace brioluz {
namespace {

using engine::Preference;
using engine::PreferenceValue;

class MemoryStore : public engine::PreferenceStore {
  public:
    std::map<std::string, PreferenceValue> values;
    std::optional<PreferenceValue> read(std::string_view, std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    bool write(std::string_view, const std::vector<Preference>& prefs) override {
        for (const auto& p : prefs)
            values[p.key] = p.value;
        return true;
    }
};

// Runs the splash read-back and the write-back at exit, as one start of the app does.
Settings start(MemoryStore& store, bool reachViewer = true) {
    ReadBack r = readSettings(store, 8);
    if (!r.returningUser) store.write("app", firstRunValues(r.settings));
    store.write("app", settingsToWrite(r.settings, {.closing = true, .visiteShowquote = reachViewer}));
    return r.settings;
}

TEST(Settings, FirstRunStoresEveryDefaultButTheSchedule) {
    MemoryStore store;
    const ReadBack r = readSettings(store, 8);
    EXPECT_FALSE(r.returningUser);
    store.write("app", firstRunValues(r.settings));
    const std::map<std::string, PreferenceValue> expected{
        {"indiceDelTema", 2.0}, {"cantidadVecesAbierta", 1.0}, {"contadorDeInterstitials", 1.0},
        {"isLike", 0.0},        {"rate", std::string("0")},    {"notifFrecuency", 86400.0},
        {"notifTime", 0.0},     {"notifStatus", 1.0},          {"notifCateg", std::string("-1")},
        {"versionDB", 8.0}};
    EXPECT_EQ(store.values, expected);
}

TEST(Settings, StartsCountOpeningsAndAlternatePromptStarts) {
    MemoryStore store;
    EXPECT_FALSE(start(store).isInterstitial);
    const Settings second = start(store);
    EXPECT_EQ(second.cantidadVecesAbierta, 2);
    EXPECT_TRUE(second.isInterstitial);
    EXPECT_FALSE(start(store).isInterstitial);
    EXPECT_TRUE(start(store).isInterstitial);
    // A prompt start closed without reaching the viewer is carried over to the next start.
    EXPECT_FALSE(start(store).isInterstitial);
    EXPECT_TRUE(start(store, /*reachViewer=*/false).isInterstitial);
    EXPECT_EQ(std::get<double>(store.values["contadorDeInterstitials"]), 1.0);
    EXPECT_TRUE(start(store).isInterstitial);
}

TEST(Settings, SuspendOnAPromptStartStoresZero) {
    Settings s;
    s.contadorDeInterstitials = 0;
    for (const auto& p : settingsToWrite(s, {.closing = false, .visiteShowquote = false})) {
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
    const Settings s = readSettings(store, 8).settings;
    EXPECT_EQ(s.indiceDelTema, 5);
    EXPECT_EQ(s.isLike, 0);
    EXPECT_EQ(s.rate, "0");
    EXPECT_EQ(s.versionDB, 7);
    EXPECT_FALSE(s.isInterstitial);
    EXPECT_EQ(s.notifCateg, (std::vector<std::string>{"0", "3", "17"}));
    EXPECT_FALSE(s.notifSchedule.has_value());
}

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

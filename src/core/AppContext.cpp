#include "core/AppContext.h"

#include <cstdio>

#include "content/Text.h"

namespace brioluz {

AppContext::AppContext(engine::Runtime& rt) : runtime(rt) {}

AppContext::~AppContext() = default;

Settings AppContext::currentSettings() const {
    const engine::SceneManager& scenes = runtime.scenes();
    const MyModules& m = *myModules;
    auto number = [&](const char* name, int fallback) {
        const nlohmann::json v = scenes.getVariable(name);
        return v.is_number() ? v.get<int>() : fallback;
    };
    Settings s;
    s.indiceDelTema = c.indice;
    s.isLike = number("isLike", 0);
    const nlohmann::json rate = scenes.getVariable("rate");
    s.rate = rate.is_string() ? rate.get<std::string>() : "0";
    s.cantidadVecesAbierta = number("cantidadVecesAbierta", 1);
    s.contadorDeInterstitials = number("contadorDeInterstitials", 1);
    s.isInterstitial = scenes.getVariable("isInterstitial") == true;
    s.notifFrequency = m.reminders.notifFrequency;
    s.notifTime = m.reminders.notifTime;
    s.notifStatus = m.reminders.notifStatus;
    s.notifCateg = m.reminders.notifCateg;
    s.notifSchedule = m.reminders.notifSchedule;
    s.versionDB = m.quotes.versionDB;
    return s;
}

void AppContext::applySettings(const Settings& s) {
    engine::SceneManager& vars = runtime.scenes();
    MyModules& m = *myModules;
    c.setTheme(s.indiceDelTema);
    vars.setVariable("isLike", s.isLike);
    vars.setVariable("rate", s.rate);
    vars.setVariable("cantidadVecesAbierta", s.cantidadVecesAbierta);
    vars.setVariable("contadorDeInterstitials", s.contadorDeInterstitials);
    vars.setVariable("isInterstitial", s.isInterstitial);
    m.reminders.notifFrequency = s.notifFrequency;
    m.reminders.notifTime = s.notifTime;
    m.reminders.notifStatus = s.notifStatus;
    m.reminders.notifCateg = s.notifCateg;
    m.reminders.notifSchedule = s.notifSchedule;
    m.quotes.versionDB = s.versionDB;
}

bool AppContext::loadSettings() {
    // Later calls in the same run (the splash rebuilt for a tapped reminder, the viewer opened by one)
    // keep what the run holds now: the store is only as recent as the last write.
    if (settingsRead_) return returningUser_;
    settingsRead_ = true;
    const ReadBack r = readSettings(*services().preferences, kVersionDBbuild);
    if (!r.returningUser) services().preferences->write(kSettingsCategory, firstRunValues(r.settings));
    applySettings(r.settings);
    returningUser_ = r.returningUser;
    return r.returningUser;
}

void AppContext::chooseTheme(int index) {
    c.setTheme(index);
    storeTheme();
}

void AppContext::storeTheme() {
    engine::PreferenceStore* prefs = services().preferences;
    if (prefs && !prefs->write(kSettingsCategory, {{"indiceDelTema", static_cast<double>(c.indice)}})) {
        std::fprintf(stderr, "storeTheme: the preference store refused the write\n");
    }
}

bool AppContext::takePromptStart() {
    engine::SceneManager& vars = runtime.scenes();
    if (vars.getVariable("isInterstitial") != true) return false;
    vars.setVariable("isInterstitial", false);
    return true;
}

bool AppContext::takeRateMomentAfterReminder() {
    if (!lleguePorNotificacion) return false;
    lleguePorNotificacion = false;
    return takePromptStart();
}

void AppContext::manageStatusBar() {
    myModules->includeStatusBar = true;
    if (auto* control = services().control)
        control->setStatusBar(true, engine::StatusBarStyle::LightTransparent);
}

}  // namespace brioluz

#include "core/AppContext.h"

#include <cstdio>

#include "content/Text.h"

namespace brioluz {

AppContext::AppContext(engine::Runtime& rt) : runtime(rt), session(*rt.services().files) {}

AppContext::~AppContext() = default;

Settings AppContext::currentSettings() const {
    return settingsOf(session, c.indice);
}

void AppContext::applySettings(const Settings& s) {
    c.setTheme(s.indiceDelTema);
    takeSettings(s, session);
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
    if (onThemeChosen) onThemeChosen();
}

void AppContext::storeTheme() {
    engine::PreferenceStore* prefs = services().preferences;
    if (prefs && !prefs->write(kSettingsCategory, {{"indiceDelTema", static_cast<double>(c.indice)}})) {
        std::fprintf(stderr, "storeTheme: the preference store refused the write\n");
    }
}

void AppContext::manageStatusBar() {
    session.includeStatusBar = true;
    if (auto* control = services().control)
        control->setStatusBar(true, engine::StatusBarStyle::LightTransparent);
}

}  // namespace brioluz

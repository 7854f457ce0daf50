#include "core/Settings.h"

#include "content/Text.h"

namespace brioluz {

using engine::Preference;

ReadBack readSettings(const engine::PreferenceStore& store, int versionDBbuild) {
    ReadBack result;
    Settings& s = result.settings;
    auto number = [&](std::string_view key) { return store.readNumber(kSettingsCategory, key); };
    auto text = [&](std::string_view key) { return store.readText(kSettingsCategory, key); };

    const std::optional<double> theme = number("indiceDelTema");
    if (!theme) {
        s.versionDB = versionDBbuild;
        return result;
    }
    result.returningUser = true;
    const int index = static_cast<int>(*theme);
    s.indiceDelTema = index >= 1 && index <= 7 ? index : 2;
    s.isLike = static_cast<int>(number("isLike").value_or(0));
    s.rate = text("rate").value_or("0");
    s.notifFrequency = number("notifFrecuency").value_or(kDefaultNotifFrequency);
    s.notifTime = number("notifTime").value_or(0);
    s.notifStatus = static_cast<int>(number("notifStatus").value_or(1));
    s.notifCateg = split(text("notifCateg").value_or("-1"), ",");
    s.notifSchedule = text("notifSchedule");
    s.cantidadVecesAbierta = static_cast<int>(number("cantidadVecesAbierta").value_or(1)) + 1;

    // A store without the counter (it is always written on a first run) counts as just after a
    // prompt start, so this start is an ordinary one and the next one prompts.
    const int counter = static_cast<int>(number("contadorDeInterstitials").value_or(0)) + 1;
    s.isInterstitial = counter >= 2;
    s.contadorDeInterstitials = s.isInterstitial ? 0 : counter;

    s.versionDB = static_cast<int>(number("versionDB").value_or(versionDBbuild - 1));
    return result;
}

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

std::string joinCategories(const std::optional<std::vector<std::string>>& categories) {
    if (!categories) return "-1";
    std::string joined;
    for (size_t i = 0; i < categories->size(); ++i)
        joined += (i ? "," : "") + (*categories)[i];
    return joined;
}

std::vector<Preference> settingsToWrite(const Settings& s, const RunMarks& marks) {
    int counter = s.contadorDeInterstitials;
    if (marks.closing && counter == 0 && (marks.lleguePorNotificacion || !marks.visiteShowquote)) counter = 1;
    std::vector<Preference> values{
        {"isLike", static_cast<double>(s.isLike)},
        {"indiceDelTema", static_cast<double>(s.indiceDelTema)},
        {"notifFrecuency", s.notifFrequency},
        {"notifTime", s.notifTime},
        {"notifStatus", static_cast<double>(s.notifStatus)},
        {"notifCateg", joinCategories(s.notifCateg)},
        {"rate", s.rate},
        {"cantidadVecesAbierta", static_cast<double>(s.cantidadVecesAbierta)},
        {"contadorDeInterstitials", static_cast<double>(counter)},
        {"versionDB", static_cast<double>(s.versionDB)},
    };
    if (s.notifSchedule) values.push_back({"notifSchedule", *s.notifSchedule});
    return values;
}

}  // namespace brioluz

/*
 * Holds the category lists and translates between a home-list position, a label, a column key and
 * a reminder code. Two orders are in play: the counts, keys and labels share the label order and
 * are matched by offset, while reminder codes follow ordenInsercionDB. Moving an entry in one
 * label-order list without the others pairs labels with the wrong keys or counts, and nothing here
 * detects it.
 */
#include "content/Catalogue.h"

#include <algorithm>
#include <utility>

namespace catalogue {

const std::array<int, categoryCount + 1> countQuoteTable = {
    cantQuotes, 56, 89,  3592, 261, 160, 290, 45,  120, 84, 110, 103, 148, 69,  103, 124, 151, 151, 303,
    40,         32, 122, 220,  47,  95,  102, 207, 73,  98, 114, 158, 30,  434, 136, 179, 45,  219};

const std::array<std::string_view, categoryCount> categoriesDB = {
    "accion",     "adversidad", "aliento",   "amistad",  "amor",          "autoayuda", "autocontrol",
    "autoestima", "automejora", "belleza",   "cambio",   "creer",         "dios",      "encontrarte",
    "depresión",  "esperanza",  "estados",   "exito",    "experiencia",   "fe",        "felicidad",
    "fortaleza",  "fracaso",    "meta",      "rendirse", "perseverancia", "poder",     "positivo",
    "relaciones", "ruptura",    "sabiduría", "ser",      "superación",    "tiempos",   "verdad",
    "vida"};

const std::array<std::string_view, categoryCount + 4> categories = {
    "Otras apps",   "Buscar",
    "Favoritas",    "Brioluz-Todas las frases",
    "Acción",       "Adversidad",
    "Aliento",      "Amistad",
    "Amor",         "Auto-ayuda",
    "Auto-control", "Auto-estima",
    "Auto-mejora",  "Belleza",
    "Cambio",       "Creer",
    "Dios",         "Encontrarte a ti mismo",
    "Depresión",    "Esperanza",
    "Estados",      "Éxito",
    "Experiencia",  "Fe",
    "Felicidad",    "Fortaleza",
    "Fracaso",      "Meta",
    "Rendirse",     "Perseverancia",
    "Poder",        "Positivo",
    "Relaciones",   "Ruptura",
    "Sabiduría",    "Ser tú mismo",
    "Superación",   "Tiempos difíciles",
    "Verdad",       "Vida"};

// An entry's position is its reminder code, so reordering changes what an existing code means:
// "amor" is code 3 here but the fifth key in categoriesDB.
const std::array<std::string_view, categoryCount> ordenInsercionDB = {
    "accion",  "aliento",     "amor",        "cambio",        "dios",       "esperanza",
    "exito",   "experiencia", "fe",          "felicidad",     "fortaleza",  "fracaso",
    "meta",    "poder",       "positivo",    "relaciones",    "sabiduría",  "superación",
    "verdad",  "vida",        "tiempos",     "perseverancia", "estados",    "ruptura",
    "amistad", "belleza",     "rendirse",    "autoayuda",     "adversidad", "ser",
    "creer",   "depresión",   "encontrarte", "autocontrol",   "autoestima", "automejora"};

namespace {
constexpr int kFirstCategoryEntry = 4;  // 0-based index of "Acción" in categories

// Display texts only. keyForLabel knows the left-hand labels, so passing it "Positivismo" finds
// nothing.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kShownTexts = {{
    {"Estados", "Para tus Estados"},
    {"Rendirse", "No Rendirse"},
    {"Positivo", "Positivismo"},
    {"Ruptura", "Ruptura de pareja"},
    {"Superación", "Superación personal"},
}};
}  // namespace

// "Amor" is entry 8 from 0, so its key is categoriesDB[8 - 4], "amor". The search starts past the
// four leading entries, so "Buscar" yields nothing. The match is exact, accents and hyphens
// included.
std::optional<std::string_view> keyForLabel(std::string_view label) {
    for (int i = kFirstCategoryEntry; i < static_cast<int>(categories.size()); ++i) {
        if (categories[i] == label) return categoriesDB[i - kFirstCategoryEntry];
    }
    return std::nullopt;
}

std::optional<int> countForEntry(int position) {
    // 1-based positions: position 4 (all quotes) reads the first entry, cantQuotes.
    const int index = position - 4;
    // An index equal to categoryCount is valid, as the total takes the first of the 37 slots.
    // Position 9, "Amor", reads index 5, which is 160; position 40 reads the last.
    if (index < 0 || index > categoryCount) return std::nullopt;
    return countQuoteTable[index];
}

std::string_view shownText(std::string_view entry) {
    for (const auto& [label, shown] : kShownTexts) {
        if (label == entry) return shown;
    }
    return entry;
}

// Inverse of columnForReminderCode for codes 1 to 36. "favourites" is not in the list, so code 0
// never comes from here.
std::optional<int> reminderCodeForKey(std::string_view key) {
    const auto it = std::find(ordenInsercionDB.begin(), ordenInsercionDB.end(), key);
    if (it == ordenInsercionDB.end()) return std::nullopt;
    return static_cast<int>(it - ordenInsercionDB.begin()) + 1;
}

std::optional<std::string_view> columnForReminderCode(int code) {
    if (code == 0) return std::string_view("favourites");
    if (code < 1 || code > categoryCount) return std::nullopt;
    return ordenInsercionDB[code - 1];
}

}  // namespace catalogue

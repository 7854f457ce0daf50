#pragma once
// The maker's other apps, as the other-apps window lists them: one list for iOS and one for every other
// platform, each in the order shown. The icon is "assets/" + icon + ".png".

#include <array>
#include <string_view>

namespace brioluz {

struct OtherApp {
    std::string_view icon;
    std::string_view name;
    std::string_view package;     // Android package name
    std::string_view appStoreId;  // App Store id
};

inline constexpr OtherApp kSopaDeLetras{"otherApps/sopaDeLetras", "Sopa de Letras",
                                        "com.brioluz.sopadeletras", "1498027135"};
inline constexpr OtherApp kSudokuClasico{"otherApps/sudokuClasico", "Sudoku Clásico", "com.brioluz.sudoku",
                                         "1502264871"};
inline constexpr OtherApp kCrucigramas{"otherApps/crucigramas", "Crucigramas", "com.brioluz.crucigramas", ""};
inline constexpr OtherApp kAdivinaLaPalabra{"otherApps/adivinaLaPalabra", "Adivina la Palabra",
                                            "com.brioluz.adivinalapalabra", "1519473320"};
inline constexpr OtherApp kParejasDeAnimales{"otherApps/parejasDeAnimales", "Parejas de Animales",
                                             "com.brioluz.parejas", "1533890164"};
inline constexpr OtherApp kFrasesDeAmor{"otherApps/frasesDeAmor", "Frases de Amor",
                                        "com.brioluz.frasesdeamor", "1545108722"};
inline constexpr OtherApp kBuenosDias{"otherApps/buenosDias", "Buenos Días", "", "1556631049"};

// Crosswords are only on Android; the good-morning pictures only on iOS.
inline constexpr std::array kIosOtherApps{kSopaDeLetras,      kAdivinaLaPalabra, kSudokuClasico,
                                          kParejasDeAnimales, kFrasesDeAmor,     kBuenosDias};
inline constexpr std::array kAndroidOtherApps{kSopaDeLetras,     kSudokuClasico,     kCrucigramas,
                                              kAdivinaLaPalabra, kParejasDeAnimales, kFrasesDeAmor};

}  // namespace brioluz

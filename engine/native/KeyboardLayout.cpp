/*
 * Lays out the on-screen keyboard as plain data: planKeyboard turns a look, a width and a page
 * into key frames plus a panel height, and draws nothing. Keys sit on a grid ten units wide, so
 * the units in a row must add up to at most ten. Helpers split the row strings into UTF-8
 * characters and upper-case them, since ñ, € and ¿ take more than one byte.
 */
#include "engine/native/KeyboardLayout.h"

#include <glib.h>

namespace engine {

namespace {

// Steps by the length each lead byte announces and stops at the NUL, so the row must be valid
// UTF-8.
std::vector<std::string> utf8Characters(const std::string& row) {
    std::vector<std::string> out;
    const char* p = row.c_str();
    while (*p) {
        const char* next = g_utf8_next_char(p);
        out.emplace_back(p, next);
        p = next;
    }
    return out;
}

// GLib allocates the result, hence the copy and g_free; unlike a bytewise toupper it turns ñ into
// Ñ.
std::string upper(const std::string& c) {
    gchar* u = g_utf8_strup(c.c_str(), -1);
    std::string out = u;
    g_free(u);
    return out;
}

}  // namespace

std::string returnKeyLabel(ReturnKey key) {
    switch (key) {
        case ReturnKey::Done:
            return "OK";
        case ReturnKey::Go:
            return "Ir";
        case ReturnKey::Next:
            return "Siguiente";
        case ReturnKey::Search:
            return "Buscar";
        case ReturnKey::Send:
            return "Enviar";
        case ReturnKey::Default:
            break;
    }
    return "intro";
}

KeyboardPlan planKeyboard(const PlatformLook& look, double width, double bottomInset, KeyboardPage page,
                          bool shifted, ReturnKey returnKey) {
    // Sizes of the two keyboards in their own units: side margin, gap between keys, key height, row pitch.
    double margin = look.dp(look.ios() ? 3 : 4), gap = look.dp(6);
    double keyH = look.dp(look.ios() ? 42 : 46), pitch = look.dp(look.ios() ? 54 : 58);
    double top = look.dp(look.ios() ? 8 : 10);
    // With width 360 and one unit per dp on Android, this is (360 - 8) / 10 = 35.2, and a one-unit
    // key is 35.2 - 6 = 29.2 wide.
    double unit = (width - 2 * margin) / 10;

    KeyboardPlan plan;
    auto add = [&](KeyKind kind, std::string chars, std::string label, double x, int row, double units) {
        KeyboardKey k;
        k.kind = kind;
        k.characters = std::move(chars);
        k.label = std::move(label);
        // Half the gap falls on each side of a key, so neighbours end up one full gap apart.
        k.frame = {margin + x * unit + gap / 2, top + row * pitch, units * unit - gap, keyH};
        plan.keys.push_back(std::move(k));
    };
    auto characterRow = [&](const std::string& row, int index, double startUnits) {
        double x = startUnits;
        for (const auto& c : utf8Characters(row)) {
            std::string typed = shifted && page == KeyboardPage::Letters ? upper(c) : c;
            add(KeyKind::Character, typed, typed, x, index, 1);
            x += 1;
        }
    };

    if (page == KeyboardPage::Letters) {
        characterRow("qwertyuiop", 0, 0);
        characterRow("asdfghjklñ", 1, 0);
        add(KeyKind::Shift, "", "", 0, 2, 1.5);
        characterRow("zxcvbnm", 2, 1.5);
    } else {
        characterRow("1234567890", 0, 0);
        characterRow("@#€_&-+()/", 1, 0);
        // No shift on this page: the row starts half a key in.
        characterRow("¿¡\"':;!?", 2, 0.5);
    }
    add(KeyKind::Backspace, "", "", 8.5, 2, 1.5);
    bool letters = page == KeyboardPage::Letters;
    add(letters ? KeyKind::Symbols : KeyKind::Letters, "", letters ? (look.ios() ? "123" : "?123") : "ABC", 0,
        3, 1.5);
    add(KeyKind::Character, ",", ",", 1.5, 3, 1);
    add(KeyKind::Space, " ", look.ios() ? "espacio" : "", 2.5, 3, 5);
    add(KeyKind::Character, ".", ".", 7.5, 3, 1);
    add(KeyKind::Return, "", look.ios() ? returnKeyLabel(returnKey) : "", 8.5, 3, 1.5);

    // The last row needs no gap below it, so pitch - keyH comes off: on Android 10 + 232 - 12 + 12
    // = 242 dp, plus the inset.
    plan.height = top + 4 * pitch - (pitch - keyH) + look.dp(look.ios() ? 8 : 12) + bottomInset;
    // The iPhone keyboard keeps a strip under the keys for the globe and dictation keys.
    if (look.ios() && bottomInset > 0) plan.height += look.dp(12);
    return plan;
}

}  // namespace engine

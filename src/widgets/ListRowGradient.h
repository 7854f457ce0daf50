#pragma once
// The fill of a list row (home list, search results): the current theme's light colour at the top to
// its dark colour at the bottom; a just-tapped row starts from the theme's highlight colour instead.

#include "engine/display/Paint.h"
#include "look/Palette.h"

namespace brioluz {

inline engine::LinearGradient listRowGradient(const Colors& c, bool selected) {
    return {selected ? c.theme().color1 : c.themeLight, c.themeDark};
}

}  // namespace brioluz

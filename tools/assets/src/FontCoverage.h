#pragma once
// Whether a font file has a glyph for every character of a text.

#include <string>
#include <string_view>
#include <vector>

namespace assets {

// Every letter, accent and sign of written Spanish, with the digits and the usual quotation marks.
inline constexpr std::string_view kSpanishCharacters =
    "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü¿¡0123456789 .,;:!?\"'()-«»“”‘’…—";

struct FontFace {
    bool readable = false;
    std::string family, style;
    std::vector<char32_t> missing;  // characters of the text without a glyph
};

// Opens the font file with FreeType and looks every character of the UTF-8 text up in its character map.
FontFace inspectFont(const std::string& path, std::string_view text = kSpanishCharacters);

}  // namespace assets

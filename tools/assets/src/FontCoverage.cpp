/*
 * Decodes a UTF-8 text into code points and asks FreeType for the glyph of each. An empty missing
 * list means full coverage only when readable is true, since a font that cannot be opened leaves
 * it empty too.
 */
#include "FontCoverage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace assets {
namespace {

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the lead byte: for Ñ, bytes C3 91, 0xC3 & 0x1F is 3, then 3 <<
        // 6 | 0x11 gives U+00D1.
        char32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = cp << 6 | (text[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace

FontFace inspectFont(const std::string& path, std::string_view text) {
    FontFace face;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return face;
    FT_Face ft = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &ft) == 0) {
        face.readable = true;
        face.family = ft->family_name ? ft->family_name : "";
        face.style = ft->style_name ? ft->style_name : "";
        for (char32_t cp : codePoints(text)) {
            if (FT_Get_Char_Index(ft, cp) == 0) face.missing.push_back(cp);
        }
        FT_Done_Face(ft);
    }
    FT_Done_FreeType(library);
    return face;
}

}  // namespace assets

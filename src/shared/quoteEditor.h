#pragma once
// The quote editor over the viewer: writing, changing and deleting own quotes.

#include "app/AppContext.h"
#include "engine/display/Text.h"

namespace brioluz {

struct EditorPlace {
    double centreX = 0, centreY = 0;  // of the screen
    double width = 0, height = 0;     // visible size
    engine::Text* quote = nullptr;    // the viewer's texts, which the editor rewrites
    engine::Text* author = nullptr;
};

// Opens the editor for the quote on show (or an empty own-quotes list).
void showEditQuote(AppContext& ctx, const EditorPlace& place);

}  // namespace brioluz

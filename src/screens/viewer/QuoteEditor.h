#pragma once
// The quote editor over the viewer: writing, changing and deleting own quotes, or changing the text of
// the quote on show. Built on its first opening and kept above every scene for the rest of the run.

#include <functional>
#include <optional>

#include "core/AppContext.h"
#include "engine/display/Text.h"
#include "model/QuoteList.h"

namespace brioluz {

// What the editor asks of the viewer after changing its texts or the own-quotes list.
struct ViewerCalls {
    std::function<void()> fitQuote;
    std::function<int()> getQuotePosition;                             // of the own quote on show, from 1
    std::function<void(int newCount, PositionMove move)> changeCount;  // after adding or deleting
};

struct EditorPlace {
    double centreX = 0, centreY = 0;  // of the screen
    double width = 0, height = 0;     // visible size
    engine::Text* quote = nullptr;    // the viewer's texts, which the editor rewrites
    engine::Text* author = nullptr;
    ViewerCalls viewer;
};

// Opens the editor for the quote on show (or an empty own-quotes list).
void showEditQuote(AppContext& ctx, const EditorPlace& place);

// The open editor's name in the stage's overlay layer.
inline constexpr std::string_view kQuoteEditorName = "quoteEditor";

}  // namespace brioluz

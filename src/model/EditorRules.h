#pragma once
// What the quote editor's buttons do, decided from the mode and the texts alone.

#include <string>
#include <string_view>

namespace brioluz {

// Every CR LF pair and every lone CR turned into LF, so texts typed on any phone compare alike.
std::string normaliseBreaks(std::string_view text);

enum class ConfirmStep {
    Nothing,     // nothing changed, the quote box is empty or blank, or the untouched welcome text
    Add,         // a new own quote
    AskUpdate,   // replace the own quote on show, once the user agrees
    ApplyShown,  // a database quote: only the viewer's texts change
};

// The two fields as they are and as they were when the editor opened (or after the last add or update).
struct EditorTexts {
    std::string_view quote, author, rememberedQuote, rememberedAuthor;
};

// The welcome entry's quote text, as the viewer shows it for an empty collection.
std::string welcomeQuote();

ConfirmStep confirmStep(const EditorTexts& texts, bool ownQuotes, int count);

// ELIMINAR acts on an own quote that was on show when the editor opened, never on the welcome entry.
bool canDelete(std::string_view rememberedQuote, bool ownQuotes, int count);

// After deleting position `position` (from 1) of `countBefore` entries: the entry the viewer then shows
// (from 1; 0 for the welcome entry) and whether the viewer must step forward again after stepping back.
struct AfterDelete {
    int shown = 0;
    bool stepAfter = false;
};
AfterDelete afterDelete(int countBefore, int position);

// A typed text as it goes into an entry: trimmed, and with each "|" written as "¦", since "|" parts the
// quote from the author and a second one would lose whatever followed it.
std::string entryPiece(std::string_view typed);

// The gap between the four 60-wide buttons: 50, less 4 at a time until the row fits `safeWidth` less 10.
double buttonGap(double safeWidth);

}  // namespace brioluz

/*
 * Decides what the editor's buttons do from the texts, the mode and the entry count, keeping no
 * state of its own. Texts are compared only after normaliseBreaks, so a different line ending
 * alone never counts as a change.
 */
#include "model/EditorRules.h"

#include "content/Text.h"
#include "model/OwnQuotes.h"

namespace brioluz {

namespace {
constexpr double kButtonSide = 60;
}  // namespace

std::string normaliseBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
            continue;
        }
        out += '\n';
        // Skips the LF of a pair, so CR LF CR LF gives two breaks, not four.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return out;
}

std::string welcomeQuote() {
    return normaliseBreaks(readEntry(myFirstQuote).text);
}

ConfirmStep confirmStep(const EditorTexts& texts, bool ownQuotes, int count) {
    const std::string q = normaliseBreaks(texts.quote), a = normaliseBreaks(texts.author);
    const std::string rq = normaliseBreaks(texts.rememberedQuote),
                      ra = normaliseBreaks(texts.rememberedAuthor);
    if (count <= 0 && q == welcomeQuote()) return ConfirmStep::Nothing;
    // A box of blanks alone holds no quote: stored, it would be an invisible entry.
    if ((q == rq && a == ra) || trim(texts.quote).empty()) return ConfirmStep::Nothing;
    // Comes after the checks for unchanged and blank texts, so those do nothing for a database
    // quote either.
    if (!ownQuotes) return ConfirmStep::ApplyShown;
    if (rq.empty() || (q != rq && count <= 0)) return ConfirmStep::Add;
    return ConfirmStep::AskUpdate;
}

bool canDelete(std::string_view rememberedQuote, bool ownQuotes, int count) {
    return ownQuotes && !rememberedQuote.empty() && count > 0 &&
           normaliseBreaks(rememberedQuote) != welcomeQuote();
}

AfterDelete afterDelete(int countBefore, int position) {
    const int left = countBefore - 1;
    if (left <= 0) return {0, false};
    // Of 5 entries, deleting the fifth shows entry 4 with no step; deleting the second shows 2,
    // now the former third, with a step.
    const bool wasLast = position >= countBefore;
    return {wasLast ? left : position, !wasLast};
}

std::string entryPiece(std::string_view typed) {
    std::string out;
    for (char c : trim(typed)) {
        if (c == '|')
            out += "¦";
        else
            out += c;
    }
    return out;
}

double buttonGap(double safeWidth) {
    // For a width of 360 the row may take 350: a gap of 38 needs 354, so 34 is used, needing 342.
    // When even a gap of 2 is too wide, the next step gives -2, returned as 0.
    double gap = 50;
    while (gap > 0 && 4 * kButtonSide + 3 * gap > safeWidth - 10)
        gap -= 4;
    return gap > 0 ? gap : 0;
}

}  // namespace brioluz

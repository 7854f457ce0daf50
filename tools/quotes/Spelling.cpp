/*
 * Brings Spanish text to current, accented spelling in separate passes that build new text and
 * leave their input alone. Speller holds the dictionary and judges word by word, trying the stem
 * where a pronoun may be joined on; the free functions settle what a lookup cannot: a bare "mas",
 * outdated accents, the closing stop. Texts are UTF-8 handled as bytes, so an accented vowel takes
 * two. Fortunes go through mendBareAccents, check, currentSpelling and withFinalStop in that
 * order.
 */
#include "Spelling.h"

#include <hunspell/hunspell.hxx>

#include <cctype>
#include <filesystem>

#include "PhraseText.h"

namespace quotes {

// Both files are tested first because a constructor cannot return a failure. Speller's constructor
// is private, so std::make_unique cannot reach it and the object is made with new.
std::unique_ptr<Speller> Speller::open(const std::string& dictionary) {
    const std::string base = "/usr/share/hunspell/" + dictionary;
    if (!std::filesystem::exists(base + ".aff") || !std::filesystem::exists(base + ".dic")) return nullptr;
    return std::unique_ptr<Speller>(
        new Speller(std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str())));
}

Speller::Speller(std::unique_ptr<Hunspell> dictionary) : dictionary_(std::move(dictionary)) {}
// Defined here, where hunspell.hxx is included: the header only declares Hunspell, and unique_ptr
// needs the complete type to delete it.
Speller::~Speller() = default;

namespace {

// "gástala" is "gasta" with "la" joined on: the dictionary lists few of these imperative and infinitive
// forms with pronouns attached, which also move the stress mark.
std::string withoutStressMarks(const std::string& word) {
    std::string out = word;
    for (const auto& [marked, plain] :
         {std::pair<const char*, const char*>{"á", "a"}, {"é", "e"}, {"í", "i"}, {"ó", "o"}, {"ú", "u"}}) {
        // A marked vowel is two bytes and its replacement one, hence the 2. Each round removes one
        // mark, so searching again from the start comes to an end.
        for (auto at = out.find(marked); at != std::string::npos; at = out.find(marked))
            out.replace(at, 2, plain);
    }
    return out;
}

// "mantenlo" is "mantén" with "lo": joining a pronoun to a stressed last syllable drops its mark. A mark on
// "í" or "ú" splits two vowels and stays ("reírnos"), so those are not tried.
std::string withLastVowelStressed(const std::string& word) {
    if (word.empty()) return word;
    static const std::pair<char, const char*> kMarked[] = {{'a', "á"}, {'e', "é"}, {'o', "ó"}};
    // Scans back from the end and marks the first plain a, e or o it meets: "manten" becomes
    // "mantén". A word without one comes back unchanged.
    for (size_t at = word.size(); at-- > 0;) {
        for (const auto& [plain, marked] : kMarked) {
            if (word[at] == plain) return word.substr(0, at) + marked + word.substr(at + 1);
        }
    }
    return word;
}

}  // namespace

// Takes one pronoun off the end and looks up the stem as written, without marks, and with its last
// vowel marked; failing that, it takes off a second. "dímelo" loses "lo", and "díme" is tried as
// "díme", "dime" and "dímé". The depth limits this to two pronouns.
bool Speller::knowsWithPronouns(const std::string& word, int depth) {
    static const char* kPronouns[] = {"los", "las", "les", "nos", "lo", "la", "le", "me", "te", "se", "os"};
    for (const char* p : kPronouns) {
        const std::string pronoun = p;
        // The stem must keep at least two bytes: "dilo" is tried as "di". A failed ending does not
        // end the loop, so "los" and "os" both get their turn.
        if (word.size() <= pronoun.size() + 1 || !word.ends_with(pronoun)) continue;
        const std::string stem = word.substr(0, word.size() - pronoun.size());
        if (dictionary_->spell(stem) || dictionary_->spell(withoutStressMarks(stem)) ||
            dictionary_->spell(withLastVowelStressed(stem))) {
            return true;
        }
        if (depth < 1 && knowsWithPronouns(stem, depth + 1)) return true;
    }
    return false;
}

bool Speller::knows(const std::string& word) {
    return dictionary_->spell(word) || knowsWithPronouns(word, 0);
}

std::string mendBareAccents(std::string_view text) {
    std::string out;
    size_t copied = 0;
    const auto spans = wordSpans(text);
    for (size_t k = 0; k < spans.size(); ++k) {
        const auto& span = spans[k];
        const std::string_view word = text.substr(span.offset, span.length);
        if (word != "mas" && word != "Mas") continue;
        const auto before = text.substr(0, span.offset).find_last_not_of(' ');
        // A word with only spaces before it counts as following a stop. The "/" below is there
        // because "//" separates the pieces of a phrase.
        const char previous = before == std::string_view::npos ? '.' : text[before];
        const bool opensClause = previous == ',' || previous == ';' || previous == ':' || previous == '.' ||
                                 previous == '/' || previous == '?' || previous == '!';
        const bool vale =
            k + 1 < spans.size() && text.substr(spans[k + 1].offset, spans[k + 1].length) == "vale";
        if (opensClause && !vale) continue;
        // In "Nada mas, mas vale" the first follows a letter and the second stands before "vale",
        // so both are mended.
        out += text.substr(copied, span.offset - copied);
        out += word == "mas" ? "más" : "Más";
        copied = span.offset + span.length;
    }
    out += text.substr(copied);
    return out;
}

SpellingResult Speller::check(std::string_view text, bool mendAccents) {
    SpellingResult result;
    size_t copied = 0;
    for (const auto& span : wordSpans(text)) {
        std::string word(text.substr(span.offset, span.length));
        ++result.checkedWords;
        if (knows(word)) continue;
        const bool capital = startsWithCapital(word);
        std::string mended;
        if (mendAccents) {
            // Suggestions are tried in the dictionary's order, and one counts only if folding
            // makes it equal to the word. The separate capital test keeps a lower-case word from
            // turning into a proper name.
            for (const auto& s : dictionary_->suggest(word)) {
                if (s != word && fold(s) == fold(word) && startsWithCapital(s) == capital) {
                    mended = s;
                    break;
                }
            }
        }
        if (!mended.empty()) {
            result.text += text.substr(copied, span.offset - copied);
            result.text += mended;
            copied = span.offset + span.length;
        } else if (!capital) {
            result.unknown.push_back(word);
        }
    }
    result.text += text.substr(copied);
    return result;
}

namespace {

// A whole word and what current spelling writes for it.
constexpr std::pair<std::string_view, std::string_view> kUnaccentedWords[] = {
    {"sólo", "solo"},         {"Sólo", "Solo"},         {"éste", "este"},         {"Éste", "Este"},
    {"ésta", "esta"},         {"Ésta", "Esta"},         {"éstos", "estos"},       {"Éstos", "Estos"},
    {"éstas", "estas"},       {"Éstas", "Estas"},       {"ése", "ese"},           {"Ése", "Ese"},
    {"ésa", "esa"},           {"Ésa", "Esa"},           {"ésos", "esos"},         {"Ésos", "Esos"},
    {"ésas", "esas"},         {"Ésas", "Esas"},         {"aquél", "aquel"},       {"Aquél", "Aquel"},
    {"aquélla", "aquella"},   {"Aquélla", "Aquella"},   {"aquéllos", "aquellos"}, {"Aquéllos", "Aquellos"},
    {"aquéllas", "aquellas"}, {"Aquéllas", "Aquellas"}, {"fué", "fue"},           {"Fué", "Fue"},
    {"dió", "dio"},           {"vió", "vio"},           {"fuí", "fui"},           {"guión", "guion"}};

// "aún" meaning "even", before the words that show it.
constexpr std::pair<std::string_view, std::string_view> kEvenPhrases[] = {
    {"aún cuando", "aun cuando"}, {"Aún cuando", "Aun cuando"}, {"aún así", "aun así"},
    {"Aún así", "Aun así"},       {"ni aún", "ni aun"},         {"Ni aún", "Ni aun"}};

// Takes an unsigned char because std::isalpha is undefined for negative values. Every byte of an
// accented letter is 0x80 or above, so such letters count as part of a word.
bool isWordByte(unsigned char c) {
    return std::isalpha(c) || c >= 0x80;
}

void replaceWholeWords(std::string& text, std::string_view from, std::string_view to) {
    size_t at = text.find(from);
    while (at != std::string::npos) {
        const size_t end = at + from.size();
        const bool startsWord = at == 0 || !isWordByte(static_cast<unsigned char>(text[at - 1]));
        const bool endsWord = end == text.size() || !isWordByte(static_cast<unsigned char>(text[end]));
        if (startsWord && endsWord) {
            text.replace(at, from.size(), to);
            // The search goes on behind the new text. "dió" within "estudió" has a "u" before it
            // and stays.
            at = text.find(from, at + to.size());
        } else {
            at = text.find(from, at + 1);
        }
    }
}

}  // namespace

std::string currentSpelling(std::string_view text) {
    std::string out(text);
    for (const auto& [from, to] : kUnaccentedWords)
        replaceWholeWords(out, from, to);
    for (const auto& [from, to] : kEvenPhrases)
        replaceWholeWords(out, from, to);
    for (const std::string_view mark : {"?.", "!."}) {
        for (auto at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1))
            out.erase(at + 1, 1);
    }
    return out;
}

std::string withFinalStop(std::string_view text) {
    std::string out(collapseSpaces(text));
    if (out.empty()) return out;
    const unsigned char last = static_cast<unsigned char>(out.back());
    // A two-byte sequence C3 xx is a Latin letter with an accent ("á", "ñ"); C2 BB is "»".
    const bool accented = out.size() >= 2 && static_cast<unsigned char>(out[out.size() - 2]) == 0xC3;
    // A text ending in ".", "?", ")" or "…" gets nothing added.
    if (std::isalnum(last) || accented || out.ends_with("»")) out += '.';
    return out;
}

}  // namespace quotes

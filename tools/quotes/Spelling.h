#pragma once
// Spelling with Debian's Spanish hunspell dictionary: the fortunes often lose their accents ("despues"),
// which the dictionary's own suggestions put back; words still unknown are reported. A capitalised word
// the dictionary does not know is taken for a proper name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace quotes {

struct SpellingResult {
    std::string text;                  // with the accents put back
    std::vector<std::string> unknown;  // words still not in the dictionary
    int checkedWords = 0;
};

// Accents the dictionary cannot miss, because the bare word is Spanish too: the old files write "mas" for
// "más" (kept where it means "but", after a comma or semicolon or opening a sentence, unless "Mas vale").
std::string mendBareAccents(std::string_view text);

// The spelling the Real Academia writes now, where older texts still mark a stress it no longer marks:
// "sólo" and the demonstrative pronouns ("éste", "aquéllos") without accent, one-syllable past forms
// ("fué", "dió") without accent, and "aun" without accent where it means "even" ("aun cuando", "aun
// así", "ni aun"). A "¿...?" or "¡...!" closing a sentence takes no stop after it.
std::string currentSpelling(std::string_view text);

// The text with a full stop after its last word when it ends on a letter, digit or closing quote mark.
std::string withFinalStop(std::string_view text);

class Speller {
  public:
    // Opens /usr/share/hunspell/<dictionary>.aff and .dic; nothing when they are missing.
    static std::unique_ptr<Speller> open(const std::string& dictionary = "es_ES");
    ~Speller();

    // Known to the dictionary, or a known verb form with pronouns joined on ("dímelo").
    bool knows(const std::string& word);
    // Checks every word; with `mendAccents`, a word that differs from a suggestion only in its accents is
    // replaced by that suggestion.
    SpellingResult check(std::string_view text, bool mendAccents);

  private:
    explicit Speller(std::unique_ptr<Hunspell> dictionary);
    std::unique_ptr<Hunspell> dictionary_;
    bool knowsWithPronouns(const std::string& word, int depth);
};

}  // namespace quotes

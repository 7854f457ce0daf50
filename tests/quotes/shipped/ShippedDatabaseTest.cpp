// Checks on the shipped quote database as the app will read it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "CategoryAssignment.h"
#include "FamousQuotes.h"
#include "FamousReview.h"
#include "OwnQuotes.h"
#include "PhraseText.h"
#include "ReleasedIds.h"
#include "SimilarPairs.h"
#include "Spelling.h"
#include "TextFile.h"
#include "content/Catalogue.h"

using namespace quotes;

namespace {

// One record of the table, copied out so that the tests need no open database. The beginning of
// the source tells the app's own lines ("brioluz/") from the famous ones ("fortunes-es/").
struct Row {
    int id = 0;
    std::string source, phrase, author;
    int favourites = 0;
    std::map<std::string, int> flags;  // column key → value
};

// The text of a phrase without its author piece, and that piece's name (empty when none).
std::pair<std::string, std::string> splitAuthorPiece(const std::string& phrase) {
    // Line breaks inside a phrase use the same mark, so only the last piece can be the author.
    // "Tres.//(Ana Pérez)" gives "Tres." and "Ana Pérez", while a verse whose last piece has no
    // brackets comes back whole.
    const auto at = phrase.rfind("//");
    if (at == std::string::npos) return {phrase, ""};
    const std::string last = phrase.substr(at + 2);
    // The size test comes first because front and back need a character to read, and a lone
    // bracket must not serve as both ends.
    if (last.size() < 2 || last.front() != '(' || last.back() != ')') return {phrase, ""};
    return {phrase.substr(0, at), last.substr(1, last.size() - 2)};
}

// Reads the whole table once, before the first test, and keeps it in static members that all the
// tests read. No test changes the rows, so the tests can run in any order.
class ShippedDatabase : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        sqlite3* db = nullptr;
        // Opened for reading only, so a run can neither create nor alter the database.
        ASSERT_EQ(sqlite3_open_v2(QUOTES_DB, &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << QUOTES_DB;
        sqlite3_stmt* s = nullptr;
        // The query names no order, so the rows arrive as SQLite walks the table, and the test on
        // stored order checks just that.
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM tabla", -1, &s, nullptr), SQLITE_OK);
        // The names are read before the first row because they become the keys of the flags.
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            columns_.push_back(sqlite3_column_name(s, c));
        while (sqlite3_step(s) == SQLITE_ROW) {
            Row r;
            r.id = sqlite3_column_int(s, 0);
            // SQLite owns this text only until the next step, so it is copied into the row at
            // once.
            r.source = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
            r.phrase = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            r.author = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
            r.favourites = sqlite3_column_int(s, 4);
            // The first five columns are fixed; every column after them is a category flag.
            for (int c = 5; c < sqlite3_column_count(s); ++c)
                r.flags[columns_[c]] = sqlite3_column_int(s, c);
            rows_.push_back(std::move(r));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
    }
    // Each test runs on its own fixture object, so the loaded data has to be static to last from
    // one test to the next.
    static inline std::vector<std::string> columns_;
    static inline std::vector<Row> rows_;
};

TEST_F(ShippedDatabase, HasTheSchemaTheViewerReadsByPosition) {
    // Five fixed columns and 36 flags. The check is fatal because the lines below index into the
    // list.
    ASSERT_EQ(columns_.size(), 41u);
    EXPECT_EQ(columns_[0], "id");
    EXPECT_EQ(columns_[2], "phrase");
    EXPECT_EQ(columns_[3], "author");
    EXPECT_EQ(columns_[4], "favourites");
    // The flags must stand in the insertion order of the catalogue, because a reader that goes by
    // position would otherwise show one category's quotes under another.
    for (int k = 0; k < catalogue::categoryCount; ++k)
        EXPECT_EQ(columns_[5 + k], catalogue::ordenInsercionDB[k]);
}

TEST_F(ShippedDatabase, HoldsEveryIdOnceInStoredOrder) {
    ASSERT_EQ(static_cast<int>(rows_.size()), catalogue::cantQuotes);
    for (int k = 0; k < catalogue::cantQuotes; ++k) {
        // Position k holds id k + 1, with no gap. Stopping at the first mismatch avoids a failure
        // for every row after it, and the test on released ids relies on this rule to find a row
        // by its id.
        ASSERT_EQ(rows_[k].id, k + 1);
        EXPECT_EQ(rows_[k].favourites, 1) << rows_[k].id;
    }
}

TEST_F(ShippedDatabase, FillsEveryCategoryToItsShownCount) {
    std::map<std::string, int> members;
    int tags = 0;
    for (const auto& r : rows_) {
        int own = 0;
        for (const auto& [key, value] : r.flags) {
            // A flag is 1 for outside the category and 2 for inside it, so the comparisons below
            // add 0 or 1.
            ASSERT_TRUE(value == 1 || value == 2) << r.id << " " << key;
            own += value == 2;
            members[key] += value == 2;
        }
        EXPECT_GE(own, 1) << "quote " << r.id << " has no category";
        tags += own;
    }
    for (int c = 0; c < catalogue::categoryCount; ++c) {
        const std::string key(catalogue::categoriesDB[c]);
        // The counts are shifted by one: entry c + 1 belongs to category c. A category without a
        // column of that name gets 0 members here and shows up as a wrong count.
        EXPECT_EQ(members[key], catalogue::countQuoteTable[c + 1]) << key;
    }
    // This counts placements, not quotes: a quote in three categories adds three. It has to be
    // updated whenever the number of placements changes.
    EXPECT_EQ(tags, 8310);
}

TEST_F(ShippedDatabase, TextsAreCleanUniqueAndEncoded) {
    std::set<std::string> seen;
    int lineBreaks = 0, authorPieces = 0;
    for (const auto& r : rows_) {
        const auto [text, pieceAuthor] = splitAuthorPiece(r.phrase);
        EXPECT_TRUE(isValidUtf8(r.phrase)) << r.id;
        EXPECT_EQ(r.phrase.find('`'), std::string::npos) << r.id;
        // Collapsing the spaces must change nothing, which shows that the stored phrase has none
        // to spare.
        EXPECT_EQ(collapseSpaces(r.phrase), r.phrase) << r.id;
        const int length = utf8Length(r.phrase);
        // The limits are in characters, not bytes, and include the author piece. The limit of 90
        // below is for the text alone.
        EXPECT_TRUE(length >= 20 && length <= 280) << r.id << ": " << length;
        if (r.flags.at("estados") == 2) {
            EXPECT_LE(utf8Length(text), 90) << r.id;
        }
        // The key is made without the author piece, so one saying under two names is still a
        // duplicate, as is one that differs only in case or punctuation. Insertion reports false
        // when the key was already there.
        EXPECT_TRUE(seen.insert(duplicateKey(text)).second) << "duplicate " << r.id << ": " << text;
        // Searched after the author piece is cut off, since its own mark would otherwise count as
        // a line break.
        lineBreaks += text.find("//") != std::string::npos;
        if (!pieceAuthor.empty()) {
            ++authorPieces;
            EXPECT_EQ(pieceAuthor, r.author) << r.id;
        }
    }
    // Without at least one phrase of each kind, the checks that depend on them would pass without
    // having tested anything.
    EXPECT_GT(lineBreaks, 0);
    EXPECT_GT(authorPieces, 0);
}

TEST_F(ShippedDatabase, AuthorsAreBareNames) {
    for (const auto& r : rows_) {
        const auto& a = r.author;
        // A dash stands for a quote without an author.
        if (a == "-") continue;
        EXPECT_FALSE(a.empty()) << r.id;
        EXPECT_EQ(a.find_first_of("0123456789()[],;:"), std::string::npos) << r.id << ": " << a;
        EXPECT_NE(a.back(), '.') << r.id << ": " << a;
        EXPECT_LE(utf8Length(a), 40) << r.id << ": " << a;
        // These are descriptions and not names. "Anónim" is cut short to catch both "Anónimo" and
        // "Anónima".
        for (const char* word :
             {"Anónim", "Proverbio", "Refrán", "Escritor", "Filósofo", "Poeta", "Internauta"}) {
            EXPECT_EQ(a.find(word), std::string::npos) << r.id << ": " << a;
        }
    }
}

// One person, one name: a surname alone beside the full name, or a name cut by a letter or two beside its
// whole spelling, is damage the author table has to mend.
TEST_F(ShippedDatabase, GivesEachAuthorOneForm) {
    std::set<std::string> authors;
    for (const auto& r : rows_) {
        if (r.author != "-") authors.insert(r.author);
    }
    for (const auto& a : authors) {
        // In a sorted set the names that begin with this one follow it directly, so the walk can
        // end at the first that does not.
        for (auto b = authors.upper_bound(a); b != authors.end() && b->starts_with(a); ++b) {
            const int extra = utf8Length(*b) - utf8Length(a);
            // One or two extra characters point to a cut name, as "Hobbe" beside "Hobbes" would. A
            // longer addition, such as a second surname, is allowed.
            EXPECT_GT(extra, 2) << a << " / " << *b;
        }
        for (const auto& b : authors) {
            // The space in front makes the match a whole last word: "Hobbes" beside "Thomas
            // Hobbes" fails, but a name that merely ends in the same letters does not.
            EXPECT_FALSE(b.size() > a.size() && b.ends_with(" " + a)) << a << " / " << b;
        }
    }
}

TEST_F(ShippedDatabase, ShipsNothingExcludedOrOffensive) {
    std::string error;
    const auto curation = loadCuration(std::filesystem::path(CURATION_DIR), error);
    ASSERT_TRUE(curation) << error;
    // An empty list would match no line, and the test would pass without checking anything.
    ASSERT_FALSE(curation->list("offensive").empty());
    for (const auto& r : rows_) {
        const auto text = splitAuthorPiece(r.phrase).first;
        const auto word = curation->list("offensive").firstMatch(foldedWords(text));
        EXPECT_FALSE(word) << r.id << ": " << text << " (" << word.value_or("") << ")";
        // The excluded texts are stored as keys, so a line cannot slip through with other case or
        // punctuation.
        EXPECT_EQ(curation->excluded.count(duplicateKey(text)), 0u) << r.id << ": " << text;
    }
}

TEST_F(ShippedDatabase, KeepsSorrowOutOfTheCheerfulCategories) {
    std::string error;
    const auto curation = loadCuration(std::filesystem::path(CURATION_DIR), error);
    ASSERT_TRUE(curation) << error;
    // A line with words of sorrow stands in a cheerful category only where its writer put it.
    for (const auto& r : rows_) {
        if (curation->list("sad").countMatches(foldedWords(r.phrase)) == 0) continue;
        for (const char* key : {"positivo", "felicidad", "estados", "exito", "belleza", "ser"}) {
            if (r.flags.at(key) != 2) continue;
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the source begins with the category's name. A suffix after it, as in
            // "brioluz/positivo-2", is accepted.
            EXPECT_EQ(r.source.rfind("brioluz/" + std::string(key), 0), 0u)
                << r.id << " in " << key << ": " << r.phrase;
        }
    }
}

// Lines written for one plight (a breakup, low mood) stay among the categories that speak to it: a surplus
// line placed in "Amistad", "Verdad" or "Experiencia" reads as a mistake. Every other writer's file keeps to
// the categories its related list allows.
TEST_F(ShippedDatabase, KeepsWritersLinesInCategoriesTheyFit) {
    const std::set<std::string> consoling = {"ruptura",   "depresión",  "tiempos",    "esperanza",
                                             "fortaleza", "autoestima", "superación", "autoayuda"};
    // The keys are whole source names and carry no accents, while the category names do.
    const std::map<std::string, std::string> plights = {{"brioluz/ruptura", "ruptura"},
                                                        {"brioluz/depresion", "depresión"}};
    std::ifstream in(std::filesystem::path(CURATION_DIR) / "related.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto related = parseRelated(text.str(), error);
    ASSERT_TRUE(related) << error;
    int plightLines = 0;
    for (const auto& r : rows_) {
        if (r.source.rfind("brioluz/", 0) != 0) continue;
        // The prefix is 8 bytes long. In "brioluz/ruptura-2" the dash is at 15, so 7 bytes are
        // taken and give "ruptura". Without a dash the length becomes huge and substr stops at the
        // end of the string.
        const std::string stem = r.source.substr(8, r.source.find('-', 8) - 8);
        const int own = categoryOfFileKey(stem);
        // The result is used as an index below, so a name that fits no category must end the test
        // here.
        ASSERT_GE(own, 0) << r.source;
        const bool plight = plights.count(r.source) > 0;
        plightLines += plight;
        for (int c = 0; c < catalogue::categoryCount; ++c) {
            const std::string key(catalogue::categoriesDB[c]);
            // The writer's own category is always allowed and needs no entry in the related list.
            if (r.flags.at(key) != 2 || c == own) continue;
            if (plight) {
                EXPECT_TRUE(consoling.count(key)) << r.id << " in " << key << ": " << r.phrase;
            }
            // A category with no related entries sets no limit. A line written for a plight has to
            // pass both this check and the one above.
            if ((*related)[own].any()) {
                EXPECT_TRUE((*related)[own][c]) << r.id << " in " << key << ": " << r.phrase;
            }
        }
    }
    // Makes sure the stricter rule met a good number of lines; if the plight sources were renamed,
    // it would otherwise apply to none.
    EXPECT_GT(plightLines, 200);
}

// Returns the whole file as one string. A file that cannot be opened gives an empty string and no
// error.
std::string readCuration(const char* name) {
    std::ifstream in(std::filesystem::path(CURATION_DIR) / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every famous line shipped was read: the reviewed table holds it, with the author shown and every category
// it stands in.
TEST_F(ShippedDatabase, ShipsOnlyReviewedFamousLinesAsTheTableSays) {
    std::string error;
    const auto review = FamousReview::parse(readCuration("review.txt"), error);
    ASSERT_TRUE(review) << error;
    int famous = 0;
    for (const auto& r : rows_) {
        if (!r.source.starts_with("fortunes-es/")) continue;
        ++famous;
        const auto text = splitAuthorPiece(r.phrase).first;
        const ReviewedLine* line = review->find(text);
        // Fatal because the row found is read straight after this.
        ASSERT_NE(line, nullptr) << r.id << " is not in the table: " << text;
        EXPECT_NE(line->verdict, Verdict::dropped) << r.id << ": " << text;
        EXPECT_EQ(line->author, r.author) << r.id << ": " << text;
        for (int c = 0; c < catalogue::categoryCount; ++c) {
            const std::string key(catalogue::categoriesDB[c]);
            if (r.flags.at(key) != 2) continue;
            // The check runs one way: every category the line stands in must be in the table, but
            // a reviewed category may be left unused.
            EXPECT_NE(std::find(line->categories.begin(), line->categories.end(), c), line->categories.end())
                << r.id << " in " << key << ": " << text;
        }
    }
    EXPECT_GT(famous, 500);
}

// Two of the app's own lines in one category that say much the same thing read as a mistake: every pair
// above the similarity threshold has been read and found to say different things.
TEST_F(ShippedDatabase, HoldsNoSameIdeaTwiceInACategory) {
    std::string error;
    const auto distinct = DistinctPairs::parse(readCuration("distinct-pairs.txt"), error);
    ASSERT_TRUE(distinct) << error;
    // Filled in step with the texts, so a position in one is valid in the other. The pointers stay
    // good because the rows are not changed once loaded.
    std::vector<const Row*> own;
    std::vector<std::string> texts;
    for (const auto& r : rows_) {
        if (!r.source.starts_with("brioluz/")) continue;
        own.push_back(&r);
        texts.push_back(r.phrase);
    }
    for (const auto& pair : similarPairs(texts, kSameIdeaCosine)) {
        const Row& a = *own[pair.first];
        const Row& b = *own[pair.second];
        // Two similar lines matter only when some category shows both, so a pair without a common
        // flag of 2 is passed over.
        bool shared = false;
        for (const auto& [key, value] : a.flags)
            shared |= value == 2 && b.flags.at(key) == 2;
        if (!shared) continue;
        EXPECT_TRUE(distinct->contains(a.phrase, b.phrase))
            << a.id << " / " << b.id << " (" << pair.cosine << "): " << a.phrase << " || " << b.phrase;
    }
}

// Accents lost where the bare form is also a word get past the speller; the reviewed corrections mend them,
// and straight single quotes stand only inside a name such as "L'Amour".
TEST_F(ShippedDatabase, ShipsTheReviewedCorrectionsAndGuillemets) {
    std::string error;
    const auto curation = loadCuration(std::filesystem::path(CURATION_DIR), error);
    ASSERT_TRUE(curation) << error;
    ASSERT_FALSE(curation->corrections.empty());
    for (const auto& r : rows_) {
        // A plain search by bytes: the wrong form may not occur anywhere in the phrase, not even
        // as part of a longer word, so each correction needs enough words around it to be
        // unmistakable.
        for (const auto& [wrong, right] : curation->corrections) {
            EXPECT_EQ(r.phrase.find(wrong), std::string::npos) << r.id << ": " << r.phrase;
        }
        for (auto at = r.phrase.find('\''); at != std::string::npos; at = r.phrase.find('\'', at + 1)) {
            // The position tests come first and keep the neighbours inside the string. The cast is
            // needed because a byte of an accented letter can be negative as a char, which isalpha
            // does not accept. "L'Amour" passes, while the quotes around "'Uno'" fail.
            const bool inWord = at > 0 && at + 1 < r.phrase.size() &&
                                std::isalpha(static_cast<unsigned char>(r.phrase[at - 1])) &&
                                std::isalpha(static_cast<unsigned char>(r.phrase[at + 1]));
            EXPECT_TRUE(inWord) << r.id << ": " << r.phrase;
        }
    }
}

TEST_F(ShippedDatabase, IsSpeltCorrectly) {
    auto speller = Speller::open();
    ASSERT_TRUE(speller) << "hunspell-es is not installed";
    int checked = 0, unknown = 0;
    for (const auto& r : rows_) {
        // The speller only reports here and mends nothing, so the result describes the text as
        // shipped. The author piece is left out to keep names from counting as words.
        const auto result = speller->check(splitAuthorPiece(r.phrase).first, false);
        checked += result.checkedWords;
        unknown += static_cast<int>(result.unknown.size());
    }
    // The 100.0 makes the division a floating-point one. With 10 unknown words in 4000 the rate is
    // 0.25, within the limit of 0.5 per cent.
    const double rate = 100.0 * unknown / checked;
    std::printf("misspelled words: %d of %d (%.3f %%)\n", unknown, checked, rate);
    EXPECT_LT(rate, 0.5);
}

TEST_F(ShippedDatabase, MixesSourcesFromTheStart) {
    std::set<std::string> sources;
    int famous = 0;
    // Looks at the first 30 rows in stored order, which must come from at least 15 sources and
    // hold both famous lines and others.
    for (int k = 0; k < 30; ++k) {
        sources.insert(rows_[k].source);
        famous += rows_[k].source.starts_with("fortunes-es/");
    }
    EXPECT_GE(sources.size(), 15u);
    EXPECT_GT(famous, 0);
    EXPECT_LT(famous, 30);
}

// A favourite is carried into the new database by id: every released quote still shipped must keep its id,
// and every id that now names another quote is listed for the update to leave unstarred.
TEST_F(ShippedDatabase, KeepsTheReleasedIdOfEveryQuoteStillShipped) {
    std::string error;
    const auto curation = loadCuration(std::filesystem::path(CURATION_DIR), error);
    ASSERT_TRUE(curation) << error;
    const auto releasedText = readWhole(RELEASED_IDS);
    ASSERT_TRUE(releasedText) << RELEASED_IDS;
    const auto released = parseReleasedIds(*releasedText, error);
    ASSERT_TRUE(released) << error;
    const auto reassignedText = readWhole(REASSIGNED_IDS);
    ASSERT_TRUE(reassignedText) << REASSIGNED_IDS;
    std::set<int> reassigned;
    // Each row of this table is a single id. It is copied into a string because stoi does not take
    // a view.
    for (const auto& [number, row] : tableRows(*reassignedText))
        reassigned.insert(std::stoi(std::string(row)));

    std::map<std::string, int> shippedByText, shippedByKey;
    for (const auto& r : rows_) {
        const std::string text = splitAuthorPiece(r.phrase).first;
        // Should two lines share a text or a key, emplace keeps the id of the first and ignores
        // the later one.
        shippedByText.emplace(text, r.id);
        shippedByKey.emplace(duplicateKey(text), r.id);
    }
    int exact = 0, sameWords = 0;
    for (const auto& line : *released) {
        const auto byText = shippedByText.find(line.text);
        const auto byKey = shippedByKey.find(duplicateKey(line.text));
        // The exact text is tried first because an exact match also has the same key; the second
        // branch is left with lines that differ only in case, accents or punctuation.
        if (byText != shippedByText.end()) {
            ++exact;
            EXPECT_EQ(byText->second, line.id) << line.text;
        } else if (byKey != shippedByKey.end()) {
            ++sameWords;
            EXPECT_EQ(byKey->second, line.id) << line.text;
        }
        // Both limits must hold before the id is used as a position below.
        ASSERT_GE(line.id, 1);
        ASSERT_LE(line.id, static_cast<int>(rows_.size()));
        // Finds the quote that has this id today, relying on id k + 1 being stored at position k.
        const std::string now = splitAuthorPiece(rows_[line.id - 1].phrase).first;
        if (reassigned.contains(line.id)) {
            // Its quote is gone: no shipped line says it, even with other punctuation.
            EXPECT_EQ(byKey, shippedByKey.end()) << line.id << " " << line.text;
        } else {
            // The same quote, at most with its spelling or wording mended, or retranslated by a reviewed
            // correction.
            const bool corrected = duplicateKey(applyCorrections(currentSpelling(line.text),
                                                                 curation->corrections)) == duplicateKey(now);
            // The overlap allows for a reworded line: with four of six different words in common
            // it is about 0.67 and passes.
            EXPECT_TRUE(corrected || wordOverlap(now, line.text) >= 0.6)
                << line.id << " " << line.text << " -> " << now;
        }
    }
    EXPECT_GT(exact, 0);
    // No released line may count both as kept and as reassigned, so the three numbers together
    // cannot exceed the total. The subtraction in the printout is unsigned and depends on this.
    EXPECT_LE(reassigned.size() + exact + sameWords, released->size());
    std::printf(
        "released ids: %d kept with the same text, %d with other punctuation, case or accents, %zu "
        "through a mended text, %zu reassigned\n",
        exact, sameWords, released->size() - reassigned.size() - exact - sameWords, reassigned.size());
}

}  // namespace

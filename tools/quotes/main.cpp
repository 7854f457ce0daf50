// brioluz-quotes: builds the shipped quote database from the curated fortunes-es quotations and the
// quotes written for the app.
//   brioluz-quotes --fortunes DIR --own DIR --curation DIR --released FILE --out FILE
//                  [--reassigned FILE] [--report FILE]
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "CategoryAssignment.h"
#include "CategoryWords.h"
#include "DatabaseWriter.h"
#include "FamousQuotes.h"
#include "FamousReview.h"
#include "NearDuplicates.h"
#include "OwnQuotes.h"
#include "PhraseText.h"
#include "ReleasedIds.h"
#include "SimilarPairs.h"
#include "Spelling.h"
#include "StoredOrder.h"
#include "TextFile.h"

using namespace quotes;

namespace {

// Fixed seeds keep the draws the same from run to run. This one sets the order in which unmatched
// quotes take ids, so changing it moves quotes to other ids; kAuthorPieceSeed decides which rows
// end in their author.
constexpr std::uint32_t kOrderSeed = 20241224;
constexpr std::uint32_t kAuthorPieceSeed = 6524;
constexpr std::uint32_t kSampleSeed = 40;
constexpr int kSampleSize = 40;
// About one attributed quotation in four carries its author as a last "(Name)" piece of the phrase.
constexpr unsigned kAuthorPieceOneIn = 4;
// Counted over the whole phrase, author piece included; a row that would exceed it goes without
// the piece.
constexpr int kMaxLength = 280;
// A mended line whose words are this close to a released line's is taken for the same quote; the pairs
// it finds are listed in the report for a reader to check.
constexpr double kSameQuoteOverlap = 0.75;

struct Options {
    std::filesystem::path fortunes, own, curation, released, out, reassigned, report;
};

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    // Arguments are read in pairs. A required flag standing last without its value is not read,
    // leaves its path empty and fails the check below; a repeated flag takes the last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::filesystem::path value = argv[i + 1];
        if (flag == "--fortunes")
            o.fortunes = value;
        else if (flag == "--own")
            o.own = value;
        else if (flag == "--curation")
            o.curation = value;
        else if (flag == "--released")
            o.released = value;
        else if (flag == "--reassigned")
            o.reassigned = value;
        else if (flag == "--out")
            o.out = value;
        else if (flag == "--report")
            o.report = value;
        else
            return std::nullopt;
    }
    if (o.fortunes.empty() || o.own.empty() || o.curation.empty() || o.released.empty() || o.out.empty())
        return std::nullopt;
    return o;
}

const char* originName(Origin o) {
    return o == Origin::own ? "own" : o == Origin::saying ? "saying" : "famous";
}

}  // namespace

// Runs the build as one sequence: load the reviewed tables, gather and mend quotes, remove
// duplicates, assign categories, fix order and ids, write the database, then finish the report.
// Quotes change index on the way: unique and scored share one, assignment->chosen leads into them,
// order leads into chosen, and rows ends up sorted by id. The report is collected in memory and
// saved at the end, or when assigning categories fails. Returns 2 for wrong arguments and 1 when a
// step up to the database fails.
int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::fprintf(
            stderr,
            "usage: brioluz-quotes --fortunes DIR --own DIR --curation DIR --released FILE --out FILE\n"
            "                      [--reassigned FILE] [--report FILE]\n");
        return 2;
    }
    std::string error;
    auto curation = loadCuration(options->curation, error);
    const auto wordsText = readWhole(options->curation / "categories.txt");
    auto categoryWords = wordsText ? CategoryWords::parse(*wordsText, error) : std::nullopt;
    if (!curation || !categoryWords) {
        std::fprintf(stderr, "brioluz-quotes: %s\n",
                     wordsText ? error.c_str() : "cannot read categories.txt");
        return 1;
    }
    const auto review = readTable(options->curation, "review.txt", FamousReview::parse, error);
    // Read only after review has succeeded, so that error still holds the message of the table
    // that failed first.
    const auto distinctPairs =
        review ? readTable(options->curation, "distinct-pairs.txt", DistinctPairs::parse, error)
               : std::nullopt;
    if (!review || !distinctPairs) {
        std::fprintf(stderr, "brioluz-quotes: %s\n", error.c_str());
        return 1;
    }
    const auto releasedText = readWhole(options->released);
    const auto released = releasedText ? parseReleasedIds(*releasedText, error) : std::nullopt;
    if (!released) {
        std::fprintf(stderr, "brioluz-quotes: %s: %s\n", options->released.c_str(),
                     releasedText ? error.c_str() : "cannot be read");
        return 1;
    }
    auto speller = Speller::open();
    if (!speller) {
        std::fprintf(stderr, "brioluz-quotes: the es_ES hunspell dictionary is missing (hunspell-es)\n");
        return 1;
    }
    std::ostringstream report;

    auto relevance = [&](const std::vector<std::string>& folded) {
        int total = 0;
        for (int s : categoryWords->score(folded))
            total += s;
        return total;
    };
    auto famous = readFamousQuotes(options->fortunes, *curation, relevance);
    report << "fortunes read: " << famous.read << "\n";
    for (const auto& [reason, count] : famous.dropped)
        report << "  dropped, " << reason << ": " << count << "\n";
    for (const auto& line : famous.droppedLines)
        report << "dropped " << line << "\n";

    // Quotations before sayings, so where a saying repeats a quotation in other words the quotation stays.
    std::stable_partition(famous.quotes.begin(), famous.quotes.end(),
                          [](const Quote& q) { return q.origin == Origin::famous; });

    // Accents the files lost are put back; a quotation with words still unknown is left out.
    std::vector<Quote> candidates;
    int unspelt = 0;
    for (auto& q : famous.quotes) {
        // mendBareAccents has to act first on its own because check passes over a word the
        // dictionary knows. Capitalised words are not put in unknown, so an unlisted proper name
        // does not cost a quotation its place.
        auto spelt = speller->check(mendBareAccents(q.text), true);
        if (!spelt.unknown.empty()) {
            ++unspelt;
            continue;
        }
        // The reviewed mends again, for fragments the speller's accents have only now made whole.
        q.text = withFinalStop(applyCorrections(currentSpelling(spelt.text), curation->corrections));
        candidates.push_back(std::move(q));
    }
    report << "  dropped, spelling: " << unspelt << "\n";

    // Every famous line shipped has been read: its author and its categories come from the reviewed table.
    std::map<Verdict, int> verdicts;
    std::vector<Quote> reviewed;
    int unreviewed = 0, noCategory = 0;
    for (auto& q : candidates) {
        // The lookup uses the text as mended above, so a change to a mending step can leave a line
        // without its reviewed row, and it would then be dropped as unreviewed.
        const ReviewedLine* row = review->find(q.text);
        if (!row) {
            ++unreviewed;
            report << "unreviewed [" << q.sourceFile << " " << q.sourceLine << "] " << q.text << " -- "
                   << q.author << "\n";
            continue;
        }
        // Counted before the two tests below, so these figures include lines that are dropped or
        // fit no category.
        ++verdicts[row->verdict];
        if (row->verdict == Verdict::dropped) continue;
        if (row->categories.empty()) {
            ++noCategory;
            continue;
        }
        q.author = row->author;
        q.reviewed = row->categories;
        // The first reviewed category is the primary one; the test above guarantees there is one.
        q.primary = row->categories.front();
        reviewed.push_back(std::move(q));
    }
    candidates = std::move(reviewed);
    report << "  dropped, unreviewed: " << unreviewed << "\n";
    report << "  left out, no category fits: " << noCategory << "\n";
    for (const auto& [verdict, count] : verdicts)
        report << "  reviewed " << verdictName(verdict) << ": " << count << "\n";
    report << "  kept: " << candidates.size() << "\n";

    auto own = readOwnQuotes(options->own);
    for (const auto& p : own.problems)
        report << "own: " << p << "\n";
    for (auto& q : own.quotes) {
        const auto folded = foldedWords(q.text);
        if (const auto word = curation->list("offensive").firstMatch(folded)) {
            report << "own: " << q.sourceFile << ":" << q.sourceLine << ": offensive word \"" << *word
                   << "\"\n";
            continue;
        }
        // An unknown word in an own quote is only reported and the quote stays, unlike a fortune.
        // Accents are not mended here, and the check sees the text before currentSpelling changes
        // it.
        for (const auto& w : speller->check(q.text, false).unknown) {
            report << "own: " << q.sourceFile << ":" << q.sourceLine << ": unknown word \"" << w << "\"\n";
        }
        q.text = currentSpelling(q.text);
        // Appending after the famous quotes is what lets those win in the duplicate pass.
        candidates.push_back(std::move(q));
    }

    // Exact and near duplicates: the first one read stays (famous before own).
    std::set<std::string> seen;
    NearDuplicates variants;
    std::vector<Quote> unique;
    for (auto& q : candidates) {
        if (!seen.insert(duplicateKey(q.text)).second) {
            report << "duplicate: " << q.sourceFile << ":" << q.sourceLine << ": " << q.text << "\n";
            continue;
        }
        // keep answers with the index of the earlier text this one varies, or a negative number
        // when there is none. That index is used on unique, so a text that is kept must be pushed
        // to unique, and exact repeats must be turned away before this call.
        if (const int first = variants.keep(q.text); first >= 0) {
            report << "variant: " << q.sourceFile << ":" << q.sourceLine << ": " << q.text
                   << " (of: " << unique[first].text << ")\n";
            continue;
        }
        unique.push_back(std::move(q));
    }

    // scored[i] describes unique[i], and the assignment answers in these indices, so neither
    // vector may be reordered or filtered from here on.
    std::vector<Candidate> scored;
    for (const auto& q : unique) {
        const auto folded = foldedWords(q.text);
        Candidate c;
        c.relevance = categoryWords->score(folded);
        c.upbeat = curation->list("upbeat").countMatches(folded);
        c.sad = curation->list("sad").countMatches(folded) > 0;
        c.length = utf8Length(q.text);
        c.primary = q.primary;
        c.famous = q.origin != Origin::own;
        c.reserve = q.reserve;
        for (int k : q.reviewed)
            c.reviewed.set(k);
        scored.push_back(c);
    }
    for (const auto& q : unique) {
        if (q.origin != Origin::own)
            report << "famous [" << q.sourceFile << " " << q.sourceLine << "] " << q.text << " -- "
                   << q.author << "\n";
    }
    auto target = shippedTarget();
    const auto relatedText = readWhole(options->curation / "related.txt");
    const auto related = relatedText ? parseRelated(*relatedText, error) : std::nullopt;
    if (!related) {
        std::fprintf(stderr, "brioluz-quotes: related.txt: %s\n",
                     relatedText ? error.c_str() : "cannot be read");
        return 1;
    }
    target.related = *related;
    auto assignment = assignCategories(scored, target, error);
    if (!assignment) {
        std::fprintf(stderr, "brioluz-quotes: %s\n", error.c_str());
        // The report is saved even now, since its lines on dropped and duplicate quotes show what
        // the assignment had to work with; no database is written.
        if (!options->report.empty()) writeAtomically(options->report, report.str());
        return 1;
    }

    for (int i : assignment->leftOut)
        report << "left out, no fitting category: " << originName(unique[i].origin) << " "
               << unique[i].sourceFile << ":" << unique[i].sourceLine << ": " << unique[i].text << "\n";
    std::vector<std::string> groups;
    for (int i : assignment->chosen)
        groups.push_back(unique[i].sourceFile);
    // The order permutes positions in chosen, not in unique, and tags runs parallel to chosen.
    // With chosen {4, 7, 9} and order {2, 0, 1} the first row is unique[9] with tags[2].
    const auto order = storedOrder(groups, kOrderSeed);
    std::mt19937 authorDraw(kAuthorPieceSeed);
    std::vector<StoredQuote> rows;
    std::map<Origin, int> byOrigin;
    int authorPieces = 0;
    for (int k : order) {
        const auto& q = unique[assignment->chosen[k]];
        StoredQuote row{std::string(q.origin == Origin::own ? "brioluz/" : "fortunes-es/") + q.sourceFile,
                        q.text, q.author, assignment->tags[k]};
        const std::string withAuthor = q.text + "//(" + q.author + ")";
        // The order of the tests matters: a quote without an author ("-") uses no draw, while one
        // that proves too long has used its draw, so moving a test changes which later rows get
        // the piece. A draw divisible by 4 adds it. "//(Lope)" is 8 characters, so a text of 272
        // reaches 280 and takes it, and one of 273 does not.
        if (q.author != "-" && authorDraw() % kAuthorPieceOneIn == 0 &&
            utf8Length(withAuthor) <= kMaxLength) {
            row.phrase = withAuthor;
            ++authorPieces;
        }
        ++byOrigin[q.origin];
        rows.push_back(std::move(row));
    }
    // A line that is the same quote as a released one keeps the released id, so favourites carried over by
    // id stay on their quotes; the others take the freed ids in the seeded order.
    std::vector<std::string> texts;
    // These texts lack the author piece, so drawing one does not disturb the matching. They follow
    // order as rows does, which makes ids.ids[k] the id of rows[k].
    for (int k : order)
        texts.push_back(unique[assignment->chosen[k]].text);
    const auto ids = assignIds(
        texts, *released,
        [&](std::string_view t) {
            // Released lines pass through the last mending steps the fortunes had, so a quote
            // whose spelling alone was corrected can still be recognised.
            return withFinalStop(applyCorrections(currentSpelling(t), curation->corrections));
        },
        kSameQuoteOverlap);
    {
        // Ids start at 1 and give the position, so they must be the numbers 1 to rows.size(), each
        // used once. With ids {3, 1, 2} the first row moves to slot 2. From here rows no longer
        // lines up with order or texts; a row is found as rows[id - 1].
        std::vector<StoredQuote> byId(rows.size());
        for (size_t k = 0; k < rows.size(); ++k)
            byId[ids.ids[k] - 1] = std::move(rows[k]);
        rows = std::move(byId);
    }
    std::map<IdMatch, int> byMatch;
    for (size_t k = 0; k < texts.size(); ++k) {
        ++byMatch[ids.how[k]];
        if (ids.how[k] != IdMatch::overlap) continue;
        const auto& was = (*released)[ids.matched[k]];
        char overlap[16];
        std::snprintf(overlap, sizeof overlap, "%.2f", wordOverlap(texts[k], was.text));
        report << "id kept by overlap " << overlap << ": " << ids.ids[k] << " " << texts[k]
               << " || was: " << was.text << "\n";
    }
    std::map<int, const ReleasedLine*> releasedById;
    for (const auto& line : *released)
        releasedById[line.id] = &line;
    // Each freed id must be among the released ones and no larger than rows.size(): a missing key
    // would give a null pointer here.
    for (int id : ids.freed)
        report << "id reassigned: " << id << " " << rows[id - 1].phrase
               << " || was: " << releasedById[id]->text << "\n";
    // Of the quotes counted as reassigned, those beyond the number of freed ids are new: 12 such
    // quotes and 9 freed ids give 3. The cast keeps the subtraction signed.
    report << "ids kept exactly: " << byMatch[IdMatch::exact]
           << ", through corrected text: " << byMatch[IdMatch::corrected]
           << ", through word overlap: " << byMatch[IdMatch::overlap] << ", reassigned: " << ids.freed.size()
           << ", new: " << byMatch[IdMatch::reassigned] - static_cast<int>(ids.freed.size()) << "\n";
    // Written before the database, so a failure here leaves the existing database as it was. With
    // nothing freed the file still gets its heading line.
    if (!options->reassigned.empty()) {
        std::string list = "# Ids whose quote is not the one the previous database held under them.\n";
        for (int id : ids.freed)
            list += std::to_string(id) + "\n";
        if (!writeAtomically(options->reassigned, list)) {
            std::fprintf(stderr, "brioluz-quotes: cannot write %s\n", options->reassigned.c_str());
            return 1;
        }
    }
    if (!writeQuoteDatabase(options->out, rows, error)) {
        std::fprintf(stderr, "brioluz-quotes: %s\n", error.c_str());
        return 1;
    }

    report << "candidates: " << unique.size() << ", shipped: " << rows.size() << "\n";
    for (size_t k = 0; k < rows.size(); ++k) {
        report << "row " << k + 1 << " [" << rows[k].source << "] " << rows[k].phrase << " -- "
               << rows[k].author << " {";
        for (int c = 0; c < catalogue::categoryCount; ++c) {
            if (rows[k].tags[c]) report << " " << catalogue::categoriesDB[c];
        }
        report << " }\n";
    }
    for (Origin o : {Origin::famous, Origin::saying, Origin::own}) {
        report << "  " << originName(o) << ": " << byOrigin[o] << "\n";
    }
    report << "  with an author piece: " << authorPieces << "\n";
    std::map<Verdict, int> shippedVerdicts;
    for (int k : assignment->chosen) {
        // The pointer is not null: a famous quote without a reviewed row was dropped earlier, and
        // its text has not changed since that lookup.
        if (unique[k].origin != Origin::own) ++shippedVerdicts[review->find(unique[k].text)->verdict];
    }
    for (const auto& [verdict, count] : shippedVerdicts)
        report << "  famous shipped, " << verdictName(verdict) << ": " << count << "\n";

    // Lines of the app's own that share a category and say much the same in the same words; a pair a reader
    // found distinct is listed in distinct-pairs.txt and not reported.
    std::vector<std::string> ownTexts;
    std::vector<size_t> ownRows;
    for (size_t k = 0; k < rows.size(); ++k) {
        // The prefix is the one given when the row was built; the sample further down tells famous
        // rows by the other one, so the three places change together.
        if (!rows[k].source.starts_with("brioluz/")) continue;
        ownTexts.push_back(rows[k].phrase);
        ownRows.push_back(k);
    }
    int similar = 0, distinct = 0;
    for (const auto& pair : similarPairs(ownTexts, kSameIdeaCosine)) {
        const auto& one = rows[ownRows[pair.first]];
        const auto& other = rows[ownRows[pair.second]];
        // Tested before the reviewed list, so both totals count pairs that share a category.
        if ((one.tags & other.tags).none()) continue;
        if (distinctPairs->contains(one.phrase, other.phrase)) {
            ++distinct;
            continue;
        }
        ++similar;
        char cosine[16];
        std::snprintf(cosine, sizeof cosine, "%.2f", pair.cosine);
        report << "similar " << cosine << ": " << ownRows[pair.first] + 1 << " " << one.phrase << " || "
               << ownRows[pair.second] + 1 << " " << other.phrase << "\n";
    }
    report << "own lines sharing a category above cosine " << kSameIdeaCosine << ": " << similar
           << " unreviewed, " << distinct << " reviewed as distinct\n";

    // A fixed random sample of the famous lines, so a reader can judge them.
    std::vector<size_t> famousRows;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].source.starts_with("fortunes-es/")) famousRows.push_back(k);
    }
    std::mt19937 sampleDraw(kSampleSeed);
    std::set<size_t> sample;
    // A draw may hit a row already taken; the set ignores it and the loop draws again. The second
    // condition ends the loop when every famous row is in, so 25 rows give a sample of 25, and
    // with none it prevents a modulo by zero. The set lists rows by ascending id.
    while (static_cast<int>(sample.size()) < kSampleSize && sample.size() < famousRows.size()) {
        sample.insert(famousRows[sampleDraw() % famousRows.size()]);
    }
    report << "sample of " << sample.size() << " famous lines:\n";
    for (size_t k : sample) {
        report << "  " << k + 1 << ". " << rows[k].phrase << " (" << rows[k].author << ") [";
        const char* separator = "";
        for (int c = 0; c < catalogue::categoryCount; ++c) {
            if (!rows[k].tags[c]) continue;
            report << separator << catalogue::categories[c + 4];
            separator = ", ";
        }
        report << "]\n";
    }
    // Per category: members by source and by the reason they hold it.
    report << "category: members = famous + own; by reviewed / writer / words / upbeat / filler\n";
    for (int c = 0; c < catalogue::categoryCount; ++c) {
        int famousMembers = 0, ownMembers = 0;
        std::map<TagReason, int> reasons;
        // Goes by position in chosen, where tags and candidates still line up; rows has been
        // sorted by id since.
        for (size_t k = 0; k < assignment->chosen.size(); ++k) {
            if (!assignment->tags[k][c]) continue;
            const auto& candidate = scored[assignment->chosen[k]];
            (candidate.famous ? famousMembers : ownMembers)++;
            ++reasons[tagReason(candidate, c)];
        }
        report << "  " << catalogue::categoriesDB[c] << ": " << famousMembers + ownMembers << " = "
               << famousMembers << " + " << ownMembers << "; " << reasons[TagReason::reviewed] << " / "
               << reasons[TagReason::writer] << " / " << reasons[TagReason::words] << " / "
               << reasons[TagReason::upbeat] << " / " << reasons[TagReason::filler] << "\n";
    }
    // The database is already written, so a report that cannot be saved gives a message and the
    // run still returns 0.
    if (!options->report.empty() && !writeAtomically(options->report, report.str())) {
        std::fprintf(stderr, "brioluz-quotes: cannot write %s\n", options->report.c_str());
    }
    std::printf("brioluz-quotes: %zu quotes (%d famous, %d sayings, %d own) written to %s\n", rows.size(),
                byOrigin[Origin::famous], byOrigin[Origin::saying], byOrigin[Origin::own],
                options->out.c_str());
    return 0;
}

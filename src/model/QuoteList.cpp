/*
 * Walks through a list of quotes, taken either from the database or from the user's own entries,
 * one quote per fetch. enter picks the source and marks the count and the rows as outdated; the
 * next fetch reads them again when it needs them. position_ counts from 0 and indexes rows_, which
 * holds the rowids in order, so a step costs one single-row query. read remembers the id and the
 * mark of the quote it delivers, and toggleFavourite works on those, so a toggle must follow a
 * successful read.
 */
#include "model/QuoteList.h"

#include <cstdio>

#include "content/Catalogue.h"

namespace brioluz {

namespace {
FetchResult outcome(FetchResult::Kind kind) {
    FetchResult r;
    r.kind = kind;
    return r;
}
}  // namespace

// Position 0 of 12 gives "1 / 12" with OneSpace and "1  /  12" with the other form; an empty list
// gives 0 on both sides, whatever the position.
std::string counterText(int position, int count, CounterForm form) {
    const int n = count > 0 ? position + 1 : 0;
    const char* separator = form == CounterForm::OneSpace ? " / " : "  /  ";
    return std::to_string(n) + separator + std::to_string(count);
}

ListStatements listStatements(ListSource source, std::string_view category) {
    ListStatements s{"SELECT * FROM tabla", "SELECT count(*) FROM tabla", "", ""};
    std::string ending;
    if (source == ListSource::Favourites) {
        ending = " WHERE favourites = 2";
    } else if (source != ListSource::AllQuotes) {
        // Column names come only from the catalogue, never from the caller's text.
        if (const auto key = catalogue::keyForLabel(category))
            ending = " WHERE \"" + std::string(*key) + "\"=2";
    }
    s.select += ending;
    s.count += ending;
    // The same condition as the count keeps the number of rows in step with count_, and the fixed
    // order lets a position stand for a row.
    s.rows = "SELECT rowid FROM tabla" + ending + " ORDER BY rowid";
    s.one = "SELECT * FROM tabla WHERE rowid = ?";
    return s;
}

void QuoteList::enter(ListSource source, std::string_view category) {
    source_ = source;
    needCount_ = true;
    needRows_ = true;
    // With a count of 0 the next fetch skips its step, then counts and reads at the current
    // position_.
    count_ = 0;
    statements_ = listStatements(source, category);
}

void QuoteList::report(const std::string& sql, const engine::SqlStatus& status) {
    std::fprintf(stderr, "quote list: %s: %s\n", sql.c_str(), status.message.c_str());
}

FetchResult QuoteList::fetch(FetchAction action, engine::Database& db, const OwnQuotes& own,
                             engine::Random& random) {
    // A step whose read fails goes back to where it was, so the counter keeps naming the quote on show.
    const int shownPosition = position_;
    const std::string shownCounter = counter_;
    auto failed = [&] {
        position_ = shownPosition;
        counter_ = shownCounter;
        return outcome(FetchResult::Kind::Error);
    };
    if (action != FetchAction::None && count_ > 0) {
        switch (action) {
            case FetchAction::Previous:
                // Returned before anything changes or is read, so the quote on show stays current.
                if (position_ == 0) return outcome(FetchResult::Kind::EndReached);
                --position_;
                writeCounter(CounterForm::TwoSpace);
                break;
            case FetchAction::Next:
                if (position_ >= count_ - 1) return outcome(FetchResult::Kind::EndReached);
                ++position_;
                writeCounter(CounterForm::TwoSpace);
                break;
            case FetchAction::Random:
                position_ = static_cast<int>(random.between(0, count_ - 1));
                writeCounter(CounterForm::TwoSpace);
                break;
            case FetchAction::FavouriteToggle: {
                // A pending count is read first, because toggling may subtract one from it. These
                // errors need no going back: neither call moves position_ when it fails. Once the
                // toggle has succeeded it stands, even if the read after it fails.
                if (!readCount(db, own)) return outcome(FetchResult::Kind::Error);
                if (!toggleFavourite(db)) return outcome(FetchResult::Kind::Error);
                FetchResult r = read(db, own);
                r.fromToggle = true;
                return r;
            }
            case FetchAction::None:
                break;
        }
    }
    if (!readCount(db, own)) return failed();
    FetchResult r = read(db, own);
    // Empty is a valid answer and keeps the new position; only an error goes back.
    if (r.kind == FetchResult::Kind::Error) return failed();
    return r;
}

bool QuoteList::readCount(engine::Database& db, const OwnQuotes& own) {
    if (!needCount_) return true;
    if (ownQuotes()) {
        count_ = own.count();
    } else {
        // Starts at -1 so that a statement that succeeds without giving a row still counts as a
        // failure.
        long long counted = -1;
        if (!run(db, statements_.count,
                 [&](const engine::SqlRow& row) { counted = row.integerAt(0).value_or(0); }) ||
            counted < 0) {
            return false;
        }
        count_ = static_cast<int>(counted);
        // The rows are read again along with the count, since old rowids may no longer match it.
        needRows_ = true;
    }
    // Cleared only on success, so a failed count is tried again at the next fetch.
    needCount_ = false;
    writeCounter(CounterForm::OneSpace);
    return true;
}

bool QuoteList::toggleFavourite(engine::Database& db) {
    if (count_ <= 0) return true;
    const Favourite value = favourite_ == Favourite::Marked ? Favourite::Unmarked : Favourite::Marked;
    if (!run(db,
             "UPDATE tabla SET favourites = " + std::to_string(static_cast<int>(value)) +
                 " WHERE id = " + std::to_string(quoteId_),
             {})) {
        return false;
    }
    favourite_ = value;
    if (source_ == ListSource::Favourites) {
        // The quote leaves the favourites.
        if (value == Favourite::Unmarked && position_ >= 0 && position_ < static_cast<int>(rows_.size())) {
            // Dropping the one rowid saves reading the whole list again, and the following quote
            // slides into this position.
            rows_.erase(rows_.begin() + position_);
        } else {
            needRows_ = true;
        }
        --count_;
        // Unmarking the last of five at position 4 leaves four quotes and moves to position 3.
        // When none remain the position stays, and read answers Empty.
        if (count_ > 0 && position_ >= count_) --position_;
    }
    writeCounter(CounterForm::TwoSpace);
    return true;
}

FetchResult QuoteList::read(engine::Database& db, const OwnQuotes& own) {
    FetchResult r;
    if (ownQuotes()) {
        quoteId_ = position_ + 1;
        // An empty list shows the welcome text instead of an error; an entry that cannot be read
        // gives empty texts.
        const OwnQuote q =
            own.count() > 0 ? own.read(position_ + 1).value_or(OwnQuote{}) : readEntry(myFirstQuote);
        r.id = quoteId_;
        r.phrase = q.text;
        r.author = q.author;
        // Own quotes carry no mark, and the one remembered from a database quote must not linger.
        favourite_ = r.favourite = Favourite::Unmarked;
        return r;
    }
    if (!readRows(db)) return outcome(FetchResult::Kind::Error);
    if (position_ < 0 || position_ >= static_cast<int>(rows_.size()))
        return outcome(FetchResult::Kind::Empty);
    bool found = false;
    const engine::SqlStatus status = run(
        db, statements_.one,
        [&](const engine::SqlRow& row) {
            found = true;
            r.id = row.integer("id").value_or(0);
            r.phrase = row.text("phrase").value_or("");
            r.author = row.text("author").value_or("");
            r.favourite =
                row.integer("favourites").value_or(1) == 2 ? Favourite::Marked : Favourite::Unmarked;
        },
        rows_[static_cast<std::size_t>(position_)]);
    if (!status) return outcome(FetchResult::Kind::Error);
    // The rowid was listed earlier, but its row is no longer in the table.
    if (!found) return outcome(FetchResult::Kind::Empty);
    // Remembered only after a complete read, so a failed one leaves the id and mark of the
    // previous quote.
    quoteId_ = r.id;
    favourite_ = r.favourite;
    return r;
}

bool QuoteList::readRows(engine::Database& db) {
    if (!needRows_) return true;
    std::vector<long long> rows;
    if (!run(db, statements_.rows,
             [&](const engine::SqlRow& row) { rows.push_back(row.integerAt(0).value_or(0)); })) {
        return false;
    }
    // Replaced only after the whole statement has run; a failure part way keeps the old rows and
    // leaves needRows_ set.
    rows_ = std::move(rows);
    needRows_ = false;
    return true;
}

// Takes the new count from the caller instead of counting again. After an add that makes four
// entries, ToLast gives position 3; BackOne needs a position above 0 to land on an entry. The rows
// are marked outdated because they belong to the old count.
void QuoteList::changeCount(int newCount, PositionMove move) {
    count_ = newCount;
    needRows_ = true;
    switch (move) {
        case PositionMove::ToLast:
            position_ = count_ - 1;
            break;
        case PositionMove::BackOne:
            position_ -= 1;
            break;
        case PositionMove::Stay:
            break;
    }
    writeCounter(CounterForm::OneSpace);
}

}  // namespace brioluz

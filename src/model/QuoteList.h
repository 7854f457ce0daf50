#pragma once
// The viewer's list: which rows it reads, where it stands, and one step of moving through it
// (reload, previous, next, random, favourite toggle), without any drawing.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Random.h"
#include "engine/services/Database.h"
#include "model/OwnQuotes.h"
#include "model/ViewerRequest.h"

namespace brioluz {

enum class CounterForm { OneSpace, TwoSpace };
// "n / N" or "n  /  N"; n is 0 for an empty list.
std::string counterText(int position, int count, CounterForm form);

struct ListStatements {
    std::string select, count;
    // The list's rows in the order `select` reads them (stored order), and one row by its rowid: stepping
    // reads the rows once and then one row at a time, at the same cost at every position.
    std::string rows, one;
};
// The statements of a list: the favourites, the whole collection, or any other a category found by its
// label in the catalogue. A label that is no category reads the whole collection.
ListStatements listStatements(ListSource source, std::string_view category);

// A quote's mark, with the values the favourites column stores.
enum class Favourite { Unmarked = 1, Marked = 2 };

enum class FetchAction { None, Previous, Next, Random, FavouriteToggle };

// Where the position goes when the own-quotes list changes: to the added last entry, one back to the
// entry before a deleted one, or nowhere (the next entry has moved into the deleted one's place).
enum class PositionMove { ToLast, BackOne, Stay };

struct FetchResult {
    enum class Kind { Quote, Empty, EndReached, Error } kind = Kind::Quote;
    long long id = 0;
    std::string phrase, author;
    Favourite favourite = Favourite::Unmarked;
    bool fromToggle = false;
};

class QuoteList {
  public:
    // Prepares a new entry: the statements for the list, the count to be read again. The own quotes are
    // read from their file, every other source from the database.
    void enter(ListSource source, std::string_view category);
    void setPosition(int position) { position_ = position; }

    // Runs each statement between `pause` and `resume` calls (the reminder timer is held meanwhile).
    std::function<void()> pause, resume;

    FetchResult fetch(FetchAction action, engine::Database& db, const OwnQuotes& own, engine::Random& random);

    // Sets the count after the quote editor added or deleted an own quote, and moves the position.
    void changeCount(int newCount, PositionMove move);

    int position() const { return position_; }
    int count() const { return count_; }
    long long quoteId() const { return quoteId_; }
    Favourite favourite() const { return favourite_; }
    bool ownQuotes() const { return source_ == ListSource::OwnQuotes; }
    // The counter as last written.
    const std::string& counter() const { return counter_; }

  private:
    bool readCount(engine::Database& db, const OwnQuotes& own);
    bool readRows(engine::Database& db);
    bool toggleFavourite(engine::Database& db);
    FetchResult read(engine::Database& db, const OwnQuotes& own);
    void writeCounter(CounterForm form) { counter_ = counterText(position_, count_, form); }
    // One statement (with its bound values) between pause and resume; a failure gets one console line.
    template <class... Values>
    engine::SqlStatus run(engine::Database& db, const std::string& sql, const engine::RowCallback& onRow,
                          const Values&... values) {
        if (pause) pause();
        engine::SqlStatus status = db.run(sql, onRow, values...);
        if (resume) resume();
        if (!status) report(sql, status);
        return status;
    }
    static void report(const std::string& sql, const engine::SqlStatus& status);

    ListStatements statements_;
    ListSource source_ = ListSource::AllQuotes;
    bool needCount_ = true;
    bool needRows_ = true;
    std::vector<long long> rows_;  // rowids of the list, in stored order
    int position_ = 0;
    int count_ = 0;
    long long quoteId_ = 0;
    Favourite favourite_ = Favourite::Unmarked;
    std::string counter_;
};

}  // namespace brioluz

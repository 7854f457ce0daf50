/*
 * Checks how a QuoteList counts, walks and marks the rows of an in-memory SQLite table, and which
 * SQL listStatements builds for each source. A test enters a source and category, sets a position
 * and then fetches with an action. The list keeps its position, count and counter text from one
 * fetch to the next, so each result depends on the calls before it. A favourite toggle also writes
 * to the table, which shortens the favourites list while it is being shown.
 */
#include "model/QuoteList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PhoneFixture.h"

namespace brioluz {
namespace {

using Kind = FetchResult::Kind;

// Ten quotes; 1 to 4 are "Amor", 2, 5, 7, 8 and 10 are favourites.
class QuoteListTest : public testing::PhoneTest {
  protected:
    void SetUp() override {
        // The base goes first because OwnQuotes is built on the files() it provides.
        PhoneTest::SetUp();
        ASSERT_TRUE(db.open(":memory:"));
        // Here id is a plain column and not the row key, so SQLite scans the rows in the order
        // they were inserted. The test of the stored order depends on this.
        ASSERT_TRUE(
            db.exec("create table tabla (id integer, n text, phrase text, author text, favourites integer, "
                    "amor integer, \"sabiduría\" integer)"));
        for (int id = 1; id <= 10; ++id) {
            const bool fav = id == 2 || id == 5 || id == 7 || id == 8 || id == 10;
            // In favourites and the category columns 2 means yes and 1 means no. The last column
            // is 1 throughout, so no quote belongs to that category.
            ASSERT_TRUE(db.run("insert into tabla values (?1, '', ?2, '-', ?3, ?4, 1)", {}, id,
                               "frase " + std::to_string(id), fav ? 2 : 1, id <= 4 ? 2 : 1));
        }
        own = std::make_unique<OwnQuotes>(files());
    }
    FetchResult open(ListSource source, std::string_view category, int position = 0) {
        list.enter(source, category);
        list.setPosition(position);
        // None reads the row at the position just set without moving, so this result is the one a
        // newly opened list shows.
        return fetch(FetchAction::None);
    }
    FetchResult fetch(FetchAction a) { return list.fetch(a, db, *own, random); }

    engine::Database db;
    std::unique_ptr<OwnQuotes> own;
    // A fixed seed gives the same draws in each run.
    engine::Random random{7};
    QuoteList list;
};

TEST(CounterText, TwoForms) {
    // Positions count from zero and the text from one, so position 0 of 160 reads 1 / 160. With a
    // count of 0 the position is ignored: 3 gives a zero and not a 4.
    EXPECT_EQ(counterText(0, 160, CounterForm::OneSpace), "1 / 160");
    EXPECT_EQ(counterText(6523, 6524, CounterForm::TwoSpace), "6524  /  6524");
    EXPECT_EQ(counterText(3, 0, CounterForm::TwoSpace), "0  /  0");
}

TEST(ListStatements, ColumnsComeOnlyFromTheCatalogue) {
    EXPECT_EQ(listStatements(ListSource::Favourites, "Favoritas").select,
              "SELECT * FROM tabla WHERE favourites = 2");
    EXPECT_EQ(listStatements(ListSource::AllQuotes, "Brioluz").count, "SELECT count(*) FROM tabla");
    EXPECT_EQ(listStatements(ListSource::Category, "Amor").count,
              "SELECT count(*) FROM tabla WHERE \"amor\"=2");
    EXPECT_EQ(listStatements(ListSource::Category, "Sabiduría").select,
              "SELECT * FROM tabla WHERE \"sabiduría\"=2");
    // A category the catalogue does not know gives the statement without a where clause, so none
    // of its text reaches the SQL.
    EXPECT_EQ(listStatements(ListSource::Category, "x\"=1; drop table tabla; --").select,
              "SELECT * FROM tabla");
}

TEST_F(QuoteListTest, ACategoryOpensOnItsFirstQuoteAndStopsAtBothEnds) {
    FetchResult r = open(ListSource::Category, "Amor");
    EXPECT_EQ(r.phrase, "frase 1");
    EXPECT_EQ(list.counter(), "1 / 4");
    EXPECT_EQ(fetch(FetchAction::Previous).kind, Kind::EndReached);
    // A refused step leaves the text as it was, in the one-space form of a newly opened list. The
    // first real move below changes it to two spaces.
    EXPECT_EQ(list.counter(), "1 / 4");
    for (int i = 0; i < 3; ++i)
        fetch(FetchAction::Next);
    EXPECT_EQ(list.counter(), "4  /  4");
    EXPECT_EQ(list.quoteId(), 4);
    EXPECT_EQ(fetch(FetchAction::Next).kind, Kind::EndReached);
    EXPECT_EQ(list.position(), 3);
}

TEST_F(QuoteListTest, TheWholeCollectionOpensAtAnId) {
    // The ids run from 1 to 10 without gaps, so the position of a quote is its id less one.
    const FetchResult r = open(ListSource::AllQuotes, "Brioluz", 10 - 1);
    EXPECT_EQ(r.id, 10);
    EXPECT_EQ(list.counter(), "10 / 10");
}

TEST_F(QuoteListTest, UnmarkingFavouritesMovesBackAndEndsOnTheHint) {
    // The favourites are 2, 5, 7, 8 and 10, so position 4 shows id 10. Unmarking it leaves four
    // rows, and the position falls back to 3, which is id 8.
    open(ListSource::Favourites, "Favoritas", 4);
    EXPECT_EQ(list.quoteId(), 10);
    FetchResult r = fetch(FetchAction::FavouriteToggle);
    EXPECT_TRUE(r.fromToggle);
    EXPECT_EQ(r.id, 8);
    EXPECT_EQ(list.counter(), "4  /  4");
    // These unmark 8, 7 and 5 in turn and leave quote 2 alone; one more toggle empties the list.
    for (int i = 0; i < 3; ++i)
        fetch(FetchAction::FavouriteToggle);
    EXPECT_EQ(list.counter(), "1  /  1");
    r = fetch(FetchAction::FavouriteToggle);
    EXPECT_EQ(r.kind, Kind::Empty);
    EXPECT_EQ(list.counter(), "0  /  0");
    // Every favourite went back to 1 in the table.
    long long left = -1;
    db.exec("select count(*) from tabla where favourites=2",
            [&](const auto& row) { left = *row.integerAt(0); });
    EXPECT_EQ(left, 0);
}

TEST_F(QuoteListTest, MarkingInTheCollectionWritesTheRow) {
    open(ListSource::AllQuotes, "Brioluz", 0);
    EXPECT_EQ(list.favourite(), Favourite::Unmarked);
    fetch(FetchAction::FavouriteToggle);
    EXPECT_EQ(list.favourite(), Favourite::Marked);
    // The count stays at 10 because a mark does not decide what belongs to the whole collection,
    // unlike in the favourites list.
    EXPECT_EQ(list.counter(), "1  /  10");
}

TEST_F(QuoteListTest, RandomOnAOneQuoteListStaysPut) {
    // Leaves quote 1 as the only Amor row, so there is no other quote for Random to draw.
    db.exec("update tabla set amor=1 where id>1");
    open(ListSource::Category, "Amor");
    const FetchResult r = fetch(FetchAction::Random);
    EXPECT_EQ(r.id, 1);
    EXPECT_EQ(list.counter(), "1  /  1");
}

TEST_F(QuoteListTest, AnEmptyOwnCollectionShowsTheWelcomeEntry) {
    const FetchResult r = open(ListSource::OwnQuotes, "MIS FRASES", 0);
    EXPECT_EQ(r.kind, Kind::Quote);
    EXPECT_EQ(r.phrase, readEntry(myFirstQuote).text);
    // The welcome entry is shown as a quote but not counted, so the kind is Quote while the count
    // is 0.
    EXPECT_EQ(list.counter(), "0 / 0");
}

TEST_F(QuoteListTest, EveryPositionShowsTheRowThatReadingByOffsetShows) {
    // Rows stored out of id order, some favourites marked and unmarked on the way: the list follows the
    // stored order, as a read of one row at an offset of the list's statement does.
    db.exec("delete from tabla where id in (3, 6)");
    // Both rows return at the end of the table, so the stored order is 1, 2, 4, 5, 7, 8, 9, 10, 6,
    // 3. The favourites, with 1 marked below, are then 1, 2, 5, 7, 8, 10, 6.
    db.exec("insert into tabla values (6, '', 'frase 6', '-', 2, 2, 1)");
    db.exec("insert into tabla values (3, '', 'frase 3', '-', 1, 2, 1)");
    db.exec("update tabla set favourites = 2 where id = 1");
    struct Case {
        ListSource source;
        std::string category;
    };
    for (const Case& c : std::vector<Case>{{ListSource::AllQuotes, "Brioluz"},
                                           {ListSource::Category, "Amor"},
                                           {ListSource::Favourites, "Favoritas"}}) {
        const ListStatements statements = listStatements(c.source, c.category);
        FetchResult r = open(c.source, c.category);
        for (int position = 0; position < list.count(); ++position) {
            long long byOffset = -1;
            db.exec(statements.select + " LIMIT 1 OFFSET " + std::to_string(position),
                    [&](const engine::SqlRow& row) { byOffset = *row.integer("id"); });
            EXPECT_EQ(r.id, byOffset) << c.category << " at " << position;
            r = fetch(FetchAction::Next);
        }
        // The last pass of the loop steps beyond the final row. Any other kind here would mean
        // that count() was smaller than the real number of rows.
        EXPECT_EQ(r.kind, Kind::EndReached) << c.category;
    }
}

TEST_F(QuoteListTest, AFailedStatementIsAnErrorAndCountsAgainNextTime) {
    db.exec("alter table tabla rename to otra");
    EXPECT_EQ(open(ListSource::AllQuotes, "Brioluz").kind, Kind::Error);
    db.exec("alter table otra rename to tabla");
    // There is no new enter before this fetch, so the failed count must not have been kept as a 0.
    EXPECT_EQ(fetch(FetchAction::None).kind, Kind::Quote);
    EXPECT_EQ(list.counter(), "1 / 10");
}

}  // namespace
}  // namespace brioluz

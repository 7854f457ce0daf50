/*
 * Exercises the installing, updating and repairing of the quote database on real SQLite files in a
 * phone's directories. A test writes a shipped database into the resources and, where it needs
 * one, an older or damaged one into the app support directory, then runs a QuoteDatabase, often
 * with a chosen versionDB. Rows are read back through a second QuoteDatabase, so the checks see
 * what is on disk and not what the tested object holds. The phrase tells the two sources apart:
 * nueva for shipped rows, vieja for installed ones.
 */
#include "model/QuoteDatabase.h"

#include <fstream>

#include "content/Catalogue.h"
#include "tests/support/PhoneFixture.h"

namespace brioluz {
namespace {

using engine::BaseDirectory;
namespace fs = std::filesystem;

// Handed to prepareAtStart as the current time, so the outcome does not depend on the day the
// tests run.
constexpr long long kNow = 1767513600;  // 2026-01-04

class QuoteDatabaseTest : public testing::PhoneTest {
  protected:
    // A database with `rows` quotes in the app's schema, the given ids marked as favourites.
    void makeDatabase(const fs::path& path, int rows, const std::vector<int>& favourites,
                      const std::string& phrase, bool withCategories = true) {
        fs::create_directories(path.parent_path());
        // The cases of one test write the same path repeatedly, and create table would fail on a
        // file that already holds tabla.
        fs::remove(path);
        std::string schema =
            "create table tabla (id integer primary key, n text, phrase text, author text, "
            "favourites integer";
        // Without these columns the quotes and their marks can still be read, which is what the
        // WithoutCategories case below needs.
        if (withCategories) {
            for (std::string_view key : catalogue::categoriesDB)
                schema += ", \"" + std::string(key) + "\" integer";
        }
        engine::Database db;
        // The ASSERT macros return from this helper only: a database that could not be built is
        // reported, but the calling test goes on.
        ASSERT_TRUE(db.open(path.string()));
        // One transaction holds all the inserts. Otherwise SQLite would commit each of up to 6524
        // rows on its own, which is far slower.
        ASSERT_TRUE(db.exec(schema + "); begin"));
        engine::Statement insert = db.prepare(
            "insert into tabla (id, n, phrase, author, favourites) "
            "values (?1, '', ?2, '-', 1)");
        for (int id = 1; id <= rows; ++id)
            ASSERT_TRUE(insert.run({}, id, phrase));
        // The insert gave every row a 1, which means unmarked; a favourite is a 2.
        for (int id : favourites)
            ASSERT_TRUE(db.run("update tabla set favourites=2 where id=?1", {}, id));
        ASSERT_TRUE(db.exec("commit"));
    }
    // No shipped row is marked, so a favourite found after an update must have come from the
    // installed file.
    void shipDatabase(int rows) { makeDatabase(resources() / kShippedDB, rows, {}, "nueva"); }
    void installOld(const std::vector<int>& favourites) {
        // The old database has 6524 rows whatever the size of the shipped one, so a mark on id
        // 6000 is possible even when the shipped one stops at 100.
        makeDatabase(appSupport() / kInstalledDB, 6524, favourites, "vieja");
    }
    std::optional<std::string> installedBytes() {
        return files().read(std::string(kInstalledDB), BaseDirectory::ApplicationSupport);
    }
    void writeInstalled(const std::string& bytes) {
        // Truncating matters when the new bytes are fewer than the old: the rest of the earlier
        // file would otherwise have to be reckoned with.
        std::ofstream(appSupport() / kInstalledDB, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::vector<long long> favouritesNow() {
        QuoteDatabase check(files());
        return check.favouriteIds().ids;
    }
    long long quoteCount() {
        QuoteDatabase check(files());
        // Stays at -1 when the database does not open or the query gives no row, which keeps a
        // failure apart from an empty table's 0.
        long long n = -1;
        if (check.openDB())
            check.db().exec("select count(*) as n from tabla", [&](const auto& r) { n = *r.integer("n"); });
        return n;
    }
    std::string phraseOf(int id) {
        QuoteDatabase check(files());
        check.openDB();
        // Stays empty when no row has this id, because the callback is then not run.
        std::string phrase;
        check.db().run(
            "select phrase from tabla where id=?1", [&](const auto& r) { phrase = *r.text("phrase"); }, id);
        return phrase;
    }
    // The contents of the files kept aside, by name.
    std::map<std::string, std::string> keptAside() {
        std::map<std::string, std::string> found;
        for (const auto& entry : fs::directory_iterator(appSupport())) {
            const std::string name = entry.path().filename().string();
            // A file that is listed but cannot be read is entered as "?", so it still counts
            // towards the number kept aside.
            if (name.starts_with("phrases-unreadable-"))
                found[name] = files().read(name, BaseDirectory::ApplicationSupport).value_or("?");
        }
        return found;
    }
};

TEST_F(QuoteDatabaseTest, FirstRunInstallsOnceAndOpensOneConnection) {
    shipDatabase(3);
    QuoteDatabase q(files());
    EXPECT_FALSE(q.openDB());
    EXPECT_FALSE(installedBytes()) << "opening a missing database must not create it";
    EXPECT_EQ(q.install(), CopyResult::Copied);
    // The second install must report the existing file and not copy over it, since by then it may
    // hold the user's marks.
    EXPECT_EQ(q.install(), CopyResult::TargetExists);
    EXPECT_TRUE(q.openDB());
    EXPECT_TRUE(q.openDB());
    EXPECT_EQ(phraseOf(1), "nueva");
}

TEST_F(QuoteDatabaseTest, UpdateCarriesFavouritesAcross) {
    shipDatabase(6524);
    installOld({10, 200, 6000});
    QuoteDatabase q(files());
    // Any number below kVersionDBbuild makes the update due; 7 plays that part in these tests.
    q.versionDB = 7;
    EXPECT_TRUE(q.checkForUpdateDB());
    EXPECT_EQ(q.versionDB, kVersionDBbuild);
    EXPECT_TRUE(q.db().isOpen());
    EXPECT_EQ(favouritesNow(), (std::vector<long long>{10, 200, 6000}));
    // Row 11 read vieja before the update, so the new text shows that the quotes were replaced and
    // not merely kept along with their marks.
    EXPECT_EQ(phraseOf(11), "nueva");
    EXPECT_FALSE(files().exists("phrases.db.new", BaseDirectory::ApplicationSupport));
}

TEST_F(QuoteDatabaseTest, FavouritesMissingFromTheNewDatabaseAreDropped) {
    // The new database ends at id 100: the mark on 50 finds its row, while the one on 6000 has
    // nowhere to go.
    shipDatabase(100);
    installOld({50, 6000});
    QuoteDatabase q(files());
    q.checkForUpdateDB();
    EXPECT_EQ(favouritesNow(), (std::vector<long long>{50}));
}

TEST_F(QuoteDatabaseTest, UpdateLeavesUnmarkedTheIdsNowGivenToAnotherQuote) {
    shipDatabase(6524);
    struct Case {
        std::optional<std::string> list;
        std::vector<long long> kept;
    };
    // The list holds one id to a line. With 200 and 6000 listed only 10 keeps its mark, and a last
    // line without a line break still counts. Comments, blank lines and text are passed over, and
    // listing 7, which was not marked, costs nothing.
    for (const auto& c : std::vector<Case>{{std::nullopt, {10, 200, 6000}},
                                           {"# reassigned\n200\n6000\n", {10}},
                                           {"200", {10, 6000}},
                                           {"\nx\n7\n", {10, 200, 6000}}}) {
        // The case without a list needs the file to be absent, and the other cases must not see
        // the list of the case before.
        fs::remove(resources() / "assets/database/reassigned-ids.txt");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the update reads it.
        if (c.list) std::ofstream(resources() / "assets/database/reassigned-ids.txt") << *c.list;
        installOld({10, 200, 6000});
        QuoteDatabase q(files());
        q.versionDB = 7;
        EXPECT_TRUE(q.checkForUpdateDB());
        q.close();
        EXPECT_EQ(favouritesNow(), c.kept) << c.list.value_or("(no list)");
    }
}

TEST_F(QuoteDatabaseTest, UpToDateDatabaseIsLeftAlone) {
    shipDatabase(10);
    installOld({3});
    QuoteDatabase q(files());
    q.versionDB = kVersionDBbuild;
    EXPECT_TRUE(q.prepareAtStart(kNow));
    // The shipped database has a row 3 as well, with the text nueva; vieja shows that the
    // installed file was not replaced.
    EXPECT_EQ(phraseOf(3), "vieja");
    EXPECT_TRUE(keptAside().empty());
}

// A failure at any step of the update leaves the old database with its favourites, and the old
// version, so that the next start tries again.
TEST_F(QuoteDatabaseTest, AFailedStepKeepsTheOldDatabaseAndItsFavourites) {
    // phrases.db.new is the side file of the update and phrases.db the installed one, so the
    // failure is tried on each of the two files that get written.
    for (const std::string failing : {"phrases.db", "phrases.db.new"}) {
        shipDatabase(6524);
        installOld({10, 200, 6000});
        files().failWrites = {failing};
        QuoteDatabase q(files());
        q.versionDB = 7;
        EXPECT_FALSE(q.checkForUpdateDB()) << failing;
        EXPECT_EQ(q.versionDB, 7) << failing;
        files().failWrites.clear();
        EXPECT_EQ(phraseOf(10), "vieja") << failing;
        EXPECT_EQ(favouritesNow(), (std::vector<long long>{10, 200, 6000})) << failing;

        // A second object with the same old number plays the next start. Writing works again by
        // now, so the same update must go through with nothing lost.
        QuoteDatabase next(files());
        next.versionDB = 7;
        EXPECT_TRUE(next.checkForUpdateDB()) << failing;
        EXPECT_EQ(next.versionDB, kVersionDBbuild) << failing;
        EXPECT_EQ(phraseOf(10), "nueva") << failing;
        EXPECT_EQ(favouritesNow(), (std::vector<long long>{10, 200, 6000})) << failing;
    }
}

// Whatever is installed, the start ends with a database that answers; favourites are carried over
// from whatever can still be read, and a damaged file that held anything is kept aside.
TEST_F(QuoteDatabaseTest, EveryStartEndsWithADatabaseThatAnswers) {
    enum class Installed { Missing, Empty, Truncated, NotADatabase, WithoutCategories, ReadOnly };
    struct Case {
        const char* name;
        Installed installed;
        std::vector<long long> favouritesAfter;
        bool keptAsideWhenCurrent, keptAsideWhenOlder;  // an older file that answers is updated instead
    };
    // The marks that installOld and makeDatabase set below; a case expects either all of them or
    // none.
    const std::vector<long long> marked{10, 200, 6000};
    for (const Case& c : std::vector<Case>{
             {"missing", Installed::Missing, {}, false, false},
             {"empty", Installed::Empty, {}, false, false},
             {"truncated", Installed::Truncated, {}, true, true},
             {"not a database", Installed::NotADatabase, {}, true, true},
             {"without its category columns", Installed::WithoutCategories, marked, true, false},
             {"read-only", Installed::ReadOnly, marked, false, false},
         }) {
        // The number just below the build's is the nearest one that makes an update due, so the
        // pair tries both sides of the comparison.
        for (const int storedVersion : {kVersionDBbuild, kVersionDBbuild - 1}) {
            const std::string label =
                std::string(c.name) + ", stored version " + std::to_string(storedVersion);
            // Each pass begins with an empty directory; a file kept aside in one pass would
            // otherwise be counted in the next.
            fs::remove_all(appSupport());
            fs::create_directories(appSupport());
            shipDatabase(6524);
            // The exact bytes that a file kept aside must still have. Each case that expects such
            // a file has to set this, because it is dereferenced below without a check.
            std::optional<std::string> damaged;
            switch (c.installed) {
                case Installed::Missing:
                    break;
                case Installed::Empty:
                    writeInstalled("");
                    break;
                case Installed::Truncated:
                    installOld({10, 200, 6000});
                    // The first half keeps SQLite's file header and loses later pages, unlike the
                    // next case, where the very first bytes are already wrong.
                    damaged = installedBytes()->substr(0, installedBytes()->size() / 2);
                    writeInstalled(*damaged);
                    break;
                case Installed::NotADatabase:
                    damaged = std::string(3000, 'x');
                    writeInstalled(*damaged);
                    break;
                case Installed::WithoutCategories:
                    makeDatabase(appSupport() / kInstalledDB, 6524, {10, 200, 6000}, "vieja", false);
                    damaged = installedBytes();
                    break;
                case Installed::ReadOnly:
                    installOld({10, 200, 6000});
                    // The installed file itself is sound and only writing over it fails, so the
                    // start has to go on with the old quotes.
                    files().failWrites = {std::string(kInstalledDB)};
                    break;
            }
            QuoteDatabase q(files());
            q.versionDB = storedVersion;
            EXPECT_TRUE(q.prepareAtStart(kNow)) << label;
            // The setting belongs to the fixture and would carry over into the next pass.
            files().failWrites.clear();

            EXPECT_EQ(quoteCount(), 6524) << label;
            EXPECT_EQ(favouritesNow(), c.favouritesAfter) << label;
            const std::map<std::string, std::string> aside = keptAside();
            if (storedVersion == kVersionDBbuild ? c.keptAsideWhenCurrent : c.keptAsideWhenOlder) {
                // An assertion and not an expectation, because the next line dereferences begin(),
                // which an empty map does not allow.
                ASSERT_EQ(aside.size(), 1u) << label;
                EXPECT_EQ(aside.begin()->second, *damaged) << label;
            } else {
                EXPECT_TRUE(aside.empty()) << label;
            }
            if (c.installed == Installed::ReadOnly) {
                // The old database stays in use; an update that could not be written is due again.
                EXPECT_EQ(phraseOf(1), "vieja") << label;
                EXPECT_EQ(q.versionDB, storedVersion) << label;
            } else {
                EXPECT_EQ(phraseOf(1), "nueva") << label;
                EXPECT_EQ(q.versionDB, kVersionDBbuild) << label;
            }
        }
    }
}

// When the shipped database cannot take the damaged file's place, the damaged file stays as it is and
// no copy of it is left behind, so a start that keeps failing does not fill the phone.
TEST_F(QuoteDatabaseTest, ARepairThatCannotBeWrittenChangesNothing) {
    shipDatabase(6524);
    writeInstalled("no es una base de datos");
    files().failWrites = {std::string(kInstalledDB)};
    QuoteDatabase q(files());
    q.versionDB = 7;
    EXPECT_FALSE(q.prepareAtStart(kNow));
    // One failed start could not show whether copies pile up, so a second follows on the same
    // files.
    EXPECT_FALSE(q.prepareAtStart(kNow));
    EXPECT_EQ(q.versionDB, 7);
    EXPECT_EQ(installedBytes(), "no es una base de datos");
    EXPECT_TRUE(keptAside().empty());
    EXPECT_FALSE(files().exists("phrases.db.new", BaseDirectory::ApplicationSupport));
}

// A journal left without its database would be played back by SQLite into the new one.
TEST_F(QuoteDatabaseTest, AJournalWithoutItsDatabaseIsKeptAside) {
    shipDatabase(6524);
    // SQLite finds a journal by its name, the database's name plus -journal, so this one would be
    // taken for that of the newly installed phrases.db.
    std::ofstream(appSupport() / "phrases.db-journal") << "diario";
    QuoteDatabase q(files());
    EXPECT_TRUE(q.prepareAtStart(kNow));
    EXPECT_FALSE(fs::exists(appSupport() / "phrases.db-journal"));
    // keptAside finds the journal too, so it must be renamed with the same phrases-unreadable-
    // prefix as a damaged database.
    ASSERT_EQ(keptAside().size(), 1u);
    EXPECT_EQ(keptAside().begin()->second, "diario");
    EXPECT_EQ(quoteCount(), 6524);
}

TEST_F(QuoteDatabaseTest, LeftoversOfAKilledRunAreRemovedAtStart) {
    shipDatabase(10);
    installOld({3});
    // Two of the names end in arbitrary characters after .tmp-, so the cleaning has to go by a
    // pattern and not by a fixed set of names.
    const std::vector<std::string> leftovers{"phrases.db.tmp-Ab12Cd", "phrases.db.new",
                                             "phrases.db.new-journal", "phrases.db.new.tmp-x9Y8z7"};
    // The first name begins with phrases like the leftovers do, so a pattern that is too wide
    // would delete it.
    const std::vector<std::string> kept{"phrases-unreadable-20260101-120000.db", "myQuotes.json"};
    for (const std::string& name : leftovers)
        std::ofstream(appSupport() / name) << "leftover";
    for (const std::string& name : kept)
        std::ofstream(appSupport() / name) << "kept";
    QuoteDatabase q(files());
    q.versionDB = kVersionDBbuild;
    EXPECT_TRUE(q.prepareAtStart(kNow));
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(appSupport() / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(fs::exists(appSupport() / name)) << name;
    EXPECT_EQ(favouritesNow(), (std::vector<long long>{3}));
}

}  // namespace
}  // namespace brioluz

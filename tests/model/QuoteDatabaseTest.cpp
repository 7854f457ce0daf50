#include "model/QuoteDatabase.h"

#include "tests/support/PhoneFixture.h"

namespace brioluz {
namespace {

using engine::BaseDirectory;

class QuoteDatabaseTest : public testing::PhoneTest {
  protected:
    // A database with `rows` quotes, the given ids marked as favourites.
    void makeDatabase(const std::string& path, int rows, const std::vector<int>& favourites,
                      const std::string& phrase) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::remove(path);
        engine::Database db;
        ASSERT_TRUE(db.open(path));
        ASSERT_TRUE(
            db.exec("create table tabla (id integer primary key, n text, phrase text, author text, "
                    "favourites integer, amor integer); begin"));
        for (int id = 1; id <= rows; ++id)
            ASSERT_TRUE(db.run("insert into tabla values (?1, '', ?2, '-', 1, 1)", {}, id, phrase));
        for (int id : favourites)
            ASSERT_TRUE(db.run("update tabla set favourites=2 where id=?1", {}, id));
        ASSERT_TRUE(db.exec("commit"));
    }
    void shipDatabase(int rows) { makeDatabase((resources() / kShippedDB).string(), rows, {}, "nueva"); }
    void installOld(const std::vector<int>& favourites) {
        makeDatabase((appSupport() / kInstalledDB).string(), 6524, favourites, "vieja");
    }
    std::vector<long long> favouritesNow() {
        QuoteDatabase check(files());
        return check.favouriteIds().ids;
    }
    std::string phraseOf(int id) {
        QuoteDatabase check(files());
        check.openDB();
        std::string phrase;
        check.db().run(
            "select phrase from tabla where id=?1", [&](const auto& r) { phrase = *r.text("phrase"); }, id);
        return phrase;
    }
};

TEST_F(QuoteDatabaseTest, FirstRunInstallsOnceAndOpensOneConnection) {
    shipDatabase(3);
    QuoteDatabase q(files());
    EXPECT_EQ(q.install(), CopyResult::Copied);
    EXPECT_EQ(q.install(), CopyResult::TargetExists);
    EXPECT_TRUE(q.openDB());
    EXPECT_TRUE(q.openDB());
    EXPECT_EQ(phraseOf(1), "nueva");
}

TEST_F(QuoteDatabaseTest, UpdateCarriesFavouritesAcross) {
    shipDatabase(6524);
    installOld({10, 200, 6000});
    QuoteDatabase q(files());
    q.versionDB = 7;
    q.checkForUpdateDB();
    EXPECT_EQ(q.versionDB, kVersionDBbuild);
    EXPECT_TRUE(q.db().isOpen());
    EXPECT_EQ(favouritesNow(), (std::vector<long long>{10, 200, 6000}));
    EXPECT_EQ(phraseOf(11), "nueva");
    EXPECT_FALSE(files().exists("phrases.db.new", BaseDirectory::ApplicationSupport));
}

TEST_F(QuoteDatabaseTest, FavouritesMissingFromTheNewDatabaseAreDropped) {
    shipDatabase(100);
    installOld({50, 6000});
    QuoteDatabase q(files());
    q.checkForUpdateDB();
    EXPECT_EQ(favouritesNow(), (std::vector<long long>{50}));
}

TEST_F(QuoteDatabaseTest, UpToDateDatabaseIsLeftAlone) {
    shipDatabase(10);
    installOld({3});
    QuoteDatabase q(files());
    q.versionDB = kVersionDBbuild;
    q.checkForUpdateDB();
    EXPECT_EQ(phraseOf(3), "vieja");
}

// A failure at any step of the update leaves the old database with its favourites.
TEST_F(QuoteDatabaseTest, AFailedStepKeepsTheOldDatabaseAndItsFavourites) {
    for (const std::string failing : {"phrases.db", "phrases.db.new"}) {
        shipDatabase(6524);
        installOld({10, 200, 6000});
        files().failWrites = {failing};
        QuoteDatabase q(files());
        q.checkForUpdateDB();
        files().failWrites.clear();
        EXPECT_EQ(phraseOf(10), "vieja") << failing;
        EXPECT_EQ(favouritesNow(), (std::vector<long long>{10, 200, 6000})) << failing;
    }
}

TEST_F(QuoteDatabaseTest, AFailingFavouritesCountStopsTheUpdate) {
    shipDatabase(10);
    files().write(std::string(kInstalledDB), BaseDirectory::ApplicationSupport, "");  // empty: no table
    QuoteDatabase q(files());
    q.checkForUpdateDB();
    EXPECT_EQ(q.versionDB, kVersionDBbuild);
    EXPECT_EQ(files().read(std::string(kInstalledDB), BaseDirectory::ApplicationSupport), "");
}

}  // namespace
}  // namespace brioluz

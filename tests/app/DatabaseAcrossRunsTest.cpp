// The installed quote database across whole runs of the app: whatever a run left behind, the next one
// starts with every quote readable, and the version it stores is the one installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Session.h"
#include "tests/support/TestPhone.h"

namespace brioluz {
namespace {

class DatabaseAcrossRuns : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(phone_.ready()); }
    std::filesystem::path installed() const { return phone_.home() / "ApplicationSupport" / "phrases.db"; }
    QuoteDatabase& quotes() { return phone_.app().context().session.quotes; }
    long long quoteCount() {
        long long n = -1;
        quotes().db().exec("select count(*) as n from tabla", [&](const auto& r) { n = *r.integer("n"); });
        return n;
    }
    void markFavourite(int id) {
        ASSERT_TRUE(quotes().db().run("update tabla set favourites=2 where id=?1", {}, id));
    }

    testing::TestPhone phone_;
};

TEST_F(DatabaseAcrossRuns, AFirstRunStoppedBeforeItsCopyGetsTheDatabaseNextStart) {
    phone_.launchToHome();
    phone_.exit();
    // As if the first run had been stopped after storing its settings, before the copy.
    std::filesystem::remove(installed());
    phone_.launchToHome();
    EXPECT_EQ(quoteCount(), 6524);
    EXPECT_EQ(phone_.stored()["versionDB"], kVersionDBbuild);
}

TEST_F(DatabaseAcrossRuns, AnUpdateThatCouldNotBeWrittenIsTriedAgainNextStart) {
    phone_.launchToHome();
    markFavourite(42);
    phone_.exit();
    phone_.store("versionDB", kVersionDBbuild - 1);

    phone_.phone().files().refusedWrites = {"phrases.db"};
    phone_.launchToHome();
    EXPECT_EQ(quoteCount(), 6524);
    phone_.exit();
    EXPECT_EQ(phone_.stored()["versionDB"], kVersionDBbuild - 1);

    phone_.phone().files().refusedWrites.clear();
    phone_.launchToHome();
    phone_.exit();
    EXPECT_EQ(phone_.stored()["versionDB"], kVersionDBbuild);
    phone_.launchToHome();
    EXPECT_EQ(quotes().favouriteIds().ids, std::vector<long long>{42});
}

TEST_F(DatabaseAcrossRuns, ADamagedDatabaseIsReplacedAndKeptAside) {
    phone_.launchToHome();
    phone_.exit();
    std::ofstream(installed(), std::ios::trunc) << "no es una base de datos";
    phone_.launchToHome();
    EXPECT_EQ(quoteCount(), 6524);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(installed().parent_path()))
        aside += entry.path().filename().string().starts_with("phrases-unreadable-");
    EXPECT_EQ(aside, 1);
}

}  // namespace
}  // namespace brioluz

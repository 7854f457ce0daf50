#include "engine/sim/services/PhoneHome.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "engine/services/AtomicFile.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(PhoneHome, LaysOutTheFolders) {
    TempFolder dir;
    auto home = PhoneHome::open(dir / "phone", false, "/res");
    ASSERT_TRUE(home);
    for (const char* sub : {"ApplicationSupport", "Documents", "tmp", "Preferences", "Gallery"})
        EXPECT_TRUE(fs::is_directory(dir / ("phone/" + std::string(sub)))) << sub;
    EXPECT_EQ(home->resources(), "/res");
    EXPECT_EQ(home->notificationsFile(), dir / "phone/notifications.json");
    EXPECT_EQ(home->outboxFile(), dir / "phone/outbox.jsonl");
}

TEST(PhoneHome, KeepsStateUnlessWiped) {
    TempFolder dir;
    ASSERT_TRUE(PhoneHome::open(dir.path(), false));  // an empty folder may become a home
    ASSERT_TRUE(writeFileAtomically(dir / "ApplicationSupport/phrases.db", "db"));
    ASSERT_TRUE(writeFileAtomically(dir / "outbox.jsonl", "{}\n"));

    ASSERT_TRUE(PhoneHome::open(dir.path(), false));
    EXPECT_TRUE(fs::exists(dir / "ApplicationSupport/phrases.db"));

    ASSERT_TRUE(PhoneHome::open(dir.path(), true));
    EXPECT_FALSE(fs::exists(dir / "ApplicationSupport/phrases.db"));
    EXPECT_FALSE(fs::exists(dir / "outbox.jsonl"));
    EXPECT_TRUE(fs::is_directory(dir / "Preferences")) << "laid out again after the wipe";
}

TEST(PhoneHome, RefusesAFolderThatWasNeverAPhone) {
    TempFolder dir;
    ASSERT_TRUE(writeFileAtomically(dir / "thesis.tex", "years of work"));
    EXPECT_FALSE(PhoneHome::open(dir.path(), true));
    EXPECT_FALSE(PhoneHome::open(dir.path(), false));
    EXPECT_EQ(readWholeFile(dir / "thesis.tex"), "years of work");
}

#include "engine/sim/services/PhoneHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The folder a --home path names is found once, links and ".." as the system resolves them, and that
// folder alone is checked and wiped. Beside the test's two phones ("phone", "elsewhere/w") lie folders that
// are not phones ("v", "w"), and "toY" links to "elsewhere/y".
TEST(PhoneHome, ChecksAndWipesTheSameFolder) {
    struct Case {
        const char* home;  // as given, under the test folder
        const char* root;  // the phone it opens, "" when refused
    };
    const std::vector<Case> cases{
        // The system cannot walk through "missing": the check once found nothing there, the wipe hit "v".
        {"missing/../v", ""},
        {"phone/../phone", "phone"},
        {"./phone//", "phone"},
        // "toY/.." is "elsewhere", so this is the phone elsewhere/w, not the folder "w" beside the link.
        {"toY/../w", "elsewhere/w"},
        {"toY/../../v", ""},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        for (const char* folder : {"v", "w", "elsewhere/y"})
            fs::create_directories(dir / folder);
        ASSERT_TRUE(writeFileAtomically(dir / "v/thesis.tex", "years of work"));
        ASSERT_TRUE(writeFileAtomically(dir / "w/notes.txt", "mine"));
        fs::create_directory_symlink(dir / "elsewhere/y", dir / "toY");
        for (std::string phone : {"phone", "elsewhere/w"}) {
            ASSERT_TRUE(PhoneHome::open(dir / phone, false)) << phone;
            ASSERT_TRUE(writeFileAtomically(dir / (phone + "/ApplicationSupport/phrases.db"), "db"));
        }

        auto home = PhoneHome::open(dir / c.home, true);
        const std::string root = *c.root ? fs::canonical(dir.path()).string() + "/" + c.root : "";
        EXPECT_EQ(home ? home->root() : "", root) << c.home;
        for (std::string phone : {"phone", "elsewhere/w"}) {
            EXPECT_EQ(fs::exists(dir / (phone + "/ApplicationSupport/phrases.db")), phone != c.root)
                << c.home << ": " << phone;
        }
        EXPECT_EQ(readWholeFile(dir / "v/thesis.tex"), "years of work") << c.home;
        EXPECT_EQ(readWholeFile(dir / "w/notes.txt"), "mine") << c.home;
    }
}

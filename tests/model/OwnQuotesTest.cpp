/*
 * Tests how the user's own quotes move between an OwnQuotes list and myQuotes.json, above all that
 * nothing in the file is lost. A typical test ships a default, writes a file, calls installAndLoad
 * and then edits; a second OwnQuotes, or the file text itself, shows what was really saved. The
 * number given to installAndLoad is a time in seconds that names any file kept aside, and
 * failWrites makes writes to chosen names fail.
 */
#include "model/OwnQuotes.h"

#include <ctime>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/support/PhoneFixture.h"

namespace brioluz {
namespace {

using engine::BaseDirectory;

class MyQuotesTest : public testing::PhoneTest {
  protected:
    void shipDefault(const std::string& json) {
        std::filesystem::create_directories(resources() / "assets/json");
        std::ofstream(resources() / "assets/json/myQuotes.json") << json;
    }
    std::string fileText() {
        // A missing file reads as "?", which is not valid JSON and so cannot be mistaken for a
        // saved list.
        return files().read("myQuotes.json", BaseDirectory::ApplicationSupport).value_or("?");
    }
    // The contents of the files kept aside, in name order.
    std::vector<std::string> keptAside() {
        // Directory order is unspecified, so the set sorts the names before the contents are read.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(appSupport())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("myQuotes-unreadable-")) names.insert(name);
        }
        std::vector<std::string> contents;
        for (const std::string& name : names)
            contents.push_back(files().read(name, BaseDirectory::ApplicationSupport).value_or("?"));
        return contents;
    }
    // The name a file kept aside at that time gets first.
    static std::string asideName(long long seconds) {
        const std::time_t t = static_cast<std::time_t>(seconds);
        // Local time is used so that the name matches on a machine in whichever time zone. The
        // stamp takes 8 + 1 + 6 = 15 characters, well within the buffer.
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        return "myQuotes-unreadable-" + std::string(stamp) + ".json";
    }
};

TEST_F(MyQuotesTest, FirstStartInstallsTheDefaultAndLaterStartsKeepTheUsersFile) {
    shipDefault("[]");
    OwnQuotes first(files());
    first.installAndLoad(0);
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.count(), 0);
    // The spaces around the text and the blank author are trimmed away, while the line break
    // inside stays, as the checks on the second list show.
    ASSERT_TRUE(first.add(makeEntry("  Mi frase\ncon dos líneas ", " ")));

    // A fresh object knows only what is on disk, so a count of 1 shows both that the quote was
    // saved and that the default did not replace it.
    OwnQuotes second(files());
    second.installAndLoad(0);
    ASSERT_EQ(second.count(), 1);
    const OwnQuote q = *second.read(1);
    EXPECT_EQ(q.text, "Mi frase\ncon dos líneas");
    EXPECT_EQ(q.author, "");
    // Entries are matched whole, in the form text, bar, author, and with case: the same text with
    // a small m is not found.
    EXPECT_TRUE(second.find("Mi frase\ncon dos líneas|"));
    EXPECT_FALSE(second.find("mi frase\ncon dos líneas|"));
}

TEST_F(MyQuotesTest, EditsKeepOrderAndDeletingTheLastWritesAnEmptyArray) {
    shipDefault("[]");
    OwnQuotes q(files());
    q.installAndLoad(0);
    q.add("uno|A");
    q.add("dos|B");
    q.add("tres|");
    // Positions count from 1. The list goes from uno, dos, tres to uno, DOS, tres, and removing
    // the first leaves DOS, tres, so position 3 no longer exists for the update below.
    q.update(2, "DOS|B");
    q.remove(1);
    EXPECT_EQ(q.entries(), (std::vector<std::string>{"DOS|B", "tres|"}));
    EXPECT_FALSE(q.update(3, "x|"));
    q.remove(1);
    q.remove(1);
    EXPECT_EQ(fileText(), "[]");

    OwnQuotes again(files());
    again.installAndLoad(0);
    EXPECT_TRUE(again.loaded());
    EXPECT_EQ(again.count(), 0);
}

// What the file held before the app touched it survives: a file that is not a list of texts is moved
// aside at once, and a list with other elements is copied aside before its first rewrite.
TEST_F(MyQuotesTest, WhatTheListCannotHoldIsKeptAsideBeforeAnySave) {
    struct Case {
        std::string file;
        std::optional<std::vector<std::string>> loaded;  // absent: the file was moved aside
        bool copiedBeforeSave;
    };
    // Only the two texts can be loaded; the number, the null and the object would vanish at the
    // first save, which is why the whole file has to be copied first.
    const std::string mixed = "[\"uno|A\", 3, null, {\"a\": 1}, \"dos|\"]";
    for (const Case& c : std::vector<Case>{
             {"[\"medio escrito", std::nullopt, false},
             {"", std::nullopt, false},
             {"{\"1\":\"Mi frase|Yo\"}", std::nullopt, false},
             {"\"Mi frase|Yo\"", std::nullopt, false},
             {"42", std::nullopt, false},
             {"null", std::nullopt, false},
             {mixed, std::vector<std::string>{"uno|A", "dos|"}, true},
             {"[\"uno|A\", \"dos|\"]", std::vector<std::string>{"uno|A", "dos|"}, false},
             {"[]", std::vector<std::string>{}, false},
         }) {
        // Each case starts from an empty folder, or files kept aside by earlier cases would be
        // counted again.
        std::filesystem::remove_all(appSupport());
        std::filesystem::create_directories(appSupport());
        shipDefault("[]");
        files().write("myQuotes.json", BaseDirectory::ApplicationSupport, c.file);
        OwnQuotes q(files());
        q.installAndLoad(1767513600);
        if (!c.loaded) {
            EXPECT_FALSE(q.loaded()) << c.file;
            EXPECT_FALSE(files().exists("myQuotes.json", BaseDirectory::ApplicationSupport)) << c.file;
            // The content is compared exactly, so even the empty file must be kept, as one entry
            // with empty text.
            EXPECT_EQ(keptAside(), std::vector<std::string>{c.file}) << c.file;
        } else {
            EXPECT_EQ(q.entries(), *c.loaded) << c.file;
            EXPECT_EQ(fileText(), c.file) << "loading alone changes nothing: " << c.file;
            EXPECT_TRUE(keptAside().empty()) << c.file;
        }

        ASSERT_TRUE(q.add("nueva|")) << c.file;
        // The second save must not put another copy aside: the check below still expects one file
        // at most.
        ASSERT_TRUE(q.add("otra|")) << c.file;
        std::vector<std::string> expected = c.loaded.value_or(std::vector<std::string>{});
        expected.push_back("nueva|");
        expected.push_back("otra|");
        // Parsing first makes the comparison independent of spacing in the saved file.
        EXPECT_EQ(nlohmann::json::parse(fileText()), nlohmann::json(expected)) << c.file;
        const bool aside = !c.loaded || c.copiedBeforeSave;
        EXPECT_EQ(keptAside(), aside ? std::vector<std::string>{c.file} : std::vector<std::string>{})
            << c.file;
    }
}

// While the unreadable file cannot be copied aside it stays in place and no save overwrites it.
TEST_F(MyQuotesTest, NoSaveOverwritesAFileThatCouldNotBeKeptAside) {
    shipDefault("[]");
    files().write("myQuotes.json", BaseDirectory::ApplicationSupport, "{\"1\":\"Mi frase|Yo\"}");
    // Only the name for the kept copy is blocked. myQuotes.json itself could be written, so the
    // refused add below comes from the list protecting the file.
    files().failWrites = {asideName(1767513600)};
    OwnQuotes q(files());
    q.installAndLoad(1767513600);
    EXPECT_FALSE(q.add("nueva|"));
    EXPECT_FALSE(q.loaded());
    EXPECT_EQ(fileText(), "{\"1\":\"Mi frase|Yo\"}");

    files().failWrites.clear();
    // The same object recovers without loading again: this add first puts the old file aside, then
    // saves a list holding just the new quote.
    EXPECT_TRUE(q.add("nueva|"));
    EXPECT_EQ(keptAside(), std::vector<std::string>{"{\"1\":\"Mi frase|Yo\"}"});
    EXPECT_EQ(fileText(), "[\"nueva|\"]");
}

// A change whose write failed is taken back: the list shows what the next start will read.
TEST_F(MyQuotesTest, AFailedSaveLeavesTheListAsTheFileHasIt) {
    struct Case {
        const char* name;
        std::function<bool(OwnQuotes&)> change;
    };
    for (const Case& c : std::vector<Case>{
             {"add", [](OwnQuotes& q) { return q.add("tres|C"); }},
             {"update", [](OwnQuotes& q) { return q.update(1, "UNO|A"); }},
             {"remove", [](OwnQuotes& q) { return q.remove(1); }},
         }) {
        shipDefault("[]");
        files().write("myQuotes.json", BaseDirectory::ApplicationSupport, "[\"uno|A\",\"dos|B\"]");
        OwnQuotes q(files());
        q.installAndLoad(0);
        // Set after loading, so that only the save made by the change fails.
        files().failWrites = {"myQuotes.json"};
        EXPECT_FALSE(c.change(q)) << c.name;
        files().failWrites.clear();
        EXPECT_EQ(q.entries(), (std::vector<std::string>{"uno|A", "dos|B"})) << c.name;
        EXPECT_EQ(fileText(), "[\"uno|A\",\"dos|B\"]") << c.name;
    }

    // A first quote added to a list that was absent leaves it absent.
    OwnQuotes none(files());
    files().failWrites = {"myQuotes.json"};
    EXPECT_FALSE(none.add("uno|"));
    EXPECT_FALSE(none.loaded());
    files().failWrites.clear();
}

TEST_F(MyQuotesTest, LeftoversOfAKilledWriteAreRemovedAtStart) {
    shipDefault("[]");
    files().write("myQuotes.json", BaseDirectory::ApplicationSupport, "[\"uno|A\"]");
    // A write cut off halfway leaves a partial file under a temporary name, while the real file
    // beside it is still whole and must be the one loaded.
    std::ofstream(appSupport() / "myQuotes.json.tmp-Ab12Cd") << "[\"uno|A\", \"do";
    OwnQuotes q(files());
    q.installAndLoad(0);
    EXPECT_FALSE(std::filesystem::exists(appSupport() / "myQuotes.json.tmp-Ab12Cd"));
    EXPECT_EQ(q.entries(), std::vector<std::string>{"uno|A"});
}

TEST(OwnQuoteEntry, SplitsAtTheFirstBar) {
    EXPECT_EQ(readEntry("texto|autor").author, "autor");
    EXPECT_EQ(readEntry("texto|").author, "");
    // The author ends at the second bar, so the c is not part of it.
    EXPECT_EQ(readEntry("a|b|c").author, "b");
    // The expected opening is 30 bytes long, all ASCII, so substr cannot cut a character in two.
    EXPECT_EQ(readEntry(myFirstQuote).text.substr(0, 30), "Bienvenid@ a tu primera frase.");
}

}  // namespace
}  // namespace brioluz

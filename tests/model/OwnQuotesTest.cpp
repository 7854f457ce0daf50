#include "model/OwnQuotes.h"

#include <fstream>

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
        return files().read("myQuotes.json", BaseDirectory::ApplicationSupport).value_or("?");
    }
};

TEST_F(MyQuotesTest, FirstStartInstallsTheDefaultAndLaterStartsKeepTheUsersFile) {
    shipDefault("[]");
    OwnQuotes first(files());
    first.installAndLoad(0);
    ASSERT_TRUE(first.loaded());
    EXPECT_EQ(first.count(), 0);
    ASSERT_TRUE(first.add(makeEntry("  Mi frase\ncon dos líneas ", " ")));

    OwnQuotes second(files());
    second.installAndLoad(0);
    ASSERT_EQ(second.count(), 1);
    const OwnQuote q = *second.read(1);
    EXPECT_EQ(q.text, "Mi frase\ncon dos líneas");
    EXPECT_EQ(q.author, "");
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

TEST_F(MyQuotesTest, AnUnreadableFileIsMovedAsideBeforeAnySave) {
    shipDefault("[]");
    files().write("myQuotes.json", BaseDirectory::ApplicationSupport, "[\"medio escrito");
    OwnQuotes q(files());
    q.installAndLoad(1767513600);
    EXPECT_FALSE(q.loaded());
    EXPECT_FALSE(files().exists("myQuotes.json", BaseDirectory::ApplicationSupport));
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(appSupport())) {
        if (entry.path().filename().string().starts_with("myQuotes-unreadable-")) {
            keptAside = files().read(entry.path().filename().string(), BaseDirectory::ApplicationSupport) ==
                        "[\"medio escrito";
        }
    }
    EXPECT_TRUE(keptAside);
}

TEST_F(MyQuotesTest, ElementsThatAreNotTextsAreSkipped) {
    shipDefault("[\"uno|A\", 3, null, {\"a\": 1}, \"dos|\"]");
    OwnQuotes q(files());
    q.installAndLoad(0);
    EXPECT_EQ(q.entries(), (std::vector<std::string>{"uno|A", "dos|"}));
}

TEST(OwnQuoteEntry, SplitsAtTheFirstBar) {
    EXPECT_EQ(readEntry("texto|autor").author, "autor");
    EXPECT_EQ(readEntry("texto|").author, "");
    EXPECT_EQ(readEntry("a|b|c").author, "b");
    EXPECT_EQ(readEntry(myFirstQuote).text.substr(0, 30), "Bienvenid@ a tu primera frase.");
}

}  // namespace
}  // namespace brioluz

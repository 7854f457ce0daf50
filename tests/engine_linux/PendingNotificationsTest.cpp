/*
 * Checks the file-backed list of scheduled notifications and the service that delivers from it.
 * Entries are added with a due time, takeDue removes and returns those that are due, and putBack
 * restores one that could not be shown. The state lives in the file, so two objects on one path
 * see each other's changes. LinuxNotifications adds a clock and a handler on top, and hands over
 * due entries only when told that the app is in the foreground.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/linux/LinuxNotifications.h"
#include "engine/linux/PendingNotifications.h"
#include "engine/services/AtomicFile.h"
#include "engine_services/TempFolder.h"

using namespace engine;
using nlohmann::json;

TEST(PendingNotifications, ADueNotificationIsTakenExactlyOnceEvenByTwoProcesses) {
    TempFolder dir;
    // The app and the companion each open the file on their own.
    PendingNotifications app(dir / "notifications.json");
    PendingNotifications companion(dir / "notifications.json");
    ASSERT_TRUE(app.add(2000, "later", {{"id", 2}}));
    // Added second but due first: at 1500 this one is due and the one for 2000 is not, so a take
    // must go by due time and not by order of adding.
    ASSERT_TRUE(app.add(1000, "past due", {{"kind", "note"}, {"n", 17}}));

    auto first = companion.takeDue(1500);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].body, "past due");
    EXPECT_EQ(first[0].custom, json({{"kind", "note"}, {"n", 17}}));
    // Neither object may answer from a copy it read earlier: the entry taken through companion
    // must be gone for app too.
    EXPECT_TRUE(app.takeDue(1500).empty());
    EXPECT_TRUE(companion.takeDue(1500).empty());

    auto left = app.list();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].body, "later");
}

TEST(PendingNotifications, OneThatCouldNotBeShownGoesBackForTheNextTry) {
    TempFolder dir;
    PendingNotifications p(dir / "n.json");
    ASSERT_TRUE(p.add(100, "a", {{"id", 1}}));
    ASSERT_TRUE(p.add(300, "b", {}));
    auto taken = p.takeDue(200);
    ASSERT_EQ(taken.size(), 1u);
    // The entry returns with its id, due time and custom data, so the next take at 200 finds it
    // again, while "b", due at 300, stays in the list throughout.
    ASSERT_TRUE(p.putBack(taken[0]));
    auto again = p.takeDue(200);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].id, taken[0].id);
    EXPECT_EQ(again[0].custom, taken[0].custom);
    EXPECT_EQ(p.list().size(), 1u);
}

TEST(PendingNotifications, KeepsOrderAndIdsAcrossOpenings) {
    TempFolder dir;
    std::optional<int> a, b, c;
    {
        PendingNotifications p(dir / "n.json");
        a = p.add(300, "c", {});
        b = p.add(100, "a", {});
        c = p.add(200, "b", {});
    }
    PendingNotifications again(dir / "n.json");
    auto list = again.list();
    ASSERT_EQ(list.size(), 3u);
    // The list is sorted by due time: added as 300, 100, 200, it reads back as 100, 200, 300,
    // which spells "abc".
    EXPECT_EQ(list[0].body + list[1].body + list[2].body, "abc");
    EXPECT_EQ(list[0].id, *b);
    EXPECT_NE(*a, *b);
    EXPECT_NE(*b, *c);
    auto d = again.add(50, "d", {});
    ASSERT_TRUE(d);
    EXPECT_GT(*d, *c);
    EXPECT_TRUE(again.clear());
    EXPECT_TRUE(again.list().empty());
    // Ids are not given out again after the list was emptied.
    EXPECT_GT(*again.add(1, "e", {}), *d);
}

TEST(PendingNotifications, DamagedFilesAreReadAsFarAsTheyGo) {
    struct Case {
        std::string content;
        std::size_t readable;
        bool movedAside;
    };
    // Text that does not parse, or whose top level is not an object, is moved aside whole. An
    // object with a bad "pending" value stays in place and reads as empty. In the last row entry 2
    // (due time is a string) and the bare 7 are dropped, while entry 3 stays although its custom
    // value is an array, which gives 2.
    for (const auto& c : std::vector<Case>{
             {"", 0, true},
             {"{\"pending\": [{\"id\": 1, \"dueAt\": 5, \"alert\": \"x\"", 0, true},
             {"[1, 2]", 0, true},
             {R"({"pending": "none"})", 0, false},
             {R"({"pending": [{"id": 1, "dueAt": 5, "alert": "ok", "custom": {"id": 9}},
                              {"id": 2, "dueAt": "soon"}, 7, {"id": 3, "dueAt": 6, "custom": [1]}]})",
              2, false},
         }) {
        TempFolder dir;
        std::string file = dir / "n.json";
        ASSERT_TRUE(writeFileAtomically(file, c.content));
        PendingNotifications p(file);
        auto list = p.list();
        EXPECT_EQ(list.size(), c.readable) << c.content;
        for (const auto& n : list)
            EXPECT_TRUE(n.custom.is_object());
        EXPECT_EQ(std::filesystem::exists(file + ".unreadable"), c.movedAside) << c.content;
        // Damage must not block later use: the new entry joins those that could be read, so the
        // last row ends with 3.
        EXPECT_TRUE(p.add(10, "new", {}));
        EXPECT_EQ(p.list().size(), c.readable + 1) << c.content;
    }
}

TEST(LinuxNotifications, WithoutANotificationServerDueOnesWaitForTheForeground) {
    TempFolder dir;
    long long now = 1000;
    LinuxNotifications n(
        dir / "n.json", [&] { return now; }, nullptr, "Notes");
    std::vector<NotificationEvent> received;
    n.setHandler([&](const NotificationEvent& e) { received.push_back(e); });
    ASSERT_TRUE(n.schedule(60, "Body", {{"kind", "note"}, {"n", 5}}));
    // Custom data must be an object. The refused call also stores nothing, as the single pending
    // entry below shows.
    EXPECT_FALSE(n.schedule(60, "bad", json::array({1})));

    // The lambda reads now by reference, so this moves the service's clock to 1061, one second
    // past the due time of 1060.
    now += 61;
    n.deliverDue(false);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(n.pending().size(), 1u);

    n.deliverDue(true);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].applicationState, "active");
    EXPECT_EQ(received[0].body, "Body");
    EXPECT_EQ(received[0].custom["n"], 5);
    n.deliverDue(true);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(n.pending().empty());
}

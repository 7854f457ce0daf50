/*
 * Checks how the simulated phone grants, remembers and records the notification permission. The
 * outcome depends on the API level, on an answer set earlier with set, and on whether requests are
 * granted by default. Answers are kept in a file, so a second SimPermissions on the same path sees
 * them, and requests leave a line in the outbox.
 */
#include "engine/sim/services/SimPermissions.h"

#include <gtest/gtest.h>

#include "TempFolder.h"

using namespace engine;

namespace {
struct Permission : ::testing::Test {
    TempFolder dir;
    Outbox outbox{dir / "outbox.jsonl", [] { return 0LL; }};
    // Instances made here share one file, so a later one starts from what an earlier one stored.
    SimPermissions make(int apiLevel, bool grantOnRequest = true) {
        return SimPermissions(dir / "permissions.json", outbox, apiLevel, grantOnRequest);
    }
};
}  // namespace

TEST_F(Permission, Android13AsksAndRemembers) {
    auto permissions = make(34);
    EXPECT_FALSE(permissions.isGranted(kPostNotifications)) << "a new installation holds nothing";
    // Optional, so that a callback which never ran differs from the answer false. It is checked
    // straight after request, which therefore answers before it returns.
    std::optional<bool> answer;
    permissions.request(kPostNotifications, "Low", [&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(permissions.isGranted(kPostNotifications));
    EXPECT_TRUE(make(34).isGranted(kPostNotifications)) << "kept by the phone";

    auto lines = outbox.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "permission");
    EXPECT_EQ(lines[0]["name"], kPostNotifications);
    EXPECT_EQ(lines[0]["urgency"], "Low");
    EXPECT_EQ(lines[0]["prompted"], true);
    EXPECT_EQ(lines[0]["granted"], true);
}

TEST_F(Permission, ARefusalSetByAFlowHolds) {
    auto permissions = make(33);
    // This phone would grant on request, but the stored refusal wins and the request is answered
    // with false.
    permissions.set(kPostNotifications, false);
    std::optional<bool> answer;
    permissions.request(kPostNotifications, "Low", [&](bool granted) { answer = granted; });
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(permissions.isGranted(kPostNotifications));
    permissions.set(kPostNotifications, true);
    EXPECT_TRUE(permissions.isGranted(kPostNotifications));
    // A new instance that refuses requests still lists the permission, since its answer comes from
    // the file.
    EXPECT_EQ(make(33, false).granted(), std::vector<std::string>{std::string(kPostNotifications)});
}

TEST_F(Permission, OlderAndotherSystemsDoNotPrompt) {
    // Even with grantOnRequest false the permission is held, because below API 33 there is nothing
    // to ask.
    auto older = make(30, false);
    EXPECT_TRUE(older.isGranted(kPostNotifications)) << "granted at installation before API 33";
    older.request(kPostNotifications, "Low", {});
    // API level 0 is a system other than Android: the request neither prompts nor grants. It has
    // its own file, apart from the older phone's answers.
    auto ios = SimPermissions(dir / "ios.json", outbox, 0);
    ios.request(kPostNotifications, "Low", {});
    EXPECT_FALSE(ios.isGranted(kPostNotifications));
    for (const auto& line : outbox.lines())
        EXPECT_EQ(line["prompted"], false);
}

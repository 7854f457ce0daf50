// The phone's own state files as a damaged phone may hold them: every reader starts clean, keeps what it
// could not read aside, and says so in one console line.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/WholeFile.h"
#include "engine/sim/services/SimPhone.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr long long kNow = 1768467600;  // 2026-01-15 09:00 UTC

// The entries of a folder whose names start with `prefix`.
std::vector<std::string> entriesStartingWith(const std::string& dir, const std::string& prefix) {
    // Holds full paths, in whatever order the directory iterator yields them, so callers check the
    // size before they use an index.
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with(prefix)) found.push_back(e.path().string());
    return found;
}

// Walks the text from newline to newline and compares the start of each line. "a: x\na: y" with
// prefix "a: " gives 2: the second line begins at 5, and having no newline after it, it is counted
// before the loop breaks. Empty text gives 0.
int linesStartingWith(const std::string& text, const std::string& prefix) {
    int n = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (text.compare(start, prefix.size(), prefix) == 0) ++n;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return n;
}

}  // namespace

TEST(DamagedState, NotificationFileFieldsOfTheWrongType) {
    // Wrong types, numbers no id or time can hold (1e300, -4, 2^64-1), wrong outer shapes, JSON
    // cut off in the middle and an empty file. One bad field condemns the whole file. The third
    // shape carries a usable nextId of 3, yet the id scheduled below is 1, so nothing is salvaged
    // from it.
    const std::vector<std::string> shapes{
        R"({"nextId":"a","pending":[],"shade":[]})",
        R"({"nextId":1.5e300})",
        R"({"nextId":3,"pending":[{"id":"7","dueAt":1768467700,"alert":"x"}]})",
        R"({"pending":[{"id":7,"dueAt":"1768467700","alert":"x"}]})",
        R"({"pending":[{"id":1e300,"dueAt":1768467700}]})",
        R"({"pending":[{"id":-4,"dueAt":1768467700}]})",
        R"({"pending":[{"id":7,"dueAt":18446744073709551615}]})",
        R"({"pending":[{"id":7,"dueAt":1768467700,"custom":[1,2]}]})",
        R"({"pending":{"id":7}})",
        R"({"pending":[7]})",
        R"({"shade":[{"id":2,"deliveredAt":1768467600,"alert":42}]})",
        R"({"shade":[{"id":2,"deliveredAt":true}]})",
        R"({"shade":"none"})",
        R"([{"id":1}])",
        R"("notifications")",
        R"({"pending":[{"id":7,"dueAt":17684)",
        "",
    };
    for (const auto& shape : shapes) {
        TempFolder dir;
        const std::string file = dir / "notifications.json";
        ASSERT_TRUE(writeFileAtomically(file, shape));
        // The capture has to start before the constructor, because that is where the file is read
        // and the complaint printed.
        testing::internal::CaptureStderr();
        SimNotifications notifications(file, [] { return kNow; });
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(notifications.pending().empty()) << shape;
        EXPECT_TRUE(notifications.shade().empty()) << shape;
        EXPECT_EQ(linesStartingWith(console, "notifications: "), 1) << shape << "\n" << console;
        const auto aside = entriesStartingWith(dir.path(), "notifications-unreadable-");
        // Must be an ASSERT, since the next line indexes the list.
        ASSERT_EQ(aside.size(), 1u) << shape;
        EXPECT_EQ(readWholeFile(aside[0]), shape) << "kept as it was";
        // The phone goes on: the next notification gets a fresh id and is saved.
        EXPECT_EQ(notifications.schedule(60, "hola", nullptr), 1) << shape;
        // A second service on the same path proves that the replacement file was written and can
        // be read.
        EXPECT_EQ(SimNotifications(file, [] { return kNow; }).pending().size(), 1u) << shape;
    }
}

TEST(DamagedState, ReadableNotificationFilesKeepEveryEntry) {
    TempFolder dir;
    const std::string file = dir / "notifications.json";
    // Odd but readable: nextId lies below ids already in use, one custom is null, an alert and
    // deliveredAt are missing, and there is an unknown key. None of this counts as damage. The
    // entry due at ...650 is listed second but must come out first.
    ASSERT_TRUE(writeFileAtomically(file, R"({"nextId":2,"pending":[{"id":9,"dueAt":1768467700,
        "alert":"b","custom":null},{"id":4,"dueAt":1768467650}],"shade":[{"id":3,"alert":"a"}],"extra":1})"));
    SimNotifications notifications(file, [] { return kNow; });
    ASSERT_EQ(notifications.pending().size(), 2u);
    EXPECT_EQ(notifications.pending()[0].id, 4) << "soonest first";
    EXPECT_EQ(notifications.shade().size(), 1u);
    // The highest id in the file is 9, so the next is 10; trusting the stored nextId of 2 would
    // lead to an id that collides later.
    EXPECT_EQ(notifications.schedule(60, "c", nullptr), 10) << "above every id in the file";
    EXPECT_TRUE(entriesStartingWith(dir.path(), "notifications-unreadable-").empty());
}

// A folder (or another non-file) where a state file belongs: the phone starts, moves it aside and writes a
// new file in its place.
TEST(DamagedState, FoldersInPlaceOfFiles) {
    // One state file and how to exercise its owner. The two functions take the phone as an
    // argument because each case creates its own.
    struct Case {
        std::string file;  // under the home
        std::string who;   // how its console line starts
        std::function<bool(SimPhone&)> startsClean;
        std::function<bool(SimPhone&)> writes;
    };
    const std::vector<Case> cases{
        {"Preferences/app.json", "preferences: ",
         [](SimPhone& p) {
             // A missing value alone would look like a fresh phone; foundDamaged tells the two
             // apart.
             return !p.preferences().read("app", "level") && p.preferences().foundDamaged("app");
         },
         [](SimPhone& p) {
             return p.preferences().write("app", {{"level", 3.0}});
         }},
        {"notifications.json",
         "notifications: ", [](SimPhone& p) { return p.notifications().pending().empty(); },
         [](SimPhone& p) { return p.notifications().schedule(60, "hola", nullptr).has_value(); }},
        {"permissions.json",
         "permissions: ", [](SimPhone& p) { return !p.permissions().isGranted(kPostNotifications); },
         [](SimPhone& p) {
             // The result of set is read back through isGranted, to give the bool that the case
             // needs.
             p.permissions().set(kPostNotifications, true);
             return p.permissions().isGranted(kPostNotifications);
         }},
        {"outbox.jsonl", "outbox: ", [](SimPhone& p) { return p.outbox().lines().empty(); },
         [](SimPhone& p) {
             return p.outbox().append("clipboard", {{"text", "hola"}});
         }},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        SimPhoneOptions options;
        options.home = dir / "phone";
        options.device = defaultDevice();
        options.wallSeconds = [] { return kNow; };
        // The first phone lays out the home and is gone at the end of this line, so none is
        // running while the folder is planted.
        ASSERT_TRUE(SimPhone::create(options));
        const std::string path = options.home + "/" + c.file;
        fs::create_directories(path + "/inside");
        // Content inside shows later whether the folder was moved whole or emptied on the way.
        ASSERT_TRUE(writeFileAtomically(path + "/inside/kept.txt", "kept"));

        // The capture spans creation and the first check, so the line is counted whether a service
        // reads its file at start or on first use.
        testing::internal::CaptureStderr();
        auto phone = SimPhone::create(options);
        ASSERT_TRUE(phone) << c.file;
        EXPECT_TRUE(c.startsClean(*phone)) << c.file;
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(linesStartingWith(console, c.who), 1) << c.file << "\n" << console;

        const std::string stem = fs::path(path).stem().string();
        const auto aside = entriesStartingWith(fs::path(path).parent_path(), stem + "-unreadable-");
        ASSERT_EQ(aside.size(), 1u) << c.file;
        EXPECT_EQ(readWholeFile(aside[0] + "/inside/kept.txt"), "kept") << c.file;
        EXPECT_TRUE(c.writes(*phone)) << c.file;
        // A file cannot be renamed over a folder, so a regular file here means that the path had
        // been cleared before the write.
        EXPECT_TRUE(fs::is_regular_file(path)) << c.file;
    }
}

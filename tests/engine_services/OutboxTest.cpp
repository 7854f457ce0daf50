/*
 * Checks what the app hands over to the rest of the phone: shares, clipboard text, web addresses
 * and store requests. The services append JSON lines to one Outbox, and those that show something
 * also add to PhoneSheets, so a test calls a service and then reads these two. Lines keep the
 * order of the calls, which lets tests address them by index. Services differ in what they do with
 * a refused request: some record it, the share sheet does not.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/sim/services/SimClipboard.h"
#include "engine/sim/services/SimFiles.h"
#include "engine/sim/services/SimShareSheet.h"
#include "engine/sim/services/SimStore.h"
#include "engine/sim/services/SimUrlOpener.h"

using namespace engine;
using nlohmann::json;

namespace {
// Members are declared in the order they depend on each other: the outbox takes its path from
// home, and share is built from files, outbox and sheets. Moving one above what it uses would hand
// over an object not yet constructed.
struct Handover : ::testing::Test {
    TempFolder dir;
    PhoneHome home = *PhoneHome::open(dir / "phone", false, dir / "resources");
    long long now = 1768467600;
    Outbox outbox{home.outboxFile(), [this] { return now; }};
    PhoneSheets sheets;
    SimFiles files{home};
    SimShareSheet share{files, outbox, sheets};

    // ASSERT_EQ cannot be used in a function that returns a value, so an empty outbox is reported
    // and then answered with a null json instead of calling back() on nothing.
    json onlyLine() {
        auto lines = outbox.lines();
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? json() : lines.back();
    }
};
}  // namespace

TEST_F(Handover, ActivitySheetItems) {
    // Written before sharing because the outbox line records the picture's size: "12345" gives
    // bytes 5.
    ASSERT_TRUE(files.write("card.jpeg", BaseDirectory::Temporary, "12345"));
    ASSERT_TRUE(share.canShowActivitySheet());
    share.showActivitySheet({ActivityItem::text("Try this app"),
                             ActivityItem::link("https://example.org/app"),
                             ActivityItem::pictureFile(BaseDirectory::Temporary, "card.jpeg")});
    json line = onlyLine();
    EXPECT_EQ(line["kind"], "share");
    EXPECT_EQ(line["time"], now);
    EXPECT_EQ(line["sheet"], "activity");
    // Compared as parsed JSON, so the order of keys within an object does not matter, but the
    // order of the items does.
    EXPECT_EQ(line["items"], json::parse(R"([
        {"type": "text", "value": "Try this app"},
        {"type": "link", "value": "https://example.org/app"},
        {"directory": "temporary", "name": "card.jpeg", "bytes": 5, "type": "picture"}])"));
    ASSERT_TRUE(sheets.current());
    // One line on the sheet for each of the three items.
    EXPECT_EQ(sheets.current()->lines.size(), 3u);
}

TEST_F(Handover, SharePopupWithAndWithoutPicture) {
    share.showSharePopup({"social", "A shared line · ñ", std::nullopt, std::nullopt});
    // The picture file does not exist, yet the popup is still shown and recorded, with -1 in place
    // of a size.
    share.showSharePopup({"social", "Another line", SharedPicture{BaseDirectory::Temporary, "missing.jpeg"},
                          "https://example.org/app"});
    auto lines = outbox.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["message"], "A shared line · ñ");
    // Options that were not given leave their keys out altogether, rather than writing null.
    EXPECT_FALSE(lines[0].contains("picture"));
    EXPECT_FALSE(lines[0].contains("link"));
    EXPECT_EQ(lines[1]["picture"]["bytes"], -1) << "a picture that was not written shows as missing";
    EXPECT_EQ(lines[1]["link"], "https://example.org/app");
    // The second popup does not replace the first; both are held.
    EXPECT_EQ(sheets.size(), 2u);
}

TEST_F(Handover, UnavailableShareSheetShowsNothing) {
    share.setAvailable(false);
    EXPECT_FALSE(share.canShowActivitySheet());
    EXPECT_FALSE(share.canShowSharePopup("social"));
    // Calling show without heeding the can-show answers is harmless: neither a line nor a sheet
    // results.
    share.showActivitySheet({ActivityItem::text("x")});
    share.showSharePopup({"social", "x", std::nullopt, std::nullopt});
    EXPECT_TRUE(outbox.lines().empty());
    EXPECT_FALSE(sheets.current());
}

TEST_F(Handover, ClipboardCopiesAreRecorded) {
    SimClipboard clipboard(outbox, SimClipboard::Backend::Memory);
    // put changes the text as another app would, without a line in the outbox; setText is the
    // app's own copy and adds one.
    clipboard.put("from outside");
    EXPECT_EQ(clipboard.text(), "from outside");
    EXPECT_TRUE(outbox.lines().empty()) << "only what the app copies is its handover";
    clipboard.setText("Copied text · ñ");
    EXPECT_EQ(clipboard.text(), "Copied text · ñ");
    json line = onlyLine();
    EXPECT_EQ(line["kind"], "clipboard");
    EXPECT_EQ(line["text"], "Copied text · ñ");
}

TEST_F(Handover, AddressesOpenOnlyWhenWellFormed) {
    SimUrlOpener urls(outbox, sheets);  // no real browser in tests
    struct Case {
        std::string url;
        bool opened;
    };
    std::vector<Case> cases{{"https://example.org/privacy", true},
                            {"http://example.org", true},
                            {"mailto:hello@example.org", true},
                            {"", false},
                            {"javascript:alert(1)", false},
                            {"https://example.org/a b", false},
                            {"https://", false},
                            {"https://x.org/\n--flag", false}};
    for (const auto& c : cases)
        EXPECT_EQ(urls.openUrl(c.url), c.opened) << c.url;
    auto lines = outbox.lines();
    // Refused addresses are recorded as well, with opened false, so there are 8 lines, but just
    // the 3 opened ones add a sheet.
    ASSERT_EQ(lines.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(lines[i]["kind"], "openUrl");
        EXPECT_EQ(lines[i]["url"], cases[i].url);
        EXPECT_EQ(lines[i]["opened"], cases[i].opened);
    }
    EXPECT_EQ(sheets.size(), 3u);
}

TEST_F(Handover, StoreRequests) {
    SimStore store(outbox, sheets);
    int ready = 0;
    // The listener calls back into the store while listeners are being run, so runReadyListeners
    // has to cope with that.
    store.initReviewPrompt([&](bool isReady) {
        EXPECT_TRUE(isReady);
        ++ready;
        store.showReviewPrompt();
    });
    EXPECT_EQ(ready, 0) << "ready comes on the next frame, not inside the call";
    store.runReadyListeners();
    // A listener is used once: the second run does not call it again, so ready stays at 1.
    store.runReadyListeners();
    EXPECT_EQ(ready, 1);

    EXPECT_TRUE(store.showRatingPopup("1234567890"));
    EXPECT_TRUE(store.showStorePage("com.example.otherapp"));
    // options() gives access to the store's live settings, so the change applies to the calls that
    // follow.
    store.options().storePageAvailable = false;
    EXPECT_FALSE(store.canShowStorePage());
    EXPECT_FALSE(store.showStorePage("com.example.otherapp"));

    auto lines = outbox.lines();
    // The lines are prompt init, prompt show, rating popup, and the store page twice. The refused
    // store page is recorded with shown false, and asking canShowStorePage adds nothing.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "reviewPrompt");
    EXPECT_EQ(lines[0]["step"], "init");
    EXPECT_EQ(lines[1]["step"], "show");
    EXPECT_EQ(lines[2]["kind"], "ratingPopup");
    EXPECT_EQ(lines[2]["appId"], "1234567890");
    EXPECT_EQ(lines[3]["kind"], "storePage");
    EXPECT_EQ(lines[3]["shown"], true);
    EXPECT_EQ(lines[4]["shown"], false);
}

TEST_F(Handover, AReviewPromptThatNeverGetsReady) {
    SimStoreOptions options;
    options.reviewPromptGetsReady = false;
    SimStore store(outbox, sheets, options);
    bool heard = false;
    // When the prompt does not get ready the listener is not called at all, not even with false,
    // so an app must not wait for an answer.
    store.initReviewPrompt([&](bool) { heard = true; });
    store.runReadyListeners();
    EXPECT_FALSE(heard);
}

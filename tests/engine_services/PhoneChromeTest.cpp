/*
 * Checks what the simulated phone draws around the app: sheets, status bar, notification banner
 * and shade. A test changes the SimPhone, calls chrome.update, and then looks up named nodes on
 * the stage and the texts inside them. Changes show up with the next update, so each step is
 * followed by one. Its first argument is the wall clock in seconds, the second a running time in
 * milliseconds that decides when the banner goes.
 */
#include "engine/sim/services/PhoneChrome.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/display/Text.h"

using namespace engine;

namespace {

// Every text drawn under a node, front to back order not needed.
void collectTexts(const Node& node, std::vector<std::string>& out) {
    // The kind is tested before each cast because static_cast does not check it; other kinds of
    // node are passed over.
    if (node.kind() == NodeKind::Text) out.push_back(static_cast<const Text&>(node).text());
    if (node.kind() == NodeKind::Group)
        for (const auto& c : static_cast<const Group&>(node).children())
            collectTexts(*c, out);
}

struct Chrome : ::testing::Test {
    TempFolder dir;
    long long now = 1768467600;
    // A lambda called on the spot, so the options can be filled in within a member initialiser. It
    // uses dir and now, which must therefore be declared above it, and chrome below needs both
    // stage and phone.
    std::unique_ptr<SimPhone> phone = [this] {
        SimPhoneOptions o;
        o.home = dir.path();
        o.device = defaultDevice();
        o.device.setApp({.name = "Lector",
                         .packageName = "org.example.lector",
                         .reviewPromptTitle = "¿Te gusta Lector?"});
        o.wallSeconds = [this] { return now; };
        return SimPhone::create(o);
    }();
    StagePtr stage = Stage::create(defaultDevice());
    PhoneChrome chrome{*stage, *phone};

    // Gives an empty list both when no node has that name and when the node holds no text, so an
    // empty result means that nothing can be read there.
    std::vector<std::string> textsOf(const std::string& name) {
        std::vector<std::string> texts;
        if (auto node = stage->findByName(name)) collectTexts(*node, texts);
        return texts;
    }
    bool contains(const std::string& name, const std::string& text) {
        auto texts = textsOf(name);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

}  // namespace

TEST_F(Chrome, ASheetShowsWhatWasSharedUntilClosed) {
    phone->share().showSharePopup({"social", "Try this app", std::nullopt, "https://example.org/app"});
    chrome.update(now, 0);
    EXPECT_TRUE(contains("phone.sheet", "Try this app"));
    EXPECT_TRUE(contains("phone.sheet", "https://example.org/app"));
    auto close = stage->findByName("phone.sheet.close");
    ASSERT_TRUE(close && close->onTap);
    // The handler is called directly, with no touch position involved. The sheet's texts are gone
    // after the next update.
    close->onTap(TapEvent{});
    chrome.update(now, 16);
    EXPECT_TRUE(textsOf("phone.sheet").empty());
}

TEST_F(Chrome, TheStoreReviewPromptNamesTheApp) {
    phone->store().showReviewPrompt();
    chrome.update(now, 0);
    // The title comes from the app data set in the fixture.
    EXPECT_TRUE(contains("phone.sheet", "¿Te gusta Lector?"));
}

TEST_F(Chrome, StatusBarFollowsTheApp) {
    phone->control().setStatusBar(false, StatusBarStyle::Default);
    chrome.update(now, 0);
    EXPECT_TRUE(textsOf("phone.statusBar").empty());
    phone->control().setStatusBar(true, StatusBarStyle::LightTransparent);
    chrome.update(now, 16);
    // Makes sure the device has a status bar at all before its contents are counted.
    ASSERT_GT(stage->statusBarHeight(), 0);
    EXPECT_EQ(textsOf("phone.statusBar").size(), 2u) << "the clock and the battery";
}

TEST_F(Chrome, BannerThenShadeTap) {
    // Without the permission the notification would not reach the shade.
    phone->permissions().set(kPostNotifications, true);
    phone->notifications().schedule(60, "El amor todo lo puede", {{"id", "12"}});
    // Moves the clock to exactly the due time; frame then delivers, and the suspended state sends
    // the notification to the phone instead of the app.
    now += 60;
    phone->frame(now, AppRunState::Suspended);
    chrome.update(now, 1000);
    EXPECT_TRUE(contains("phone.banner", "El amor todo lo puede"));
    EXPECT_TRUE(contains("phone.banner", "Lector")) << "the app on the phone, by its name";
    // The banner appeared at 1000, and it is already gone once exactly kBannerMs has passed.
    chrome.update(now, 1000 + PhoneChrome::kBannerMs);
    EXPECT_TRUE(textsOf("phone.banner").empty()) << "the banner goes after a while";

    std::optional<std::size_t> tapped;
    // Set before the tap, as the chrome reports the row's index through this callback.
    chrome.onShadeTap = [&](std::size_t i) { tapped = i; };
    chrome.setShadeShown(true);
    chrome.update(now, 6000);
    EXPECT_TRUE(contains("phone.shade", "El amor todo lo puede"));
    EXPECT_TRUE(contains("phone.shade", "Lector"));
    // Rows are named by their index in the shade, and that index is what the callback receives.
    auto row = stage->findByName("phone.shade.0");
    ASSERT_TRUE(row && row->onTap);
    row->onTap(TapEvent{});
    EXPECT_EQ(tapped, 0u);
    // Tapping a row also closes the shade.
    EXPECT_FALSE(chrome.shadeShown());
}

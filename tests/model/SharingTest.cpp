// Sharing the app and a quote: the links, the shared text, and what the share sheet receives on each
// platform, or the alert when it cannot be shown.
#include <gtest/gtest.h>

#include "model/Sharing.h"
#include "tests/support/StoreFixture.h"

namespace brioluz {
namespace {

using nlohmann::json;

// The two links differ only in the Amazon row. appURL takes no store, so that build still gets the
// Play address from it, while recommendationLink also looks at the store and gives the Amazon
// page. An empty package is not replaced by a default: the Android address then simply ends at
// "id=". On iOS the package does not appear in the address at all.
TEST(SharingLinks, PointToTheStoreOfTheBuild) {
    struct Case {
        std::string platform, store, package, appURL, recommendation;
    };
    for (const auto& c :
         std::vector<Case>{{"ios", "apple", "com.brioluz.frases", "https://apps.apple.com/app/id1570936482",
                            "https://apps.apple.com/app/id1570936482"},
                           {"android", "google", "com.brioluz.frases",
                            "https://play.google.com/store/apps/details?id=com.brioluz.frases",
                            "https://play.google.com/store/apps/details?id=com.brioluz.frases"},
                           {"android", "amazon", "com.brioluz.frases",
                            "https://play.google.com/store/apps/details?id=com.brioluz.frases",
                            "https://www.amazon.com/gp/mas/dl/android?p=com.brioluz.frases"},
                           {"android", "google", "", "https://play.google.com/store/apps/details?id=",
                            "https://play.google.com/store/apps/details?id="}}) {
        EXPECT_EQ(appURL(platformNamed(c.platform), c.package), c.appURL) << c.platform << " " << c.store;
        EXPECT_EQ(recommendationLink(platformNamed(c.platform), storeNamed(c.store), c.package),
                  c.recommendation)
            << c.platform << " " << c.store;
    }
}

// An author is joined with a "~" only when the flag is set and the name is not empty, so the third
// row, with the flag on and no name, must not end in a dangling "~". Nothing is trimmed or
// reflowed: the line break inside the quote and the spaces around " Anónimo " come through as they
// were given.
TEST(SharedQuoteText, JoinsTheAuthorOnlyWhenOneIsShown) {
    struct Case {
        std::string quote, author;
        bool withAuthor;
        std::string shared;
    };
    for (const auto& c :
         std::vector<Case>{{"Sé tú mismo.", "Oscar Wilde", true, "Sé tú mismo.~Oscar Wilde"},
                           {"Sé tú mismo.", "Oscar Wilde", false, "Sé tú mismo."},
                           {"Sé tú mismo.", "", true, "Sé tú mismo."},
                           {"Línea uno\nlínea dos", " Anónimo ", true, "Línea uno\nlínea dos~ Anónimo "}}) {
        EXPECT_EQ(sharedQuoteText(c.quote, c.author, c.withAuthor), c.shared) << c.quote;
    }
}

// Each test opens a phone profile first, shares through ctx, then reads what was handed to the
// share sheet as JSON. The profile decides the form expected: "sheet" is "popup" with separate
// fields on Android, "activity" with a list of items on the iPhone.
class Sharing : public testing::StoreTest {
  protected:
    // EXPECT is used because the ASSERT macros can only return from a void function. The test goes
    // on after a wrong count, so the empty check is what keeps front() from being called on an
    // empty list.
    json onlyShare() {
        auto shares = handedOver("share");
        EXPECT_EQ(shares.size(), 1u);
        return shares.empty() ? json() : shares.front();
    }
    // Call it after openPhone and before sharing the picture. The name must match the one passed
    // to shareTheQuote, and the text is 10 bytes long, which is the size the picture tests expect
    // to find in the share.
    void writeCard() {
        ASSERT_TRUE(rt().services().files->write("share_brioluz.jpeg", kDirectoryToSave, "jpeg bytes"));
    }
};

TEST_F(Sharing, RecommendationOnAndroidIsOneMessageWithOneLink) {
    openPhone("android");
    shareApp(ctx->shareContext());
    const json share = onlyShare();
    EXPECT_EQ(share["sheet"], "popup");
    // No channel was passed to shareApp, so this also fixes its default.
    EXPECT_EQ(share["channel"], "social");
    EXPECT_EQ(share["message"], "Recomendar Brioluz");
    EXPECT_EQ(share["link"], "https://play.google.com/store/apps/details?id=com.brioluz.frases");
    EXPECT_FALSE(share.contains("picture"));
}

TEST_F(Sharing, RecommendationOnIosIsATextItemAndALinkItem) {
    openPhone("iphone");
    shareApp(ctx->shareContext(), "social");
    const json share = onlyShare();
    EXPECT_EQ(share["sheet"], "activity");
    // JSON arrays compare by position, so the text item has to come before the link item. Each
    // inner list of name and value pairs becomes an object.
    EXPECT_EQ(share["items"],
              (json::array({{{"type", "text"}, {"value", "Recomendar Brioluz"}},
                            {{"type", "link"}, {"value", "https://apps.apple.com/app/id1570936482"}}})));
}

TEST_F(Sharing, RecommendationInAnAmazonBuildCarriesTheAmazonPage) {
    openPhone("amazon");
    shareApp(ctx->shareContext());
    EXPECT_EQ(onlyShare()["link"], "https://www.amazon.com/gp/mas/dl/android?p=com.brioluz.frases");
}

TEST_F(Sharing, TextFromTheViewerNeverCarriesTheLink) {
    openPhone("android");
    shareTheQuote(ctx->shareContext(), ShareKind::Text, "", "social", "Sé tú mismo.", "Oscar Wilde", true);
    const json share = onlyShare();
    EXPECT_EQ(share["message"], "Sé tú mismo.~Oscar Wilde");
    EXPECT_FALSE(share.contains("link"));
    EXPECT_FALSE(share.contains("picture"));

    // Opening the second phone must start with an empty record of shares; otherwise onlyShare
    // would count the Android share as well and find two.
    openPhone("iphone");
    shareTheQuote(ctx->shareContext(), ShareKind::Text, "", "social", "Sé tú mismo.", "Oscar Wilde", false);
    EXPECT_EQ(onlyShare()["items"], (json::array({{{"type", "text"}, {"value", "Sé tú mismo."}}})));
}

TEST_F(Sharing, PictureOnAndroidGoesWithTheMessageAndTheStoreLink) {
    openPhone("android");
    writeCard();
    shareTheQuote(ctx->shareContext(), ShareKind::Picture, "share_brioluz.jpeg", "social", "Sé tú mismo.",
                  "Oscar Wilde", true);
    const json share = onlyShare();
    // With a picture, the message is this fixed sentence and neither the quote nor its author,
    // although both are passed in.
    EXPECT_EQ(share["message"], "Comparte Frases Motivacionales con esta App motivacional.");
    // This is how the share names kDirectoryToSave, where writeCard put the file.
    EXPECT_EQ(share["picture"]["directory"], "temporary");
    EXPECT_EQ(share["picture"]["name"], "share_brioluz.jpeg");
    EXPECT_EQ(share["picture"]["bytes"], 10);
    EXPECT_EQ(share["link"], "https://play.google.com/store/apps/details?id=com.brioluz.frases");
}

TEST_F(Sharing, PictureOnIosIsThePictureAlone) {
    openPhone("iphone");
    writeCard();
    shareTheQuote(ctx->shareContext(), ShareKind::Picture, "share_brioluz.jpeg", "social", "Sé tú mismo.",
                  "Oscar Wilde", true);
    const json items = onlyShare()["items"];
    // A message or a link beside the picture would make this two or more. The test stops here on a
    // wrong size because the lines below index the first item.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["type"], "picture");
    EXPECT_EQ(items[0]["name"], "share_brioluz.jpeg");
    EXPECT_EQ(items[0]["bytes"], 10);
}

// The same missing share sheet has three outcomes: a recommendation on Android or Amazon raises
// one alert, a quote on Android raises another with its own title, and the iPhone raises none.
TEST_F(Sharing, WithoutAShareSheetAndroidSaysSoAndIosStaysSilent) {
    struct Case {
        std::string profile;
        std::function<void(AppContext&)> share;
        std::string title, message;
    };
    // The context is a parameter, not a capture, because each row opens another phone and the
    // action must run on the context of that row.
    const auto recommend = [](AppContext& c) { shareApp(c.shareContext()); };
    const auto quote = [](AppContext& c) {
        shareTheQuote(c.shareContext(), ShareKind::Text, "", "social", "Hola", "Yo", true);
    };
    for (const auto& c :
         std::vector<Case>{{"android", recommend, "Es imposible enviar su mensaje",
                            "Por favor, configure su cuenta social o verifique su conexión."},
                           {"amazon", recommend, "Es imposible enviar su mensaje",
                            "Por favor, configure su cuenta social o verifique su conexión."},
                           {"android", quote, "Upps...", "Por favor, revisa tu conexión a internet."},
                           {"iphone", recommend, "", ""},
                           {"iphone", quote, "", ""}}) {
        openPhone(c.profile);
        // This comes after openPhone, since it changes the phone opened for this row and has to be
        // in force before the share is tried.
        phone->share().setAvailable(false);
        c.share(*ctx);
        EXPECT_TRUE(handedOver("share").empty()) << c.profile;
        const engine::AlertPtr alert = topAlert();
        // An empty title marks a row that expects no alert. It has to skip the checks below, which
        // read through the alert pointer.
        if (c.title.empty()) {
            EXPECT_FALSE(alert) << c.profile;
            continue;
        }
        ASSERT_TRUE(alert) << c.profile;
        EXPECT_EQ(alert->title(), c.title);
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->buttons(), std::vector<std::string>{"OK"});
    }
}

}  // namespace
}  // namespace brioluz

// The quote card on the simulated Android phone: the share menu, the quote shared as text and as a
// picture file, the save to the gallery, and the rate moment of the first share after a reminder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "core/Navigation.h"
#include "engine/image/Image.h"
#include "engine/native/Alert.h"
#include "engine/render/Renderer.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"
#include "screens/viewer/CardPicture.h"
#include "screens/viewer/QuoteViewer.h"
#include "tests/support/OnHome.h"
#include "tests/support/ShownText.h"

namespace brioluz {
namespace {

using nlohmann::json;

class QuoteCard : public testing::OnHome {
  protected:
    // A quote of the collection with an author line.
    QuoteViewer& openQuoteWithAuthor() {
        long long id = 0;
        context().session.quotes.db().exec(
            "SELECT id FROM tabla WHERE author != '-' AND phrase NOT LIKE '%(%' LIMIT 1",
            [&](const engine::SqlRow& row) { id = row.integerAt(0).value_or(0); });
        scenes().gotoScene(std::string(scene::search), {0});
        host_->advance(100);
        return open({{"type", 3}, {"category", "Brioluz"}, {"id", id}});
    }
    engine::NodePtr node(const std::string& name) { return viewerNode(name); }
    bool menuOpen() {
        const engine::NodePtr menu = node("shareMenu");
        return menu && menu->visible() && menu->xScale() > 0.5;
    }
    void tap(const std::string& name) { tapNode(node(name), 300); }
    // The share sheet goes away as the user's "Cerrar" takes it.
    void closeSheet() {
        phone_.phone().sheets().dismiss();
        host_->advance(100);
    }
    std::vector<json> shares() {
        std::vector<json> out;
        for (const json& line : phone_.phone().outbox().lines())
            if (line.value("kind", "") == "share") out.push_back(line);
        return out;
    }
    std::filesystem::path cardFile() const { return phone_.home() / "tmp" / "share_brioluz.jpeg"; }
    std::filesystem::path galleryFile(int n) const {
        char name[32];
        std::snprintf(name, sizeof name, "IMG_%04d.png", n);
        return phone_.home() / "Gallery" / name;
    }
};

int channelDistance(unsigned a, unsigned b) {
    int most = 0;
    for (int shift : {0, 8, 16, 24})
        most = std::max(
            most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return most;
}

// Channels within a few steps of each other (JPEG is lossy).
void expectNear(unsigned a, unsigned b, const std::string& where) {
    EXPECT_LE(channelDistance(a, b), 12) << where << std::hex << " " << a << " vs " << b;
}

// The largest channel difference over a box of two pictures, `second` shifted by (dx, dy).
int largestDifference(const engine::Image& first, const engine::Image& second, int x0, int y0, int x1, int y1,
                      int dx = 0, int dy = 0) {
    int most = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2)
            most = std::max(most, channelDistance(first.pixel(x, y), second.pixel(x + dx, y + dy)));
    return most;
}

TEST_F(QuoteCard, TheShareButtonOpensAndClosesTheMenuAndOtherButtonsCloseIt) {
    open({{"type", 8}, {"category", "Amor"}});
    EXPECT_FALSE(menuOpen());
    tap("share");
    EXPECT_TRUE(menuOpen());
    tap("share");
    EXPECT_FALSE(menuOpen());
    EXPECT_FALSE(node("shareMenu")->visible());
    tap("share");
    tap("next");
    EXPECT_FALSE(menuOpen());
    tap("share");
    tap("font");
    EXPECT_FALSE(menuOpen());
}

TEST_F(QuoteCard, TextShareJoinsTheAuthorOnlyWhileItsLineIsOn) {
    QuoteViewer& v = openQuoteWithAuthor();
    const std::string quote = v.quoteText().text(), author = v.authorText().text();
    ASSERT_FALSE(author.empty());
    tap("share");
    tap("shareAsText");
    EXPECT_FALSE(menuOpen());
    closeSheet();
    tap("author");
    tap("share");
    tap("shareAsText");
    const std::vector<json> lines = shares();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["message"], quote + "~" + author);
    EXPECT_EQ(lines[1]["message"], quote);
    EXPECT_FALSE(lines[1].contains("picture"));
}

TEST_F(QuoteCard, PictureShareWritesTheCardAsShownBeforeTheSheetOpens) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    tap("share");
    tap("shareAsPicture");
    ASSERT_TRUE(std::filesystem::exists(cardFile()));
    const auto first = std::filesystem::file_size(cardFile());
    std::ifstream in(cardFile(), std::ios::binary);
    unsigned char magic[2] = {};
    in.read(reinterpret_cast<char*>(magic), 2);
    EXPECT_EQ(magic[0], 0xff);
    EXPECT_EQ(magic[1], 0xd8);

    std::vector<json> lines = shares();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["picture"]["name"], "share_brioluz.jpeg");
    EXPECT_EQ(lines[0]["picture"]["bytes"], static_cast<long long>(first));

    // The card is the square as on screen, without the arrows over it: its corner pixels are the
    // screen's, and it is as large as the square.
    engine::Renderer& renderer = host_->runtime().renderer();
    const auto card = engine::loadImage(cardFile().string());
    ASSERT_TRUE(card);
    const engine::Rect square = node("background")->contentBounds();
    const double scale = renderer.area().scale;
    EXPECT_EQ(card->width(), static_cast<int>(square.width * scale + 1e-6));
    EXPECT_EQ(card->height(), card->width());
    closeSheet();
    host_->runtime().render(true);
    const engine::Point corner = renderer.area().toPixels({square.x, square.y});
    expectNear(card->pixel(4, 4),
               renderer.frame().pixel(static_cast<int>(corner.x) + 4, static_cast<int>(corner.y) + 4),
               "top-left");

    // A bigger text gives a different card, which replaces the first file.
    v.quoteText().setFontSize(v.quoteText().fontSize() + 20);
    host_->advance(50);
    tap("share");
    tap("shareAsPicture");
    lines = shares();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1]["picture"]["bytes"], static_cast<long long>(first));
    EXPECT_EQ(lines[1]["picture"]["bytes"], static_cast<long long>(std::filesystem::file_size(cardFile())));
}

// A card that cannot be written (here a folder stands in its place) is not handed to the share sheet,
// which would get no picture; the user is told instead.
TEST_F(QuoteCard, AnUnwrittenCardIsNotShared) {
    open({{"type", 8}, {"category", "Amor"}});
    std::filesystem::create_directories(cardFile() / "in-the-way");
    tap("share");
    tap("shareAsPicture");
    EXPECT_TRUE(shares().empty());
    const auto alerts = engine::openAlerts(stage());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back()->title(), "Error");
    EXPECT_EQ(alerts.back()->message(), "No se pudo crear la imagen.");
    EXPECT_EQ(alerts.back()->buttons(), std::vector<std::string>{"Ok"});
}

TEST_F(QuoteCard, SaveClosesTheMenuAndStoresTheSquareWithoutArrows) {
    open({{"type", 8}, {"category", "Amor"}});
    // The text size hint of the first visit has gone.
    host_->advance(7000);
    tap("share");
    ASSERT_TRUE(menuOpen());
    tap("save");
    EXPECT_FALSE(menuOpen());
    EXPECT_TRUE(node("prev")->visible());
    ASSERT_TRUE(std::filesystem::exists(galleryFile(1)));

    const auto saved = engine::loadImage(galleryFile(1).string());
    ASSERT_TRUE(saved);
    engine::Renderer& renderer = host_->runtime().renderer();
    const engine::Rect square = node("background")->contentBounds();
    const engine::Point origin = renderer.area().toPixels({square.x, square.y});
    const engine::Rect arrow = node("next")->contentBounds();
    const engine::Point a0 = renderer.area().toPixels({arrow.x, arrow.y});
    const engine::Point a1 = renderer.area().toPixels({arrow.xMax(), arrow.yMax()});
    const int x0 = std::max(0, static_cast<int>(a0.x - origin.x));
    const int y0 = std::max(0, static_cast<int>(a0.y - origin.y));
    const int x1 = std::min(saved->width(), static_cast<int>(a1.x - origin.x));
    const int y1 = std::min(saved->height(), static_cast<int>(a1.y - origin.y));
    const auto card = renderCard(renderer, {node("background")->parent(), node("quote")->parent()}, square);
    ASSERT_TRUE(card);
    host_->runtime().render(true);
    ASSERT_EQ(card->width(), saved->width());
    // Where the arrow lies on screen the saved picture shows the square alone...
    EXPECT_LE(largestDifference(*saved, *card, x0, y0, x1, y1), 3);
    EXPECT_GT(largestDifference(*saved, renderer.frame(), x0, y0, x1, y1, static_cast<int>(origin.x),
                                static_cast<int>(origin.y)),
              20);
    // ...and the share menu, which had only begun to close, left nothing on its top.
    EXPECT_LE(largestDifference(*saved, *card, 2, 2, saved->width() - 2, 100), 3);

    tap("save");
    EXPECT_TRUE(std::filesystem::exists(galleryFile(2)));
}

// The card is the square's pixels exactly, 1080 by 1080 on this phone, with no pale row at an edge; the
// gallery gets the same picture, without the size hint and the toasts that lie over the square.
TEST_F(QuoteCard, TheCardIsTheSquareAloneToItsPixel) {
    open({{"type", 8}, {"category", "Amor"}});  // the first visit: the size hint is on show
    tap("author");                              // and so is "Autor removido"
    tap("share");
    tap("shareAsPicture");
    closeSheet();
    tap("save");
    const auto card = engine::loadImage(cardFile().string());
    const auto saved = engine::loadImage(galleryFile(1).string());
    ASSERT_TRUE(card && saved);
    EXPECT_EQ(card->width(), 1080);
    EXPECT_EQ(card->height(), 1080);
    EXPECT_EQ(saved->width(), 1080);
    EXPECT_EQ(saved->height(), 1080);
    for (int x : {10, 540, 1070}) {
        expectNear(card->pixel(x, 0), card->pixel(x, 3), "top row at " + std::to_string(x));
        expectNear(card->pixel(x, 1079), card->pixel(x, 1076), "bottom row at " + std::to_string(x));
        expectNear(saved->pixel(x, 0), saved->pixel(x, 3), "saved top row at " + std::to_string(x));
    }
    engine::Renderer& renderer = host_->runtime().renderer();
    const engine::Rect square = node("background")->contentBounds();
    const auto alone = renderCard(renderer, {node("background")->parent(), node("quote")->parent()}, square);
    ASSERT_TRUE(alone);
    EXPECT_LE(largestDifference(*saved, *alone, 0, 0, saved->width(), saved->height()), 3);
}

// A gallery that will not take the picture (access refused, or full) is not told as a saved one.
TEST_F(QuoteCard, ARefusedSaveIsNotToldAsSaved) {
    open({{"type", 8}, {"category", "Amor"}});
    host_->advance(7000);
    phone_.phone().photos().refusing = true;
    tap("save");
    EXPECT_TRUE(testing::isTextShown(stage(), "No se pudo salvar la imagen"));
    EXPECT_FALSE(testing::isTextShown(stage(), "Imagen salvada en la Galería"));
    EXPECT_FALSE(std::filesystem::exists(galleryFile(1)));

    phone_.phone().photos().refusing = false;
    tap("save");
    EXPECT_TRUE(testing::isTextShown(stage(), "Imagen salvada en la Galería"));
    EXPECT_TRUE(std::filesystem::exists(galleryFile(1)));
}

TEST_F(QuoteCard, AnEmptyListSharesNothingButSavesTheHint) {
    QuoteViewer& v = open({{"type", 2}, {"category", "Favoritas"}});
    ASSERT_EQ(v.quoteText().text(), kEmptyListHint);
    tap("share");
    EXPECT_FALSE(menuOpen());
    EXPECT_TRUE(shares().empty());
    tap("save");
    EXPECT_TRUE(std::filesystem::exists(galleryFile(1)));
}

TEST_F(QuoteCard, TheFirstShareAfterAReminderClearsItsMarks) {
    struct Case {
        bool cameByReminder, interstitial;
        bool interstitialAfter;
    };
    for (const Case& c : std::vector<Case>{{true, true, false}, {true, false, false}, {false, true, true}}) {
        open({{"type", 8}, {"category", "Amor"}});
        context().session.openedFromReminder = c.cameByReminder;
        context().session.promptStartPending = c.interstitial;
        tap("share");
        EXPECT_FALSE(context().session.openedFromReminder);
        EXPECT_EQ(context().session.promptStartPending, c.interstitialAfter)
            << c.cameByReminder << c.interstitial;
        tap("share");
        scenes().gotoScene(std::string(scene::home), {0});
        host_->advance(100);
    }
}

}  // namespace
}  // namespace brioluz

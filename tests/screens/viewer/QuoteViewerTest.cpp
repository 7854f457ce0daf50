// The viewer on the simulated phone with the shipped quotes: entering a list, stepping through it, the
// favourites, copying, the styling and the picture picker.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/App.h"
#include "content/BackgroundStyles.h"
#include "content/Links.h"
#include "content/ThumbSheets.h"
#include "core/Navigation.h"
#include "engine/display/Picture.h"
#include "engine/image/Image.h"
#include "engine/image/Resources.h"
#include "engine/native/Alert.h"
#include "engine/sim/HeadlessHost.h"
#include "engine/sim/services/SimPhone.h"
#include "engine/widgets/ScrollView.h"
#include "screens/viewer/QuoteViewer.h"
#include "tests/support/OnHome.h"

namespace brioluz {
namespace {

using nlohmann::json;

// Fixture that drives the viewer through its named nodes, as a finger would. The QuoteViewer
// reference a test holds stays in use across later openings, so leaving the scene has to keep the
// object; one test removes the scene on purpose to get a fresh viewer.
class Viewer : public testing::OnHome {
  protected:
    engine::NodePtr node(const std::string& name) { return viewerNode(name); }
    // The spacing of this text is part of what the tests check: single spaces around the slash
    // when a list is entered ("1 / 160"), double spaces once a step, shuffle or unmarking has
    // rewritten it ("2  /  160"). The cast is unchecked, so the node called counter has to be a
    // Text.
    std::string counter() { return std::static_pointer_cast<engine::Text>(node("counter"))->text(); }
    void tap(const std::string& name) { tapNode(node(name)); }
    // Goes to the search scene before opening, so the viewer is entered from there with the whole
    // collection and placed on the quote with this id.
    QuoteViewer& fromSearch(long long id) {
        scenes().gotoScene(std::string(scene::search), {0});
        host_->advance(100);
        return open({{"type", 3}, {"category", "Brioluz"}, {"id", id}});
    }
    // Scrolls the picker's list to a tile, then taps it.
    void chooseTile(int item) {
        // The ASSERT lines end only this helper, not the test that calls it. After a failure here
        // the test goes on with no tile chosen, and its later checks may fail too.
        const engine::NodePtr tile = node("tile" + std::to_string(item));
        ASSERT_TRUE(tile);
        // The scroll view is expected exactly two levels above a tile. If the picker's nesting
        // changes, the cast gives null and the next check reports it.
        auto* list = dynamic_cast<engine::ScrollView*>(tile->parent()->parent());
        ASSERT_TRUE(list);
        // Offsets grow more negative further down the list. A tile at y 1000 gives -(1000 - 200) =
        // -800, which brings it 200 units below the top of the list, where a tap can reach it.
        list->scrollToOffset(-(tile->y() - 200));
        host_->advance(50);
        tap("tile" + std::to_string(item));
    }
    // Passes through the home scene unless it is already current, so the new list is entered from
    // home and not from the viewer itself.
    void fromHome(int type, const std::string& category) {
        if (scenes().currentName() != scene::home) {
            scenes().gotoScene(std::string(scene::home), {0});
            host_->advance(100);
        }
        open({{"type", type}, {"category", category}});
    }
};

// A step refused at the first quote must leave the counter untouched, which its single spaces
// prove; a step that is made rewrites it with double spaces. Shuffle's place is not predicted, so
// only the total is looked for.
TEST_F(Viewer, ACategoryOpensAtItsFirstQuoteAndStepsWithoutWrapping) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    EXPECT_EQ(counter(), "1 / 160");
    EXPECT_TRUE(app_->context().session.viewerVisited);
    const std::string first = v.quoteText().text();
    tap("prev");
    EXPECT_EQ(counter(), "1 / 160");
    EXPECT_EQ(v.quoteText().text(), first);
    tap("next");
    EXPECT_EQ(counter(), "2  /  160");
    EXPECT_NE(v.quoteText().text(), first);
    tap("prev");
    EXPECT_EQ(counter(), "1  /  160");
    EXPECT_EQ(v.quoteText().text(), first);
    tap("shuffle");
    EXPECT_NE(counter().find("  /  160"), std::string::npos);
}

// The highest position gives the widest counter of the collection, with four digits on both sides,
// so if this one fits the room the layout leaves, the shorter ones should too. Stepping on from it
// must not wrap to the first quote.
TEST_F(Viewer, TheLastQuoteOfTheCollectionFitsItsCounterBesideTheTopRow) {
    QuoteViewer& v = fromSearch(6524);
    EXPECT_EQ(counter(), "6524 / 6524");
    const auto text = std::static_pointer_cast<engine::Text>(node("counter"));
    EXPECT_LE(text->width(), v.layout().counterRoom());
    tap("next");
    EXPECT_EQ(counter(), "6524 / 6524");
}

// Marks quotes 1, 2 and 3, then empties the favourites from the end. Unmarking at 3 of 3 drops
// that quote and steps back to quote 2 at 2 of 2; two more taps leave nothing, so the counter
// reads zero and the hint takes the quote's place.
TEST_F(Viewer, UnmarkingFavouritesStepsBackAndEndsOnTheHint) {
    QuoteViewer& v = open({{"type", 3}, {"category", "Brioluz"}});
    for (int i = 0; i < 3; ++i) {
        tap("favourite");
        tap("next");
    }
    fromHome(2, "Favoritas");
    EXPECT_EQ(counter(), "1 / 3");
    tap("next");
    tap("next");
    tap("favourite");
    EXPECT_EQ(counter(), "2  /  2");
    EXPECT_EQ(v.list().quoteId(), 2);
    tap("favourite");
    tap("favourite");
    EXPECT_EQ(counter(), "0  /  0");
    EXPECT_EQ(v.quoteText().text(), kEmptyListHint);
}

TEST_F(Viewer, CopyTakesTheAuthorEvenWithItsLineOff) {
    long long withAuthor = 0;
    // Rows whose author is "-" are passed over because the test needs author text to compare. The
    // callback runs at most once, through LIMIT 1, and leaves the id at 0 if the column is null.
    ASSERT_TRUE(session().quotes.db().exec(
        "SELECT id FROM tabla WHERE author != '-' AND phrase NOT LIKE '%(%' LIMIT 1",
        [&](const engine::SqlRow& row) { withAuthor = row.integerAt(0).value_or(0); }));
    QuoteViewer& v = fromSearch(withAuthor);
    // Both strings are taken before the switch is tapped, so the clipboard is compared with what
    // was on show. The switch hides the line through its alpha, and the copy still joins quote and
    // author with "~".
    const std::string quote = v.quoteText().text(), author = v.authorText().text();
    ASSERT_FALSE(author.empty());
    tap("author");
    EXPECT_FALSE(v.addAuthorActive());
    EXPECT_DOUBLE_EQ(v.authorText().alpha(), 0);
    tap("copy");
    EXPECT_EQ(phone_.phone().clipboard().text(), quote + "~" + author);
}

TEST_F(Viewer, OwnQuotesWhenEmptyShowTheWelcomeEntryAndKeepTheStarInert) {
    // The loop ends only if each removal lowers the count, so there has to be an entry 1 for as
    // long as any quote is left.
    while (session().ownQuotes.count() > 0)
        session().ownQuotes.remove(1);
    // The session flag is set before opening, so the viewer already finds it when it chooses its
    // list.
    session().viewingOwnQuotes = true;
    QuoteViewer& v = open({{"type", 0}, {"category", "MIS FRASES"}});
    EXPECT_EQ(counter(), "0 / 0");
    EXPECT_FALSE(v.quoteText().text().empty());
    tap("favourite");
    EXPECT_EQ(counter(), "0 / 0");
    EXPECT_FALSE(node("starFilled")->visible());
}

// The same key does two things in turn: with an overlay open it closes that and stays in the
// viewer, and with none open it leaves for home. The time between the presses lets the picker
// finish closing.
TEST_F(Viewer, TheBackKeyClosesOnlyThePickerWhenItIsOpen) {
    open({{"type", 8}, {"category", "Amor"}});
    tap("picture");
    ASSERT_FALSE(app_->context().overlays.empty());
    host_->pressKey("back");
    host_->advance(300);
    EXPECT_TRUE(app_->context().overlays.empty());
    EXPECT_EQ(scenes().currentName(), scene::viewer);
    host_->pressKey("back");
    host_->advance(300);
    EXPECT_EQ(scenes().currentName(), scene::home);
}

// What a whole decode of the file gives, byte for byte.
::testing::AssertionResult wholeDecodeOf(const engine::ImagePtr& image, const std::string& name) {
    const std::shared_ptr<engine::Image> whole = engine::loadImage(engine::resourcePath(name));
    if (!image || !whole) return ::testing::AssertionFailure() << name << ": no picture";
    // The sizes have to match before the bytes are compared: the length below comes from the first
    // image alone, and a smaller second one would be read past its end.
    if (image->width() != whole->width() || image->height() != whole->height())
        return ::testing::AssertionFailure() << name << ": sizes differ";
    // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
    cairo_surface_flush(image->surface());
    const std::size_t bytes =
        static_cast<std::size_t>(cairo_image_surface_get_stride(image->surface())) * image->height();
    if (std::memcmp(cairo_image_surface_get_data(image->surface()),
                    cairo_image_surface_get_data(whole->surface()), bytes) != 0)
        return ::testing::AssertionFailure() << name << ": pixels differ";
    return ::testing::AssertionSuccess();
}

// True as soon as one sheet is complete in the cache. A false result therefore means that no sheet
// at all has been finished, which is what the idle decoding tests rely on.
bool anySheetCached() {
    for (const ThumbSheet& sheet : thumbSheets())
        if (engine::imageCached(std::string(sheet.file))) return true;
    return false;
}

TEST_F(Viewer, TheThumbnailSheetsAreDecodedInIdleFramesAndWaitWhileSomethingMoves) {
    // The decodes are kept for the whole process: a test before this one in it may have made them.
    if (anySheetCached()) GTEST_SKIP() << "the sheets were decoded earlier in this process";
    // Something has to be moving before the viewer opens, as the decodes wait for a still screen.
    // The slide lasts 4000 ms: after 3000 it still runs and nothing may be cached, and the next
    // 1000 bring it to its end.
    auto mover = engine::newRect(&stage(), 10, 10, 10, 10);
    engine::Animation slide;
    slide.time = 4000;
    slide.set("x", 300);
    host_->runtime().transitions().to(mover, slide);
    open({{"type", 8}, {"category", "Amor"}});
    host_->advance(3000);
    EXPECT_FALSE(anySheetCached());
    host_->advance(1000);
    // A slice an idle frame: a handful of frames is not a whole sheet.
    host_->advance(5 * engine::Runtime::frameMs);
    EXPECT_FALSE(anySheetCached());
    host_->advance(10000);
    for (const ThumbSheet& sheet : thumbSheets()) {
        const std::string file(sheet.file);
        ASSERT_TRUE(engine::imageCached(file)) << file;
        // The cached sheet was put together slice by slice, so it is compared with a fresh decode
        // made in one go; a slice lost or misplaced would show as differing pixels.
        EXPECT_TRUE(wholeDecodeOf(engine::loadCachedImage(file), file));
    }
}

TEST_F(Viewer, APickerOpenedBeforeItsSheetsAreDecodedShowsThemWhole) {
    if (anySheetCached()) GTEST_SKIP() << "the sheets were decoded earlier in this process";
    open({{"type", 8}, {"category", "Amor"}});
    host_->advance(20 * engine::Runtime::frameMs);  // some slices, not all
    const ThumbSheet& first = thumbSheets().front();
    // Makes sure the case is the intended one: the first sheet must still be unfinished when the
    // picker opens, or the test would only see a sheet the idle frames had completed.
    ASSERT_FALSE(engine::imageCached(std::string(first.file)));
    tap("picture");
    host_->runtime().render();
    // The picker opens at the top, on the first sheet's tiles.
    const auto tile = std::dynamic_pointer_cast<engine::SheetFrame>(node("tile1"));
    ASSERT_TRUE(tile);
    EXPECT_TRUE(wholeDecodeOf(tile->sheet()->image, std::string(first.file)));
}

TEST_F(Viewer, PicturesSetTheTextColourAndShadow) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    struct Case {
        int item;
        engine::Color colour, shadow;
        double quoteAlpha, authorAlpha;
    };
    // Choosing a tile closes the picker, so each round opens it again. The order matters: 140
    // comes last and is the current background when the end of the test taps that same tile.
    for (const Case& c :
         std::vector<Case>{{82, engine::Color::from255(69, 11, 103), engine::Color(1), 1, 0.7},
                           {4, engine::Color(1), engine::Color(0, 0, 0, 0), 1, 0.7},
                           {140, engine::Color(1), engine::Color(0, 0, 0, 0), 1, 0.7}}) {
        tap("picture");
        chooseTile(c.item);
        EXPECT_EQ(v.backgroundIndex(), c.item);
        EXPECT_TRUE(app_->context().overlays.empty()) << c.item;
        EXPECT_EQ(v.quoteText().color(), c.colour) << c.item;
        EXPECT_DOUBLE_EQ(v.quoteText().alpha(), c.quoteAlpha) << c.item;
        EXPECT_DOUBLE_EQ(v.authorText().alpha(), c.authorAlpha) << c.item;
        EXPECT_EQ(std::static_pointer_cast<engine::Text>(node("myShadow"))->color(), c.shadow) << c.item;
    }
    // The tile of the current background leaves the picker open.
    tap("picture");
    chooseTile(140);
    EXPECT_FALSE(app_->context().overlays.empty());
}

// On a light gradient the author line takes the quote's dark shadow, following its text, place, font
// and switch; on a picture the author line has none.
TEST_F(Viewer, TheAuthorLineIsShadowedOnTheLightGradients) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    const auto shadow = std::static_pointer_cast<engine::Text>(node("authorShadow"));
    ASSERT_TRUE(shadow);
    tap("picture");
    chooseTile(152);
    ASSERT_FALSE(v.authorText().text().empty());
    EXPECT_EQ(shadow->color(), engine::Color(0, 0.65));
    EXPECT_DOUBLE_EQ(shadow->alpha(), 1);
    tap("font");
    EXPECT_EQ(shadow->text(), v.authorText().text());
    EXPECT_EQ(shadow->font(), v.authorText().font());
    EXPECT_DOUBLE_EQ(shadow->fontSize(), v.authorText().fontSize());
    EXPECT_DOUBLE_EQ(shadow->x(), v.authorText().x());
    // The shadow is the same text drawn 2.5 units lower, with no sideways shift. Any change to the
    // author line's text, font, size or place has to reach this node too.
    EXPECT_DOUBLE_EQ(shadow->y(), v.authorText().y() + 2.5);
    tap("author");
    EXPECT_DOUBLE_EQ(shadow->alpha(), 0);
    // The line is switched on again before a picture is chosen, so the last check is about the
    // shadow's colour and not about the alpha the switch sets.
    tap("author");
    tap("picture");
    chooseTile(1);
    EXPECT_EQ(shadow->color(), engine::Color(0, 0, 0, 0));
}

TEST_F(Viewer, FontsCycleAndResetTheSize) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    const std::string first = v.currentFont();
    const int base = v.quoteSize();
    // As many taps as there are fonts go once round the cycle and must land on the first again. A
    // wider font may need a smaller size to fit, so each size is held only to be no larger than
    // the opening one.
    for (int i = 0; i < kFontCount; ++i) {
        tap("font");
        EXPECT_EQ(v.quoteSize() <= base, true);
    }
    EXPECT_EQ(v.currentFont(), first);
}

TEST_F(Viewer, TheDragGrowsToNineTenthsOfTheSquareAndShrinksToSix) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    const engine::NodePtr square = node("background");
    const engine::Rect box = square->contentBounds();
    const double x = box.x + box.width / 2;
    double y = box.y + box.height / 2;
    host_->press({x, y});
    // Moving up makes the text larger. The first five units only start the drag, so 200 moves of
    // one unit leave plenty of steps to run into the upper limit, and the same number downwards to
    // reach the smallest size.
    for (int i = 0; i < 200; ++i)
        host_->move({x, y -= 1});
    host_->release({x, y});
    const double limit = 0.9 * square->height();
    // The block is the quote, a gap of 0.7 of its size and the author line: a quote 100 high at
    // size 40 with an author line of 20 gives 100 + 28 + 20 = 148. Without author text, gap and
    // line both drop out.
    const double block = v.quoteText().height() + v.quoteSize() * 0.7 + v.authorText().height();
    EXPECT_LE(v.authorText().text().empty() ? v.quoteText().height() : block, limit);
    y = box.y + box.height / 2;
    host_->press({x, y});
    for (int i = 0; i < 200; ++i)
        host_->move({x, y += 1});
    host_->release({x, y});
    EXPECT_EQ(v.quoteSize(), 6);
}

TEST_F(Viewer, TheThemePanelHoldsTheButtonsAndTheBackKeyClosesIt) {
    open({{"type", 8}, {"category", "Amor"}});
    tap("more_vert");
    host_->advance(300);
    const engine::NodePtr entry = node("Tema");
    ASSERT_TRUE(entry);
    const engine::Rect box = entry->contentBounds();
    host_->press({box.x + 10, box.y + box.height / 2});
    host_->release({box.x + 10, box.y + box.height / 2});
    host_->advance(900);
    ASSERT_FALSE(app_->context().overlays.empty());
    // An open panel keeps the viewer's own buttons from acting, so the counter stays; the same tap
    // works again after the back key has closed the panel.
    tap("next");
    EXPECT_EQ(counter(), "1 / 160");
    host_->pressKey("back");
    host_->advance(700);
    EXPECT_TRUE(app_->context().overlays.empty());
    EXPECT_EQ(scenes().currentName(), scene::viewer);
    tap("next");
    EXPECT_EQ(counter(), "2  /  160");
}

TEST_F(Viewer, AReminderOpensTheWholeCollectionAndBackLeadsHome) {
    scenes().gotoScene(std::string(scene::search), {0});
    host_->advance(100);
    session().viewingOwnQuotes = true;
    // The id and type arrive as strings here, where other openings pass numbers, and both forms
    // have to work. Coming from a reminder overrides the rest: the category Amor gives way to the
    // whole collection, the own-quotes flag is cleared, and back goes home though the search scene
    // came before.
    QuoteViewer& v = open({{"id", "10"}, {"type", "3"}, {"category", "Amor"}, {"cameFrom", "notif"}});
    EXPECT_EQ(counter(), "10 / 6524");
    EXPECT_EQ(v.list().quoteId(), 10);
    EXPECT_FALSE(session().viewingOwnQuotes);
    EXPECT_EQ(v.title(), "Brioluz");
    host_->pressKey("back");
    host_->advance(300);
    EXPECT_EQ(scenes().currentName(), scene::home);
}

TEST_F(Viewer, ComingBackFromTheReminderSettingsKeepsThePlace) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    tap("next");
    tap("next");
    const std::string quote = v.quoteText().text();
    tap("notification");
    host_->advance(300);
    ASSERT_EQ(scenes().currentName(), scene::reminderSettings);
    // Opening with no parameters at all means coming back: the viewer keeps its list and place,
    // and does not start again at the first quote.
    open(json::object());
    EXPECT_EQ(counter(), "3  /  160");
    EXPECT_EQ(v.quoteText().text(), quote);
}

TEST_F(Viewer, TheBackKeyDoesNothingWhileTheEditorIsOpen) {
    open({{"type", 8}, {"category", "Amor"}});
    bool closed = false;
    // An entry pushed with LeavesOpen takes the back key without being closed: its callback must
    // not run, and the key must not reach the viewer either, which would leave the scene.
    app_->context().overlays.push(
        std::string(scene::viewer), [&closed] { closed = true; }, BackKey::LeavesOpen);
    host_->pressKey("back");
    host_->advance(300);
    EXPECT_EQ(scenes().currentName(), scene::viewer);
    EXPECT_FALSE(closed);
}

TEST_F(Viewer, AFavouriteToggleKeepsTheTextSizeAndAnotherQuoteResetsIt) {
    QuoteViewer& v = open({{"type", 3}, {"category", "Brioluz"}});
    const int base = v.quoteSize();
    const engine::Rect box = node("background")->contentBounds();
    double x = box.x + box.width / 2, y = box.y + box.height / 2;
    host_->press({x, y});
    // Of these twelve one-unit moves the first five only start the drag, so about seven shrink the
    // text. That is enough to tell a kept size from a reset one.
    for (int i = 0; i < 12; ++i)
        host_->move({x, y += 1});
    host_->release({x, y});
    const int smaller = v.quoteSize();
    ASSERT_LT(smaller, base);
    tap("favourite");
    EXPECT_EQ(v.quoteSize(), smaller);
    tap("next");
    // This holds only while the second quote opens at the same size as the first, so both have to
    // fit at it.
    EXPECT_EQ(v.quoteSize(), base);
}

TEST_F(Viewer, AButtonLightsWhilePressedAndAFingerThatStraysCancels) {
    open({{"type", 8}, {"category", "Amor"}});
    auto area = std::static_pointer_cast<engine::RoundedRect>(node("shuffle"));
    const engine::Rect box = area->contentBounds();
    const engine::Point centre{box.x + box.width / 2, box.y + box.height / 2};
    const engine::Paint rest = area->fill();
    host_->press(centre);
    EXPECT_EQ(area->fill(), engine::Paint{app_->context().c.themeLight});
    // Straying by more than the button's width cancels the press at once: the rest fill returns
    // before the finger lifts, and the release then does nothing.
    host_->move({centre.x, centre.y - box.width - 1});
    EXPECT_EQ(area->fill(), rest);
    host_->release({centre.x, centre.y - box.width - 1});
    host_->advance(100);
    EXPECT_EQ(counter(), "1 / 160");
    // A press that stays acts 20 ms after the release, with the rest look back.
    host_->press(centre);
    host_->release(centre);
    EXPECT_EQ(counter(), "1 / 160");
    host_->advance(50);
    // Shuffle may draw the first quote again, but it writes the counter with double spaces, so the
    // text differs from the opening one in any case.
    EXPECT_NE(counter(), "1 / 160");
    EXPECT_EQ(area->fill(), rest);
}

TEST_F(Viewer, TheLikeIconWobblesAgainWhileOnScreenAndRestsUprightOnceLeft) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    const engine::NodePtr icon = node("likeIcon");
    ASSERT_TRUE(icon);
    // A cycle takes under two seconds and the next starts two seconds after it: both windows see a tilt.
    auto tiltsWithin = [&](double ms) {
        bool tilted = false;
        for (double t = 0; t < ms; t += 50) {
            host_->advance(50);
            tilted = tilted || std::abs(icon->rotation()) > 1;
        }
        return tilted;
    };
    EXPECT_TRUE(tiltsWithin(2000));
    EXPECT_TRUE(tiltsWithin(4000));
    v.goBack();
    host_->advance(3000);
    ASSERT_EQ(scenes().currentName(), scene::home);
    EXPECT_DOUBLE_EQ(icon->rotation(), 0);
    // Cancelling doubles as a probe: a result of 0 says that no transition was left on the icon,
    // so the wobble has ended and is not merely passing through upright.
    EXPECT_EQ(host_->runtime().transitions().cancel(icon.get()), 0);
}

TEST_F(Viewer, TheLikeButtonStopsTheWobbleAndOpensTheMakersPage) {
    open({{"type", 8}, {"category", "Amor"}});
    tap("like");
    EXPECT_EQ(session().likedMakerPage, 1);
    bool opened = false;
    // Each outbox line is searched as raw text, so the check does not depend on the shape of the
    // message that carries the link.
    for (const json& line : phone_.phone().outbox().lines())
        opened = opened || line.dump().find(links::kMakerPage) != std::string::npos;
    EXPECT_TRUE(opened);
    // The cycle on the way ends and no other starts: the icon comes to rest upright.
    host_->advance(5000);
    const engine::NodePtr icon = node("likeIcon");
    ASSERT_TRUE(icon);
    EXPECT_DOUBLE_EQ(icon->rotation(), 0);
    EXPECT_EQ(host_->runtime().transitions().cancel(icon.get()), 0);
}

TEST_F(Viewer, TheFirstRunOpensOnTheGradientAndLaterRunsOnAListedPicture) {
    QuoteViewer& first = open({{"type", 8}, {"category", "Amor"}});
    EXPECT_EQ(first.backgroundIndex(), kStartingBackground);
    EXPECT_TRUE(node("hint"));
    // Removing the scene makes the next opening build a new viewer, which chooses its background
    // afresh. The reference named first must not be used after this.
    scenes().remove(std::string(scene::viewer));
    // The fifth opening on a phone with API 34 also asks for the notification permission.
    session().rating.timesOpened = 5;
    QuoteViewer& later = open({{"type", 8}, {"category", "Amor"}});
    // Which picture a later run opens on is not predicted, only that it is one of the listed ones.
    EXPECT_NE(std::find(kOpeningPictures.begin(), kOpeningPictures.end(), later.backgroundIndex()),
              kOpeningPictures.end());
    EXPECT_FALSE(node("hint"));
    bool asked = false;
    for (const json& line : phone_.phone().outbox().lines())
        asked = asked || line.dump().find("POST_NOTIFICATIONS") != std::string::npos;
    EXPECT_TRUE(asked);
}

TEST_F(Viewer, ThePickersPageArrowsShowOnceScrolledAndPageByTheVisibleHeight) {
    open({{"type", 8}, {"category", "Amor"}});
    tap("picture");
    const engine::NodePtr tile = node("tile1");
    auto* list = dynamic_cast<engine::ScrollView*>(tile->parent()->parent());
    ASSERT_TRUE(list);
    EXPECT_FALSE(node("pageDown")->visible());
    const double x = list->contentBounds().x + 75, y = list->contentBounds().y + 400;
    host_->press({x, y});
    // Six moves of 5 units drag the list by 30, and the release at y - 30 is where the last move
    // ended, so it adds no travel of its own.
    for (int i = 1; i <= 6; ++i) {
        host_->advance(16);
        host_->move({x, y - 5.0 * i});
    }
    host_->advance(200);  // a finger that rests lets the list stop where it is
    host_->release({x, y - 30});
    host_->advance(600);
    ASSERT_TRUE(node("pageDown")->visible());
    EXPECT_NEAR(node("pageDown")->alpha(), 0.3, 1e-9);
    const double before = list->contentOffset();
    tap("pageDown");
    host_->advance(200);
    EXPECT_NEAR(list->contentOffset(), before - list->viewHeight(), 1e-6);
    tap("pageUp");
    host_->advance(200);
    EXPECT_NEAR(list->contentOffset(), before, 1e-6);
    // Less than a page is left above at this point, so paging up stops at offset 0 and does not
    // run past the top.
    tap("pageUp");
    host_->advance(200);
    EXPECT_DOUBLE_EQ(list->contentOffset(), 0);
    // Then they fade away.
    host_->advance(2500);
    EXPECT_FALSE(node("pageDown")->visible());
}

TEST_F(Viewer, AFailedStatementShowsTheAlertAndKeepsTheQuote) {
    QuoteViewer& v = open({{"type", 8}, {"category", "Amor"}});
    const std::string quote = v.quoteText().text();
    // Renaming the table makes the next query fail for real. It has to come after opening, since
    // the first quote is read from the same table.
    ASSERT_TRUE(session().quotes.db().exec("ALTER TABLE tabla RENAME TO gone"));
    tap("next");
    const std::vector<engine::AlertPtr> alerts = engine::openAlerts(host_->runtime().stage());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->title(), "Oops!");
    EXPECT_EQ(alerts[0]->message(), "Algo está mal. Por favor, inténtalo de nuevo más tarde.");
    EXPECT_EQ(alerts[0]->buttons(), std::vector<std::string>{"Ok"});
    EXPECT_EQ(v.quoteText().text(), quote);
    // The step is undone with it, so the counter still names the quote on show.
    EXPECT_EQ(counter(), "1 / 160");
    // The position counts from 1 and must go back along with the failed step; otherwise the next
    // tap would start from a quote that was never shown.
    EXPECT_EQ(v.getQuotePosition(), 1);
}

}  // namespace
}  // namespace brioluz

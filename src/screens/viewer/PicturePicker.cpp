/*
 * Builds a full-screen sheet with a scrolling grid of background tiles once, and afterwards just
 * shows and hides it. A touch on a tile either becomes a choice, which moves the tick and calls
 * onChoose, or is handed to the list when it turns into a scroll. Scrolling drives the thumb and
 * fades the two page arrows in and out. While open, the sheet is registered as an overlay of the
 * current scene, and closing takes that entry away again.
 */
#include "screens/viewer/PicturePicker.h"

#include <cmath>
#include <cstdlib>

#include "content/BackgroundStyles.h"
#include "content/ThumbSheets.h"
#include "engine/image/Image.h"
#include "engine/runtime/IdleImages.h"
#include "look/Typography.h"
#include "widgets/PressFeedback.h"

namespace brioluz {

namespace {
constexpr double kTile = kThumbSide;
// Shared by both arrows' fade-outs, so one cancel stops the two; the fade-ins carry no tag and are
// left alone.
const std::string kPageArrowsOut = "picturePicker.pageArrowsOut";
// The picker's own pictures besides the thumbnail sheets.
constexpr const char* kCloseIcon = "assets/icon-font/closeImgSelect.png";
constexpr const char* kCheckIcon = "assets/check.png";
constexpr const char* kPageArrowIcon = "assets/icon-font/firstItem.png";
}  // namespace

TileGrid tileGrid(double safeWidth) {
    TileGrid g;
    // A width of 3.4 tiles gives 3 columns, and the remaining 0.4 is split into 4 equal gaps of
    // 0.1, the outer margins included. A width below one tile still gives one column, which also
    // keeps the divisions by columns valid.
    g.columns = std::max(1, static_cast<int>(std::floor(safeWidth / kTile)));
    g.gapX = (safeWidth - g.columns * kTile) / (g.columns + 1);
    return g;
}

engine::Point TileGrid::centre(int item) const {
    // Items count from 1. With 3 columns item 5 has index 4, so row 1 and column 1; with gaps of
    // 0.1 tile its x is 0.6 + 1.1 = 1.7 tiles, the middle of a 3.4 wide list.
    const int index = item - 1;
    const int row = index / columns, column = index % columns;
    return {kTile / 2 + gapX + column * (kTile + gapX), kTile / 2 + gapY + row * (kTile + gapY)};
}

double TileGrid::contentHeight(int items, double bottomInset, double arrowRoom) const {
    // From the lower edge of the last item's row, the list keeps the larger of two spaces: the
    // bottom inset plus 20, or a gap plus the height of a page arrow, so the lower arrow need not
    // cover the last row.
    return centre(items).y + kTile / 2 + std::max(bottomInset + 20, gapY + arrowRoom);
}

PicturePicker::PicturePicker(AppContext& ctx, engine::Group& layer, const ViewerScreen& screen,
                             double barCentreY, double barBottom)
    : ctx_(ctx), layer_(layer), screen_(screen), barCentreY_(barCentreY), barBottom_(barBottom) {
    buildSheet();
    buildList();
    sheet_->setVisible(false);
}

void PicturePicker::decodeIconsWhenIdle(engine::Runtime& runtime) {
    for (const char* icon : {kCloseIcon, kCheckIcon, kPageArrowIcon})
        engine::keepImageWhenIdle(runtime, icon);
}

PicturePicker::~PicturePicker() {
    // The overlay entry's callback captures this picker, so it must not outlive it.
    if (open_) ctx_.overlays.remove(overlay_);
}

void PicturePicker::buildSheet() {
    sheet_ = engine::newGroup(&layer_);
    auto back = engine::newRect(sheet_.get(), screen_.centreX(), screen_.top + screen_.height / 2,
                                screen_.width, screen_.height);
    back->setFillColor(engine::Color(1));
    back->setStroke({1, engine::Color(0, 0.2)});
    back->swallowTouches = true;

    auto title = engine::newText(sheet_.get(), {.text = "Imagen de fondo",
                                                .x = screen_.left + 115,
                                                .y = barCentreY_,
                                                .font = std::string(fonts::kMedText),
                                                .fontSize = fonts::kFontSizeTitle,
                                                .color = engine::Color(0, 0.87)});
    title->setAnchorX(0);

    auto close =
        engine::newPicture(sheet_.get(), kCloseIcon, screen_.right() - (60 / 2.0 + 15), barCentreY_, 80, 80);
    if (close) {
        close->setName("closeImgSelect");
        FeedbackOptions o;
        o.delayMs = 30;
        // The local variable close hides the method of that name, hence this->.
        o.action = [this] { this->close(); };
        addPressFeedback(ctx_.runtime, *close, std::move(o));
    }
}

void PicturePicker::buildList() {
    const double width = screen_.safeWidth();
    const double top = barBottom_;
    engine::ScrollViewOptions options;
    options.frame = {screen_.left + screen_.safeLeft, top, width, screen_.bottom() - top};
    options.bounce = false;
    list_ = engine::ScrollView::create(ctx_.runtime, options);
    sheet_->insert(list_);
    const TileGrid grid = tileGrid(width);
    list_->setScrollHeight(grid.contentHeight(kBackgroundItems, screen_.bottomInset, kPageArrowSide));

    std::array<engine::ImageSheetPtr, 3> sheets;
    for (size_t s = 0; s < sheets.size(); ++s) {
        const ThumbSheet& sheet = thumbSheets()[s];
        // One entry per item of the sheet. Frame numbers start at 1, so they are shifted down by
        // one; the tables must give a frame for every item between firstItem and lastItem, with a
        // number within that count, as neither is checked here.
        std::vector<engine::FrameRect> frames(sheet.lastItem - sheet.firstItem + 1);
        for (int item = sheet.firstItem; item <= sheet.lastItem; ++item) {
            const ThumbFrame f = *thumbFrame(item);
            frames[f.frame - 1] = {f.x, f.y, kThumbSide, kThumbSide};
        }
        // Not decoded while the viewer is being built: a few rows an idle frame, kept for the run, so the
        // picker's first opening finds them decoded; opened sooner, it finishes what is still missing.
        sheets[s] = engine::imageSheetOnDemand(std::string(sheet.file), std::move(frames));
        if (sheets[s]) engine::keepImageInSlicesWhenIdle(ctx_.runtime, std::string(sheet.file));
    }

    engine::Group& content = list_->content();
    // The tiles are copied as a picture while the list scrolls.
    content.setCachedAsLayer(true);
    for (int item = 1; item <= kBackgroundItems; ++item) {
        const engine::Point c = grid.centre(item);
        engine::NodePtr tile;
        // An item without a thumbnail, or whose sheet could not be made, is drawn as a square with
        // its own gradient, or in light grey if it has none.
        if (const std::optional<ThumbFrame> f = thumbFrame(item); f && sheets[f->sheet]) {
            tile = engine::newSheetFrame(&content, sheets[f->sheet], f->frame, c.x, c.y, kTile, kTile);
        } else {
            auto square = engine::newRect(&content, c.x, c.y, kTile, kTile);
            const BackgroundItem b = *backgroundItem(item);
            if (b.kind == BackgroundKind::Radial) {
                square->setFill(engine::RadialGradient{b.first, b.second, b.centre, 0.25, 0.75, 1});
            } else if (b.kind == BackgroundKind::Linear) {
                square->setFill(engine::LinearGradient{b.first, b.second, engine::GradientDirection::Down});
            } else {
                square->setFillColor(engine::Color(0.8));
            }
            tile = square;
        }
        tile->setName("tile" + std::to_string(item));
        // A plain pointer, because a shared one held by the tile's own callback would keep the
        // tile alive for ever.
        engine::Node* self = tile.get();
        tile->onTouch = [this, self, item](const engine::TouchEvent& e) {
            return onTileTouch(*self, item, e);
        };
        // Added in item order, so that tiles_[item - 1] is the tile of that item; setCurrent
        // relies on it.
        tiles_.push_back(tile);
    }
    // Waits at the content's origin until setCurrent puts it on a tile.
    check_ = engine::newPicture(&content, kCheckIcon, 0, 0, 132, 112);

    thumb_ = std::make_unique<FastScrollThumb>(ctx_.runtime, *sheet_, top, thumbListOf(list_));
    thumb_->setScrollHeights(list_->scrollHeight(), list_->viewHeight());
    buildPageArrows();
    list_->listener = [this](const engine::ScrollEvent& e) {
        thumb_->follow(e);
        if (e.phase == engine::ScrollPhase::Began) showPageArrows();
        if (e.phase == engine::ScrollPhase::Ended) hidePageArrowsLater();
    };
}

void PicturePicker::buildPageArrows() {
    const double x = screen_.centreX();
    struct Place {
        double y, rotation;
        bool up;
    };
    const double half = kPageArrowSide / 2;
    // The arrows lie against the top and bottom edges of the list, half their side inwards.
    for (const Place& place :
         {Place{barBottom_ + half, 90, true}, Place{screen_.bottom() - half, 270, false}}) {
        auto arrow =
            engine::newPicture(sheet_.get(), kPageArrowIcon, x, place.y, kPageArrowSide, kPageArrowSide);
        // An arrow whose picture did not load stays null, and the fades skip it.
        if (!arrow) continue;
        arrow->setRotation(place.rotation);
        arrow->setVisible(false);
        arrow->setAlpha(0);
        arrow->setName(place.up ? "pageUp" : "pageDown");
        FeedbackOptions o;
        o.delayMs = 0;
        o.actAtRelease = true;
        const bool up = place.up;
        o.action = [this, up] { page(up); };
        addPressFeedback(ctx_.runtime, *arrow, std::move(o));
        (place.up ? pageUp_ : pageDown_) = arrow;
    }
}

// Offsets run from 0 at the top down to V - C at the end. With V 400 and C 1000, paging down from
// -100 goes to -500, since 500 units are left; from -300 only 300 are left, so it stops at -600.
// Paging up from -500 goes to -100, and from there to 0.
void PicturePicker::page(bool up) {
    const double p = list_->contentOffset(), V = list_->viewHeight(), C = list_->scrollHeight();
    double target;
    if (up) {
        target = std::abs(p) > V ? p + V : 0;
    } else {
        target = C - V - std::abs(p) > V ? p - V : V - C;
    }
    list_->scrollToOffset(target, 100, [this] {
        thumb_->onListEvent(ListPhase::Moved);
        // The wait before the fade-out is counted afresh from the end of this scroll.
        hidePageArrowsLater();
    });
}

void PicturePicker::showPageArrows() {
    engine::Transitions& transitions = ctx_.runtime.transitions();
    // A fade-out still waiting or running would otherwise hide the arrows again soon after they
    // are shown.
    transitions.cancelTag(kPageArrowsOut);
    for (const auto& arrow : {pageUp_, pageDown_}) {
        if (!arrow) continue;
        arrow->setVisible(true);
        engine::Animation a;
        a.delay = 100;
        a.time = 400;
        a.set("alpha", 0.3);
        transitions.to(arrow, a);
    }
}

void PicturePicker::hidePageArrowsLater() {
    engine::Transitions& transitions = ctx_.runtime.transitions();
    // A fade-in still on its way finishes first; the fade-out takes the arrows from where it left them.
    transitions.cancelTag(kPageArrowsOut);
    for (const auto& arrow : {pageUp_, pageDown_}) {
        // Arrows that are already hidden need no fade.
        if (!arrow || !arrow->visible()) continue;
        engine::Animation a;
        // The fade-in needs 100 + 400 = 500 ms, so it is over well before this wait of 1000 ms
        // ends; the arrows are gone 2 seconds after the call.
        a.delay = 1000;
        a.time = 1000;
        a.tag = kPageArrowsOut;
        a.set("alpha", 0);
        a.onComplete = [](engine::Node& n) { n.setVisible(false); };
        transitions.to(arrow, a);
    }
}

bool PicturePicker::onTileTouch(engine::Node& tile, int item, const engine::TouchEvent& e) {
    engine::TouchDispatcher& touches = ctx_.runtime.touches();
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // The touch is swallowed without taking the focus, so its later phases find another
            // focus and choose nothing.
            if (enabled && !enabled()) return true;
            touches.setFocus(&tile, e.id);
            return true;
        case engine::TouchPhase::Moved:
            // Once the list has the touch, the tile no longer holds the focus, and lifting the
            // finger does not choose it.
            if (touches.focus(e.id) == &tile && engine::ScrollView::wantsHandOver(e))
                return list_->takeFocus(e);
            return true;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            if (touches.focus(e.id) != &tile) return true;
            touches.setFocus(nullptr, e.id);
            // A cancelled touch gives the focus back without choosing. A tap on the current tile
            // does nothing, so the picker stays open.
            if (e.phase == engine::TouchPhase::Ended && item != current_) {
                setCurrent(item);
                if (onChoose) onChoose(item);
            }
            return true;
    }
    return true;
}

// Marks an item without calling onChoose, so the owner can use it for backgrounds it sets itself.
// A number without a tile is still remembered, but the tick stays where it was.
void PicturePicker::setCurrent(int item) {
    current_ = item;
    if (!check_ || item < 1 || item > static_cast<int>(tiles_.size())) return;
    const engine::NodePtr& tile = tiles_[item - 1];
    check_->setPosition(tile->x(), tile->y());
    // Brought above the tiles, which share its parent.
    check_->toFront();
}

void PicturePicker::open() {
    open_ = true;
    sheet_->setVisible(true);
    thumb_->flash();
    // The entry is kept in overlay_ because close and the destructor need it to take the overlay
    // off again.
    overlay_ = ctx_.overlays.push(ctx_.scenes().currentName(), [this] { close(); });
}

void PicturePicker::close() {
    // Several paths lead here, among them the close icon, the overlay's callback and a new
    // background; a call while closed must not remove an old overlay entry.
    if (!open_) return;
    open_ = false;
    sheet_->setVisible(false);
    ctx_.overlays.remove(overlay_);
}

}  // namespace brioluz

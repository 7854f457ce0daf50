/*
 * Stacks quote cards and page buttons down the list, with height_ as the running bottom edge where
 * the next piece starts. Rows go into building_, which is the group on screen or, between
 * beginApart() and endApart(), a detached one. Row and button records keep the nodes that need
 * colours later. Separators and page buttons get theirs in recolour(), so call it after adding
 * any. Taps leave through the two callbacks, and clear() resets the whole stack for the next page.
 */
#include "screens/search/SearchResultList.h"

#include "content/QuoteText.h"
#include "content/Text.h"
#include "look/Typography.h"
#include "screens/search/WrappedText.h"
#include "widgets/ListRowGradient.h"
#include "widgets/ListRowPress.h"

namespace brioluz {

namespace {
constexpr std::size_t kResultWrap = 72;
constexpr double kRowPadding = 18, kAuthorGap = 12, kCardInset = 8, kCardRadius = 12;
constexpr double kTextInset = 48;
constexpr double kEyeSize = 36, kEyeRight = 34, kEyeUp = 29;

constexpr double kCircle = 57, kCircleIcon = 32;
constexpr double kLabelDrop = 57.5, kCircleDrop = 23;
// Centre to centre: 1.8 * 57 = 102.6, which leaves 45.6 between neighbouring circles.
constexpr double kCircleStep = 0.8 * kCircle + kCircle;
}  // namespace

// The members are initialised in the order they are declared: list_ has to be set before results_
// uses it, since the parameter has been moved from, and results_ before building_ copies it.
SearchResultList::SearchResultList(AppContext& ctx, engine::ScrollViewPtr list)
    : ctx_(ctx), list_(std::move(list)), results_(engine::newGroup(&list_->content())), building_(results_) {}

void SearchResultList::clear() {
    // Walks a copy, because removeSelf() changes the group's own child list.
    for (const engine::NodePtr& n : std::vector<engine::NodePtr>(results_->children()))
        n->removeSelf();
    rows_.clear();
    pageButtons_.clear();
    height_ = 0;
    building_ = results_;
}

void SearchResultList::beginApart() {
    // The group has no parent yet. height_ carries on across the switch, so rows built here
    // already have their final positions in the list.
    building_ = engine::newGroup();
}

void SearchResultList::endApart() {
    // Without a beginApart() the two are the same group and there is nothing to insert.
    if (building_ != results_) results_->insert(building_);
    building_ = results_;
}

// The row's height follows from its texts. The touch area and the card are made first, to lie
// behind them, with a placeholder height of 10 that is corrected once the texts are measured.
void SearchResultList::addRow(long long id, const std::string& phrase, const std::string& author) {
    engine::Group* g = building_.get();
    const double w = list_->viewWidth();
    const double rowTop = height_;
    PreparedQuote q = prepareQuote(phrase, author);
    // Shown as stored when the phrase names no author of its own ("-" included).
    if (q.author.empty()) q.author = trim(author);

    auto area = engine::newRect(g, w / 2, 0, w, 10);
    area->setName("result " + std::to_string(id));
    auto card = engine::newRoundedRect(g, w / 2, 0, w - 2 * kCardInset, 10, kCardRadius);
    card->setFillColor(engine::Color(1, 0.1));
    auto quote = wrappedText(g, q.text, kResultWrap, w - kTextInset, w / 2, rowTop + kRowPadding,
                             fonts::kFontSizeBody1, engine::TextAlign::Center);
    auto authorText = engine::newText(g, {.text = q.author,
                                          .x = w / 2,
                                          .y = 0,
                                          .width = 0,
                                          .font = "Lato-Regular.ttf",
                                          .fontSize = fonts::kFontSizeBody1 / 2 + 8,
                                          .align = engine::TextAlign::Center,
                                          .color = engine::Color(1)});
    authorText->setAlpha(0.7);
    authorText->setAnchorY(0);
    authorText->setY(bottomOf(*quote) + kAuthorGap);
    // A quote 60 high with an author line of 20 gives 18 + 60 + 12 + 20 + 18 = 128; the card,
    // inset by 8 at top and bottom, is then 112.
    const double height = kRowPadding + quote->height() + kAuthorGap + authorText->height() + kRowPadding;
    const double rowBottom = rowTop + height;

    area->setProperty("height", height);
    area->setY(rowTop + height / 2);
    card->setProperty("height", height - 2 * kCardInset);
    card->setY(rowTop + height / 2);
    auto line = engine::newLine(g, 0, rowBottom, w, rowBottom);
    line->setStrokeWidth(1);
    // The picture may come back null; the row then goes without its eye.
    if (auto eye = engine::newPicture(g, "assets/icon-font/visibility.png", w - kEyeRight, rowBottom - kEyeUp,
                                      kEyeSize, kEyeSize))
        eye->setAlpha(0.5);

    // Taken before the push, so it is this row's own place. It stays right because rows are only
    // appended until clear() drops them together.
    const std::size_t index = rows_.size();
    rows_.push_back({area, line, id, false});
    area->setFill(listRowGradient(ctx_.c, false));
    RowPressOptions press;
    press.onRelease = [this, index] {
        if (onRowTapped) onRowTapped(index);
    };
    makeListRowPressable(ctx_.runtime.touches(), *area, list_, std::move(press));
    height_ = rowBottom;
}

void SearchResultList::addPageButtons(int page, int pages) {
    engine::Group* g = building_.get();
    const double w = list_->viewWidth();
    const double lastBottom = height_;
    auto label = engine::newText(g, {.text = std::to_string(page) + " de " + std::to_string(pages),
                                     .x = w / 2,
                                     .y = 0,
                                     .width = 0,
                                     .font = "Roboto-Italic.ttf",
                                     .fontSize = fonts::kFontSizeBody1,
                                     .align = engine::TextAlign::Center,
                                     .color = engine::Color(1)});
    label->setAlpha(0.7);
    label->setAnchorY(0);
    label->setY(lastBottom + kLabelDrop);
    const double cy = bottomOf(*label) + kCircleDrop + kCircle / 2;

    auto circle = [&](double x, const std::string& name, bool current) {
        auto c = engine::newCircle(g, x, cy, kCircle / 2);
        c->setName(name);
        pageButtons_.push_back({c, current});
        return c;
    };
    auto number = [&](double x, int n) {
        engine::newText(g, {.text = std::to_string(n),
                            .x = x,
                            .y = cy,
                            .width = 0,
                            .font = std::string(fonts::kRegText),
                            .fontSize = 32,
                            .align = engine::TextAlign::Center,
                            .color = engine::Color(1)});
    };
    auto pressable = [&](engine::Node& node, std::function<void()> action) {
        RowPressOptions press;
        press.onRelease = std::move(action);
        makeListRowPressable(ctx_.runtime.touches(), node, list_, std::move(press));
    };

    // From page 3 on, a button for page 1 is added; on page 2 the previous button already leads
    // there. Three circles sit at -102.6, 0 and 102.6 from the middle. Four sit at -153.9, -51.3,
    // 51.3 and 153.9, in the order previous, 1, current, next.
    const bool withFirst = page >= 3;
    const double currentX = withFirst ? w / 2 + kCircleStep / 2 : w / 2;
    const double previousX = withFirst ? w / 2 - kCircleStep / 2 - kCircleStep : w / 2 - kCircleStep;
    const double nextX = currentX + kCircleStep;

    // The circle is made before its icon, so the icon lies on top, and it is the circle that takes
    // the press.
    auto previous = circle(previousX, "previousPage", false);
    engine::newPicture(g, "assets/icon-font/navigate_before-big.png", previousX, cy, kCircleIcon,
                       kCircleIcon);
    pressable(*previous, [this, page] {
        // On page 1 the button is still drawn, but a tap does nothing; the next button does the
        // same on the last page.
        if (page > 1) choosePage(page - 1);
    });
    circle(currentX, "currentPage", true);
    number(currentX, page);
    auto next = circle(nextX, "nextPage", false);
    engine::newPicture(g, "assets/icon-font/navigate_next-big.png", nextX, cy, kCircleIcon, kCircleIcon);
    pressable(*next, [this, page, pages] {
        if (page < pages) choosePage(page + 1);
    });
    if (withFirst) {
        const double firstX = w / 2 - kCircleStep / 2;
        auto first = circle(firstX, "firstPage", false);
        number(firstX, 1);
        pressable(*first, [this, page] {
            if (page != 1) choosePage(1);
        });
    }
    // The circles end 57.5 + 23 + 57 = 137.5 plus the label's height below the last row. This adds
    // 186 plus that height, leaving 48.5 free under them.
    height_ += 3 * kCircleDrop + label->height() + kCircle + 60;
}

void SearchResultList::choosePage(int page) {
    if (onPageChosen) onPageChosen(page);
}

void SearchResultList::select(std::size_t index) {
    // An index past the end matches no row and so clears the selection.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].selected = i == index;
}

void SearchResultList::recolour() {
    const Theme& t = ctx_.c.theme();
    const engine::Color light = ctx_.c.themeLight;
    for (Row& r : rows_) {
        r.area->setFill(listRowGradient(ctx_.c, r.selected));
        r.separator->setColor(engine::Color(light.r, light.g, light.b, 0.12));
    }
    for (PageButton& b : pageButtons_) {
        if (b.current) {
            // The current page's circle gets a radial fill to stand out from the linear fill of
            // the others.
            b.circle->setFill(engine::RadialGradient{t.botonesTop, t.botonesBottom, {0.5, 0.2}, 0.25, 1, 1});
        } else {
            b.circle->setFill(engine::LinearGradient{t.botonesTop, t.botonesBottom});
        }
    }
}

}  // namespace brioluz

/*
 * Ties the search field, hints, result list and scroll thumb into one scene. The bar and field are
 * rebuilt at each showing, while the list and hints are built once and keep their results between
 * visits. A search runs from the return key, the done button or a page button into runSearch(),
 * which counts matches if needed and reads one page. Rows that fill the view are built at once and
 * the rest in finishPage(). matches_.count() decides between results and the empty state, and
 * updateHeight() must follow any change in what the list shows.
 */
#include "screens/search/SearchScreen.h"

#include <algorithm>

#include "core/Navigation.h"
#include "engine/render/Raster.h"
#include "engine/runtime/IdleImages.h"
#include "look/Typography.h"
#include "model/SearchQuery.h"
#include "widgets/BarLayout.h"

namespace brioluz {

namespace {
constexpr double kSceneFadeMs = 200;
constexpr double kBackDelayMs = 200;
constexpr double kSearchDelayMs = 50;
constexpr double kOpenDelayMs = 60;

constexpr double kShadowBand = 9;

// A statement on the shared connection with the reminder top-up held still while it runs.
class PausedTopUp {
  public:
    // The pause lasts as long as the object, so the top-up resumes on any way out of the scope.
    // Without a top-up handle there is nothing to hold.
    explicit PausedTopUp(AppContext& ctx) : ctx_(ctx) {
        if (ctx_.session.reminderTopUp) ctx_.runtime.timers().pause(ctx_.session.reminderTopUp);
    }
    ~PausedTopUp() {
        if (ctx_.session.reminderTopUp) ctx_.runtime.timers().resume(ctx_.session.reminderTopUp);
    }
    PausedTopUp(const PausedTopUp&) = delete;
    PausedTopUp& operator=(const PausedTopUp&) = delete;

  private:
    AppContext& ctx_;
};

// The backdrop behind the tips and the no-results message: the whole screen, the theme's light colour from
// the bottom-left corner out to its dark colour.
engine::Rect backdropBox(const engine::Stage& stage) {
    const ScreenBox screen = ScreenBox::of(stage);
    return {screen.left, screen.top, screen.width, screen.height};
}

// Shared by prepareWhenIdle() and recolour(), so the raster kept in advance is made from the same
// gradient that the background gets.
engine::RadialGradient backdropFill(const Colors& c) {
    return {c.themeLight, c.themeDark, {0, 1}, 0.25, 0.75, 1};
}

// The bar's buttons.
constexpr const char* kBackIcon = "arrow_back";
constexpr const char* kDoneIcon = "done";
}  // namespace

// Both the idle work and the theme handler keep a reference to `ctx`, which therefore has to
// outlive them. Setting the handler replaces one set before.
void SearchScreen::prepareWhenIdle(AppContext& ctx) {
    // Again for each theme chosen: the backdrop takes the theme's colours.
    auto backdrop = [&ctx] {
        ctx.runtime.whenIdle([&ctx] {
            const engine::Stage& stage = ctx.runtime.stage();
            engine::keepFillRaster(backdropFill(ctx.c), backdropBox(stage), stage.area().contentToPixels());
        });
    };
    backdrop();
    ctx.onThemeChosen = backdrop;
    for (const char* icon : {kBackIcon, kDoneIcon})
        engine::keepImageWhenIdle(ctx.runtime, barIconPath(icon));
}

void SearchScreen::create(const engine::SceneParams&) {
    engine::Group& v = view();
    const engine::Rect box = backdropBox(ctx_.runtime.stage());
    background_ = engine::newRect(&v, box.centerX(), box.centerY(), box.width, box.height);
    background_->setName("searchBackground");
    // Layers are added from back to front: background, list, bar. The list itself is built at the
    // first showing, but still lands under the bar because its layer is placed here.
    listLayer_ = engine::newGroup(&v);
    barLayer_ = engine::newGroup(&v);
    field_.onEditBegan = [this] { onEditBegan(); };
    field_.onSubmitted = [this] { searchAfter(kSearchDelayMs); };
}

void SearchScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
    if (phase == engine::ScenePhase::Did) {
        field_.showField();
        return;
    }
    // Goes before buildList() and createField(): the first reads the bar's status height, and the
    // second needs the icon made along with the bar.
    buildBar();
    if (!built_) {
        built_ = true;
        buildList();
        hints_ = std::make_unique<SearchHints>(list_->content(), list_->viewWidth());
        hints_->showTips(matches_.count() == 0);
    }
    field_.createField(bar_ ? bar_->statusBarHeight : 0);
    recolour();
    background_->setVisible(matches_.count() == 0);
    updateHeight();
}

void SearchScreen::hide(engine::ScenePhase phase) {
    if (phase == engine::ScenePhase::Will) {
        // The page is shown whole when search is shown again.
        if (pageUnfinished_) finishPage();
        // Comes after finishPage() above, so the waiting rows are already in place and do not
        // depend on the callback still queued on later_.
        later_.leave();
        field_.remove();
        if (bar_) bar_->removeSelf();
        bar_.reset();
        // What is left here is the line and the icon that field_ put in the bar's layer. The
        // children are copied first because removing them changes the list being walked.
        for (const engine::NodePtr& n : std::vector<engine::NodePtr>(barLayer_->children()))
            n->removeSelf();
        return;
    }
    // With no matches, the next visit starts from the tips again; with matches, the page and its
    // scroll position stay.
    if (matches_.count() == 0) {
        list_->scrollToTop();
        hints_->showNoResults(false);
        hints_->showTips(true);
        updateHeight();
    }
}

void SearchScreen::buildBar() {
    const engine::Stage& stage = ctx_.runtime.stage();
    AppBarOptions o;
    o.toolBarHeight = fonts::kToolBarHeight;
    o.parent = barLayer_.get();
    o.includeStatusBar = stage.safeTop() > 5;
    o.backgroundColor = ctx_.c.colorP500;
    o.title = "";
    o.titleColor = ctx_.c.colorTextPLight;
    o.font = std::string(fonts::kMedText);
    o.fontSize = fonts::kFontSizeTitle;
    o.leftButton = BarButton{kBackIcon, [this] { backAction(); }};
    // Does what the return key does: closes the keyboard, then searches. For the return key,
    // field_ closes it before calling onSubmitted.
    o.rightButtons.push_back({kDoneIcon, [this] {
                                  field_.closeKeyboard();
                                  searchAfter(kSearchDelayMs);
                              }});
    bar_ = makeAppBar(ctx_.runtime, std::move(o));
    field_.buildUnderline(*barLayer_, bar_ ? bar_->statusBarHeight : 0);
}

void SearchScreen::buildList() {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const auto [list, listTop] = newListUnderBar(ctx_.runtime, bar_ ? bar_->statusBarHeight : 0);
    list_ = list;
    list_->setName("searchList");
    listLayer_->insert(list_);
    results_ = std::make_unique<SearchResultList>(ctx_, list_);
    results_->onRowTapped = [this](std::size_t index) { onRowTapped(index); };
    results_->onPageChosen = [this](int page) { goToPage(page); };

    thumb_ = std::make_unique<FastScrollThumb>(ctx_.runtime, *listLayer_, listTop, thumbListOf(list_));
    list_->listener = [this](const engine::ScrollEvent& e) {
        // Phases other than Began go straight to the thumb. A Began with the keyboard open also
        // closes it.
        if (e.phase != engine::ScrollPhase::Began) return thumb_->follow(e);
        // With the keyboard closed the thumb waits for the list to move.
        if (!field_.keyboardClosed()) {
            thumb_->follow(e);
            field_.closeKeyboard();
        }
    };

    // Added after the list and the thumb, so it falls over them. The gradient's 0.5 times the
    // alpha of 0.5 makes it 0.25 dark at the bar's edge, fading to nothing 9 lower.
    auto shadow = engine::newRect(listLayer_.get(), screen.centerX(), listTop + kShadowBand / 2, screen.width,
                                  kShadowBand);
    shadow->setFill(engine::LinearGradient{engine::Color(0, 0.5), engine::Color(0, 0)});
    shadow->setAlpha(0.5);
}

void SearchScreen::onEditBegan() {
    hints_->showNoResults(false);
    if (matches_.count() == 0) {
        hints_->showTips(true);
        updateHeight();
    }
}

void SearchScreen::backAction() {
    // Back takes two steps: the first closes the keyboard, the next leaves for the home scene.
    if (!field_.keyboardClosed()) return field_.closeKeyboard();
    ctx_.scenes().gotoScene(std::string(scene::home), {kSceneFadeMs, engine::SceneParams::object()});
}

bool SearchScreen::onBackListener() {
    // Whether the keyboard is open is looked up after the delay, not at the moment of the press.
    later_.after(kBackDelayMs, [this] { backAction(); });
    return true;
}

void SearchScreen::onSystemEvent(const engine::SystemEvent& event) {
    if (event.type == engine::SystemEventType::ApplicationStart) return;
    field_.closeKeyboard();
}

void SearchScreen::searchAfter(double delayMs) {
    // Set at once, not after the delay: a page chosen in between then counts as a new search and
    // goes to page 1.
    newSearch_ = true;
    later_.after(delayMs, [this] { runSearch(); });
}

void SearchScreen::goToPage(int page) {
    // runSearch() reads the field again, so text edited since the last search is searched too, at
    // this page number if it has that many pages.
    page_ = page;
    runSearch();
}

void SearchScreen::runSearch() {
    if (!built_) return;
    // Everything from the previous page goes first, including rows not built yet; otherwise a late
    // finishPage() would add them to the new results.
    hints_->showTips(false);
    results_->clear();
    laterRows_.clear();
    pageUnfinished_ = false;

    // Refers to the text held by field_, not to a copy; nothing below may change that text before
    // the count is done.
    const std::string& text = field_.takeText();
    if (parseSearch(text).empty()) {
        matches_.clear();
        list_->scrollToTop();
        showEmpty();
        field_.showIcon();
        return;
    }

    // Counted once per search: turning a page of the same query reads only the page.
    if (newSearch_ || !matches_.countedFor(text)) {
        // If the database does not open, the matches are cleared and the search ends in the empty
        // state below.
        if (!ctx_.session.quotes.openDB()) {
            matches_.clear();
        } else {
            PausedTopUp paused(ctx_);
            matches_.countMatches(ctx_.session.quotes.db(), text);
        }
    }
    if (newSearch_) {
        newSearch_ = false;
        page_ = 1;
    }
    // A text edited on a later page may have fewer pages: its last page, not an empty one past the end.
    if (page_ > matches_.pages()) page_ = std::max(matches_.pages(), 1);
    // After the clamp above, page 5 of a search with 3 pages becomes 3, and with no pages the
    // number stays at 1.
    if (matches_.count() > 0) readPage();

    list_->scrollToTop();
    if (matches_.count() == 0) return showEmpty();
    background_->setVisible(false);
    hints_->showNoResults(false);
    if (matches_.pages() > 1) thumb_->flash();
    // Every row already fitted in the view, so the page buttons can be added now instead of a
    // frame later.
    if (laterRows_.empty()) return finishPage();
    // The rows under the list's bottom edge and the page buttons come in the next frame.
    pageUnfinished_ = true;
    recolour();
    updateHeight();
    // A search run meanwhile may have finished the page already.
    later_.after(0, [this] {
        if (pageUnfinished_) finishPage();
    });
}

void SearchScreen::finishPage() {
    // Cleared first, so the callback from runSearch() does nothing if hide() got here before it.
    pageUnfinished_ = false;
    results_->beginApart();
    for (const FoundQuote& f : laterRows_)
        results_->addRow(f.id, f.phrase, f.author);
    laterRows_.clear();
    // Added after the rows, because the buttons take their place from the height reached so far.
    if (matches_.pages() > 1) results_->addPageButtons(page_, matches_.pages());
    results_->endApart();
    recolour();
    updateHeight();
}

void SearchScreen::showEmpty() {
    background_->setVisible(true);
    hints_->showNoResults(true);
    // Set directly to 0, so the message cannot be scrolled. The tips are expected to be hidden by
    // now, as runSearch() does at its start.
    list_->setScrollHeight(0);
    thumb_->setScrollHeights(0, list_->viewHeight());
}

void SearchScreen::readPage() {
    std::vector<FoundQuote> found;
    {
        // The inner scope lets the top-up go on before any rows are built.
        PausedTopUp paused(ctx_);
        found = matches_.readPage(ctx_.session.quotes.db(), page_);
    }
    // The rows that show now; the others wait for finishPage().
    std::size_t built = 0;
    // Stops once the rows reach the bottom of the view. With a view of 800 and rows of 128, six
    // make 768, so a seventh is built and the others wait.
    for (; built < found.size() && results_->height() < list_->viewHeight(); ++built)
        results_->addRow(found[built].id, found[built].phrase, found[built].author);
    laterRows_.assign(std::make_move_iterator(found.begin() + static_cast<std::ptrdiff_t>(built)),
                      std::make_move_iterator(found.end()));
}

void SearchScreen::onRowTapped(std::size_t index) {
    // With the keyboard open, the first tap just closes it and opens nothing.
    if (!field_.keyboardClosed()) return field_.closeKeyboard();
    results_->select(index);
    recolour();
    // The id is read now and passed by value, so the delayed step does not depend on the rows
    // still being there.
    const long long id = results_->quoteAt(index);
    later_.after(kOpenDelayMs, [this, id] {
        ctx_.scenes().gotoScene(std::string(scene::viewer), {kSceneFadeMs, toPayload(collectionRequest(id))});
    });
}

void SearchScreen::recolour() {
    // Applied before anything below reads a colour from it.
    ctx_.c.setTheme(ctx_.c.indice);
    background_->setFill(backdropFill(ctx_.c));
    field_.recolour();
    if (results_) results_->recolour();
}

void SearchScreen::updateHeight() {
    if (!built_) return;
    double scrollH = 0;
    // Tips come before results; with neither on show the height is 0. The list and the thumb must
    // get the same figure, or the thumb would not match the scrolling.
    if (hints_->tipsShown()) {
        scrollH = hints_->tipsScrollHeight();
    } else if (matches_.count() > 0) {
        scrollH = results_->height() + ctx_.runtime.stage().safeBottom();
    }
    list_->setScrollHeight(scrollH);
    thumb_->setScrollHeights(scrollH, list_->viewHeight());
}

}  // namespace brioluz

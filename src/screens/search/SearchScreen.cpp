#include "screens/search/SearchScreen.h"

#include <algorithm>

#include "core/Navigation.h"
#include "look/Typography.h"
#include "model/SearchQuery.h"
#include "screens/search/WrappedText.h"
#include "widgets/BarLayout.h"

namespace brioluz {

namespace {
constexpr double kSceneFadeMs = 200;
constexpr double kBackDelayMs = 200;
constexpr double kSearchDelayMs = 50;
constexpr double kOpenDelayMs = 60;

constexpr double kShadowBand = 9;

constexpr std::size_t kTipWrap = 60;

constexpr double kPanelCentreY = 80;
constexpr double kTipsHeadingGap = 8, kTipsFirstGap = 22, kTipsGap = 33, kTipsInset = 88;
constexpr double kBoxRadius = 10, kBoxPadding = 20;
constexpr double kTipsExtraHeight = 150;

const char* const kTip1 =
    "amor - (sin comillas) Para obtener frases que incluyan la palabra y sus derivadas. Ej: amor, amores, "
    "amoríos.";
const char* const kTip2 =
    "“amor” - (con comillas) Para obtener frases que incluyan exactamente la palabra 'amor'.";
const char* const kTip3 =
    "fracaso|éxito - Para obtener frases conteniendo cualquiera de las dos: 'fracaso' o 'éxito'.";

// A statement on the shared connection with the reminder top-up held still while it runs.
class PausedTopUp {
  public:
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
}  // namespace

void Search::create(const engine::SceneParams&) {
    engine::Group& v = view();
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    background_ =
        engine::newRect(&v, screen.centerX(), screen.top + screen.height / 2, screen.width, screen.height);
    background_->setName("searchBackground");
    listLayer_ = engine::newGroup(&v);
    barLayer_ = engine::newGroup(&v);
    field_.onEditBegan = [this] { onEditBegan(); };
    field_.onSubmitted = [this] { searchAfter(kSearchDelayMs); };
}

void Search::show(engine::ScenePhase phase, const engine::SceneParams&) {
    if (phase == engine::ScenePhase::Did) {
        field_.showField();
        return;
    }
    buildBar();
    if (!built_) {
        built_ = true;
        buildList();
        buildNoResults();
        buildTips();
    }
    field_.createField(bar_ ? bar_->statusBarHeight : 0);
    recolour();
    background_->setVisible(matches_.count() == 0);
    updateHeight();
}

void Search::hide(engine::ScenePhase phase) {
    if (phase == engine::ScenePhase::Will) {
        later_.leave();
        field_.remove();
        if (bar_) bar_->removeSelf();
        bar_.reset();
        for (const engine::NodePtr& n : std::vector<engine::NodePtr>(barLayer_->children()))
            n->removeSelf();
        return;
    }
    if (matches_.count() == 0) {
        list_->scrollToTop();
        setEmptyLook(false);
        tips_->setVisible(true);
        updateHeight();
    }
}

void Search::buildBar() {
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
    o.leftButton = BarButton{"arrow_back", [this] { backAction(); }};
    o.rightButton.push_back({"done", [this] {
                                 field_.closeKeyboard();
                                 searchAfter(kSearchDelayMs);
                             }});
    bar_ = newNavigationBar(ctx_.runtime, nullptr, menu_, std::move(o));
    field_.buildUnderline(*barLayer_, bar_ ? bar_->statusBarHeight : 0);
}

void Search::buildList() {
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
        if (e.phase != engine::ScrollPhase::Began) return thumb_->follow(e);
        // With the keyboard closed the thumb waits for the list to move.
        if (!field_.keyboardClosed()) {
            thumb_->follow(e);
            field_.closeKeyboard();
        }
    };

    auto shadow = engine::newRect(listLayer_.get(), screen.centerX(), listTop + kShadowBand / 2, screen.width,
                                  kShadowBand);
    shadow->setFill(engine::LinearGradient{engine::Color(0, 0.5), engine::Color(0, 0)});
    shadow->setAlpha(0.5);
}

void Search::buildNoResults() {
    engine::Group& g = list_->content();
    const double w = list_->viewWidth();
    noResultsBox_ = engine::newRoundedRect(&g, w / 2, kPanelCentreY, 10, 10, kBoxRadius);
    noResultsBox_->setFillColor(engine::Color(1, 0.1));
    noResults_ = engine::newText(&g, {.text = "(?_?)\nNo hay resultados",
                                      .x = w / 2,
                                      .y = kPanelCentreY,
                                      .width = 0,
                                      .font = "Lato-Regular.ttf",
                                      .fontSize = fonts::kFontSize18,
                                      .align = engine::TextAlign::Center,
                                      .color = engine::Color(1)});
    noResults_->setName("noResults");
    centreLines(*noResults_);
    noResultsBox_->setProperty("width", noResults_->width() + 40);
    noResultsBox_->setProperty("height", noResults_->height() + 15);
    setEmptyLook(false);
}

void Search::buildTips() {
    engine::Group& g = list_->content();
    tipsHeight_ = g.drawnBounds().height + kTipsExtraHeight;
    const double w = list_->viewWidth();
    tips_ = engine::newGroup(&g);
    tips_->setName("tips");
    auto box = engine::newRoundedRect(tips_.get(), w / 2, 0, 10, 10, kBoxRadius);
    box->setFillColor(engine::Color(1, 0.1));
    auto heading = engine::newText(tips_.get(), {.text = "CONSEJOS PARA BUSCAR",
                                                 .x = w / 2,
                                                 .y = kPanelCentreY,
                                                 .width = 0,
                                                 .font = "Lato-Regular.ttf",
                                                 .fontSize = fonts::kFontSize18,
                                                 .align = engine::TextAlign::Center,
                                                 .color = engine::Color(1)});
    const double maxWidth = w - kTipsInset;
    auto tip1 = wrappedText(tips_.get(), kTip1, kTipWrap, maxWidth, w / 2, bottomOf(*heading) + kTipsFirstGap,
                            fonts::kFontSizeBody1, engine::TextAlign::Left);
    const double tipWidth = tip1->width();
    // The other two tips wrap in the first one's width.
    auto tipAt = [&](const char* text, double y) {
        auto t = engine::newText(tips_.get(), {.text = text,
                                               .x = w / 2,
                                               .y = y,
                                               .width = tipWidth,
                                               .font = "Lato-Regular.ttf",
                                               .fontSize = fonts::kFontSizeBody1,
                                               .align = engine::TextAlign::Left,
                                               .color = engine::Color(1)});
        t->setAnchorY(0);
        t->setY(y);
        return t;
    };
    auto tip2 = tipAt(kTip2, bottomOf(*tip1) + kTipsGap);
    auto tip3 = tipAt(kTip3, bottomOf(*tip2) + kTipsGap);
    auto rule = engine::newRect(tips_.get(), w / 2, bottomOf(*heading) + kTipsHeadingGap + 1, tipWidth, 2);
    rule->setFillColor(engine::Color(1, 0.2));

    const double boxTop = topOf(*heading) - kBoxPadding;
    const double boxBottom = bottomOf(*tip3) + kBoxPadding;
    box->setProperty("width", tipWidth + 2 * kBoxPadding);
    box->setProperty("height", boxBottom - boxTop);
    box->setY((boxTop + boxBottom) / 2);
    tips_->setVisible(matches_.count() == 0);
}

void Search::onEditBegan() {
    setEmptyLook(false);
    if (matches_.count() == 0) {
        tips_->setVisible(true);
        updateHeight();
    }
}

void Search::backAction() {
    if (!field_.keyboardClosed()) return field_.closeKeyboard();
    ctx_.scenes().gotoScene(std::string(scene::home), {kSceneFadeMs, engine::SceneParams::object()});
}

bool Search::onBackListener() {
    later_.after(kBackDelayMs, [this] { backAction(); });
    return true;
}

void Search::onSystemEvent(const engine::SystemEvent& event) {
    if (event.type == engine::SystemEventType::ApplicationStart) return;
    field_.closeKeyboard();
}

void Search::searchAfter(double delayMs) {
    newSearch_ = true;
    later_.after(delayMs, [this] { runSearch(); });
}

void Search::goToPage(int page) {
    page_ = page;
    runSearch();
}

void Search::runSearch() {
    if (!built_) return;
    tips_->setVisible(false);
    results_->clear();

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
    if (matches_.count() > 0) readPage();

    list_->scrollToTop();
    if (matches_.count() == 0) return showEmpty();
    background_->setVisible(false);
    setEmptyLook(false);
    if (matches_.pages() > 1) {
        results_->addPageButtons(page_, matches_.pages());
        thumb_->flash();
    }
    recolour();
    updateHeight();
}

void Search::showEmpty() {
    background_->setVisible(true);
    setEmptyLook(true);
    list_->setScrollHeight(0);
    thumb_->setScrollHeights(0, list_->viewHeight());
}

void Search::readPage() {
    std::vector<FoundQuote> found;
    {
        PausedTopUp paused(ctx_);
        found = matches_.readPage(ctx_.session.quotes.db(), page_);
    }
    for (const FoundQuote& f : found)
        results_->addRow(f.id, f.phrase, f.author);
}

void Search::onRowTapped(std::size_t index) {
    if (!field_.keyboardClosed()) return field_.closeKeyboard();
    results_->select(index);
    recolour();
    const long long id = results_->quoteAt(index);
    later_.after(kOpenDelayMs, [this, id] {
        ctx_.scenes().gotoScene(std::string(scene::viewer), {kSceneFadeMs, toPayload(collectionRequest(id))});
    });
}

void Search::setEmptyLook(bool shown) {
    if (noResults_) noResults_->setVisible(shown);
    if (noResultsBox_) noResultsBox_->setVisible(shown);
}

void Search::recolour() {
    ctx_.c.setTheme(ctx_.c.indice);
    background_->setFill(engine::RadialGradient{ctx_.c.themeLight, ctx_.c.themeDark, {0, 1}, 0.25, 0.75, 1});
    field_.recolour();
    if (results_) results_->recolour();
}

void Search::updateHeight() {
    if (!built_) return;
    double scrollH = 0;
    if (tips_->visible()) {
        scrollH = tipsHeight_;
    } else if (matches_.count() > 0) {
        scrollH = results_->height() + ctx_.runtime.stage().safeBottom();
    }
    list_->setScrollHeight(scrollH);
    thumb_->setScrollHeights(scrollH, list_->viewHeight());
}

}  // namespace brioluz

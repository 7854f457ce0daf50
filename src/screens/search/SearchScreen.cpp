#include "screens/search/SearchScreen.h"

#include <algorithm>
#include <iostream>

#include "content/QuoteText.h"
#include "content/Text.h"
#include "core/Navigation.h"
#include "engine/native/Keyboard.h"
#include "look/Typography.h"
#include "model/SearchQuery.h"
#include "screens/search/SearchWrap.h"
#include "widgets/BarLayout.h"
#include "widgets/ListRowGradient.h"
#include "widgets/ListRowPress.h"

namespace brioluz {

namespace {
constexpr double kSceneFadeMs = 200;
constexpr double kBackDelayMs = 200;
constexpr double kSearchDelayMs = 50;
constexpr double kOpenDelayMs = 60;
constexpr double kEditEchoMs = 10;

constexpr double kFieldLeft = 2 * fonts::kHorizPadd + fonts::kFontSizeIconAppBar;  // 86
constexpr double kFieldRightRoom = 173;
constexpr double kUnderlineDrop = 19, kUnderlineWidth = 2.5;
constexpr double kSearchIconSize = 48, kSearchIconInset = 24;
constexpr double kShadowBand = 9;

constexpr std::size_t kResultWrap = 72, kTipWrap = 60;
constexpr double kRowPadding = 18, kAuthorGap = 12, kCardInset = 8, kCardRadius = 12;
constexpr double kTextInset = 48;
constexpr double kEyeSize = 36, kEyeRight = 34, kEyeUp = 29;

constexpr double kPanelCentreY = 80;
constexpr double kTipsHeadingGap = 8, kTipsFirstGap = 22, kTipsGap = 33, kTipsInset = 88;
constexpr double kBoxRadius = 10, kBoxPadding = 20;
constexpr double kTipsExtraHeight = 150;

constexpr double kCircle = 57, kCircleIcon = 32;
constexpr double kLabelDrop = 57.5, kCircleDrop = 23;
constexpr double kCircleStep = 0.8 * kCircle + kCircle;

const char* const kTip1 =
    "amor - (sin comillas) Para obtener frases que incluyan la palabra y sus derivadas. Ej: amor, amores, "
    "amoríos.";
const char* const kTip2 =
    "“amor” - (con comillas) Para obtener frases que incluyan exactamente la palabra 'amor'.";
const char* const kTip3 =
    "fracaso|éxito - Para obtener frases conteniendo cualquiera de las dos: 'fracaso' o 'éxito'.";

double top(const engine::Node& n) {
    return n.y() - n.anchorY() * n.height();
}
double bottom(const engine::Node& n) {
    return top(n) + n.height();
}

// A one-line text box draws its lines from the left; a box as wide as the text centres each of them.
void centreLines(engine::Text& t) {
    if (t.align() == engine::TextAlign::Center) t.setWrapWidth(t.width() + 1);
}

// A white text with its top at `topY`, centred on x unless `left`; wrapped at `limit` bytes, or by the
// text box at `maxWidth` when the wrapped lines come out wider than that.
std::shared_ptr<engine::Text> wrappedText(engine::Group* parent, const std::string& text, std::size_t limit,
                                          double maxWidth, double x, double topY, double size,
                                          engine::TextAlign align) {
    engine::TextOptions o{.text = wrapAtBytes(text, limit),
                          .x = x,
                          .y = topY,
                          .width = 0,
                          .font = "Lato-Regular.ttf",
                          .fontSize = size,
                          .align = align,
                          .color = engine::Color(1)};
    auto t = engine::newText(parent, o);
    if (t->width() > maxWidth) {
        t->removeSelf();
        o.text = text;
        o.width = maxWidth;
        t = engine::newText(parent, o);
    } else {
        centreLines(*t);
    }
    t->setAnchorY(0);
    t->setY(topY);
    return t;
}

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

engine::Statement prepareBound(engine::Database& db, const std::string& sql,
                               const std::vector<std::string>& values) {
    engine::Statement s = db.prepare(sql);
    int index = 0;
    for (const std::string& v : values) {
        if (!s.isValid()) break;
        s.bind(++index, std::string_view(v));
    }
    return s;
}
}  // namespace

Search::~Search() {
    removeField();
}

void Search::create(const engine::SceneParams&) {
    engine::Group& v = view();
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    background_ =
        engine::newRect(&v, screen.centerX(), screen.top + screen.height / 2, screen.width, screen.height);
    background_->setName("searchBackground");
    listLayer_ = engine::newGroup(&v);
    barLayer_ = engine::newGroup(&v);
}

void Search::show(engine::ScenePhase phase, const engine::SceneParams&) {
    if (phase == engine::ScenePhase::Did) {
        if (field_) field_->setVisible(true);
        return;
    }
    buildBar();
    if (!built_) {
        built_ = true;
        buildList();
        buildNoResults();
        buildTips();
    }
    createField();
    recolour();
    background_->setVisible(count_ == 0);
    updateHeight();
}

void Search::hide(engine::ScenePhase phase) {
    if (phase == engine::ScenePhase::Will) {
        later_.leave();
        removeField();
        if (bar_) bar_->removeSelf();
        bar_.reset();
        for (const engine::NodePtr& n : std::vector<engine::NodePtr>(barLayer_->children()))
            n->removeSelf();
        underline_.reset();
        searchIcon_.reset();
        return;
    }
    if (count_ == 0) {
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
                                 closeKeyboard();
                                 searchAfter(kSearchDelayMs);
                             }});
    bar_ = newNavigationBar(ctx_.runtime, nullptr, menu_, std::move(o));

    const ScreenBox screen = ScreenBox::of(stage);
    const double band = bar_ ? bar_->statusBarHeight : 0;
    const double centreY = screen.top + band + fonts::kToolBarHeight / 2;
    const double left = screen.left + kFieldLeft;
    const double right = left + screen.width - kFieldRightRoom;
    underline_ =
        engine::newLine(barLayer_.get(), left, centreY + kUnderlineDrop, right, centreY + kUnderlineDrop);
    underline_->setStrokeWidth(kUnderlineWidth);
    searchIcon_ = engine::newPicture(barLayer_.get(), "assets/icon-font/search.png", right - kSearchIconInset,
                                     centreY, kSearchIconSize, kSearchIconSize);
    if (searchIcon_) searchIcon_->setAlpha(0.8);
}

void Search::buildList() {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const auto [list, listTop] = newListUnderBar(ctx_.runtime, bar_ ? bar_->statusBarHeight : 0);
    list_ = list;
    list_->setName("searchList");
    listLayer_->insert(list_);
    results_ = engine::newGroup(&list_->content());

    thumb_ = std::make_unique<FastScrollThumb>(ctx_.runtime, *listLayer_, listTop, thumbListOf(list_));
    list_->listener = [this](const engine::ScrollEvent& e) {
        if (e.phase != engine::ScrollPhase::Began) return thumb_->follow(e);
        // With the keyboard closed the thumb waits for the list to move.
        if (!keyboardClosed_) {
            thumb_->follow(e);
            closeKeyboard();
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
    auto tip1 = wrappedText(tips_.get(), kTip1, kTipWrap, maxWidth, w / 2, bottom(*heading) + kTipsFirstGap,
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
    auto tip2 = tipAt(kTip2, bottom(*tip1) + kTipsGap);
    auto tip3 = tipAt(kTip3, bottom(*tip2) + kTipsGap);
    auto rule = engine::newRect(tips_.get(), w / 2, bottom(*heading) + kTipsHeadingGap + 1, tipWidth, 2);
    rule->setFillColor(engine::Color(1, 0.2));

    const double boxTop = top(*heading) - kBoxPadding;
    const double boxBottom = bottom(*tip3) + kBoxPadding;
    box->setProperty("width", tipWidth + 2 * kBoxPadding);
    box->setProperty("height", boxBottom - boxTop);
    box->setY((boxTop + boxBottom) / 2);
    tips_->setVisible(count_ == 0);
}

void Search::createField() {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double band = bar_ ? bar_->statusBarHeight : 0;
    const double width = screen.width - kFieldRightRoom;
    field_ = engine::newTextField(ctx_.runtime, screen.left + kFieldLeft + width / 2,
                                  screen.top + band + fonts::kToolBarHeight / 2, width);
    field_->setName("searchField");
    field_->setFont(std::string(fonts::kRegText), fonts::kFontSizeBody1 + 6);
    field_->setFrame(field_->x(), field_->y(), width, field_->fontLineHeight());
    field_->setTextColor(engine::Color(1));
    field_->setHasBackground(false);
    field_->setPlaceholder("Buscar");
    field_->setReturnKey(engine::ReturnKey::Search);
    field_->setText(rememberedText_);
    field_->setVisible(false);
    if (searchIcon_ && !rememberedText_.empty()) searchIcon_->setVisible(false);

    field_->listener = [this](const engine::EditEvent& e) {
        engine::Timers& timers = ctx_.runtime.timers();
        switch (e.phase) {
            case engine::EditPhase::Began:
                keyboardClosed_ = false;
                if (searchIcon_) searchIcon_->setVisible(false);
                setEmptyLook(false);
                if (count_ == 0) {
                    tips_->setVisible(true);
                    updateHeight();
                }
                break;
            case engine::EditPhase::Editing:
                timers.start(kEditEchoMs, [this] {
                    if (field_) rememberedText_ = trim(field_->text());
                });
                break;
            case engine::EditPhase::Submitted:
                closeKeyboard();
                searchAfter(kSearchDelayMs);
                break;
            case engine::EditPhase::Ended:
                engine::setKeyboardFocus(ctx_.runtime, nullptr);
                timers.start(kEditEchoMs, [this] {
                    if (field_ && searchIcon_ && trim(field_->text()).empty()) searchIcon_->setVisible(true);
                });
                break;
        }
    };
}

void Search::removeField() {
    if (!field_) return;
    if (field_->focused()) engine::setKeyboardFocus(ctx_.runtime, nullptr);
    field_->listener = nullptr;
    field_->removeSelf();
    field_.reset();
}

void Search::closeKeyboard() {
    keyboardClosed_ = true;
    engine::setKeyboardFocus(ctx_.runtime, nullptr);
}

void Search::backAction() {
    if (!keyboardClosed_) return closeKeyboard();
    ctx_.scenes().gotoScene(std::string(scene::home), {kSceneFadeMs, engine::SceneParams::object()});
}

bool Search::onBackListener() {
    later_.after(kBackDelayMs, [this] { backAction(); });
    return true;
}

void Search::onSystemEvent(const engine::SystemEvent& event) {
    if (event.type == engine::SystemEventType::ApplicationStart) return;
    closeKeyboard();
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
    for (const engine::NodePtr& n : std::vector<engine::NodePtr>(results_->children()))
        n->removeSelf();
    rows_.clear();
    pageButtons_.clear();
    resultsHeight_ = 0;

    if (field_) rememberedText_ = trim(field_->text());
    const std::vector<SearchTerm> terms = parseSearch(rememberedText_);
    if (terms.empty()) {
        count_ = pages_ = 0;
        countedQuery_.clear();
        list_->scrollToTop();
        showEmpty();
        if (searchIcon_) searchIcon_->setVisible(true);
        return;
    }

    const MatchCondition condition = matchCondition(terms);
    // Counted once per search: turning a page of the same query reads only the page.
    const std::string countSql = countStatement(condition);
    std::string counted = countSql;
    for (const std::string& v : condition.values)
        counted += '\n' + v;
    if (!newSearch_ && counted == countedQuery_) {
        pages_ = pageCount(count_);
    } else if (!ctx_.session.quotes.openDB() || !countMatches(countSql, condition.values)) {
        count_ = pages_ = 0;
        countedQuery_.clear();
    } else {
        pages_ = pageCount(count_);
        countedQuery_ = counted;
    }
    if (newSearch_) {
        newSearch_ = false;
        page_ = 1;
    }
    // A text edited on a later page may have fewer pages: its last page, not an empty one past the end.
    if (page_ > pages_) page_ = std::max(pages_, 1);
    if (count_ > 0) readPage(pageStatement(condition), condition.values);

    list_->scrollToTop();
    if (count_ == 0) return showEmpty();
    background_->setVisible(false);
    setEmptyLook(false);
    if (pages_ > 1) {
        addPageButtons();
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

bool Search::countMatches(const std::string& sql, const std::vector<std::string>& values) {
    count_ = 0;
    PausedTopUp paused(ctx_);
    engine::Statement s = prepareBound(ctx_.session.quotes.db(), sql, values);
    if (!s.isValid()) {
        std::cout << "search: the count statement failed: " << s.status().message << "\n";
        return false;
    }
    const engine::SqlStatus status =
        s.run([this](const engine::SqlRow& row) { count_ = static_cast<int>(row.integer("n").value_or(0)); });
    if (!status) {
        std::cout << "search: the count statement failed: " << status.message << "\n";
        count_ = 0;
        return false;
    }
    return true;
}

void Search::readPage(const std::string& sql, const std::vector<std::string>& values) {
    struct Found {
        long long id;
        std::string phrase, author;
    };
    std::vector<Found> found;
    {
        PausedTopUp paused(ctx_);
        engine::Statement s = prepareBound(ctx_.session.quotes.db(), sql, values);
        if (s.isValid()) s.bind(static_cast<int>(values.size()) + 1, pageOffset(page_));
        const engine::SqlStatus status = s.isValid() ? s.run([&found](const engine::SqlRow& row) {
            found.push_back({row.integer("id").value_or(0), row.text("phrase").value_or(""),
                             row.text("author").value_or("")});
        })
                                                     : s.status();
        if (!status) std::cout << "search: reading a page of results failed: " << status.message << "\n";
    }
    for (const Found& f : found)
        addRow(f.id, f.phrase, f.author);
}

void Search::addRow(long long id, const std::string& phrase, const std::string& author) {
    engine::Group* g = results_.get();
    const double w = list_->viewWidth();
    const double rowTop = resultsHeight_;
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
    authorText->setY(bottom(*quote) + kAuthorGap);
    const double height = kRowPadding + quote->height() + kAuthorGap + authorText->height() + kRowPadding;
    const double rowBottom = rowTop + height;

    area->setProperty("height", height);
    area->setY(rowTop + height / 2);
    card->setProperty("height", height - 2 * kCardInset);
    card->setY(rowTop + height / 2);
    auto line = engine::newLine(g, 0, rowBottom, w, rowBottom);
    line->setStrokeWidth(1);
    if (auto eye = engine::newPicture(g, "assets/icon-font/visibility.png", w - kEyeRight, rowBottom - kEyeUp,
                                      kEyeSize, kEyeSize))
        eye->setAlpha(0.5);

    const std::size_t index = rows_.size();
    rows_.push_back({area, line, id, false});
    area->setFill(listRowGradient(ctx_.c, false));
    RowPressOptions press;
    press.onRelease = [this, index] { onRowTapped(index); };
    makeListRowPressable(ctx_.runtime.touches(), *area, list_, std::move(press));
    resultsHeight_ = rowBottom;
}

void Search::onRowTapped(std::size_t index) {
    if (!keyboardClosed_) return closeKeyboard();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i].selected = i == index;
    recolour();
    const long long id = rows_[index].idQuote;
    later_.after(kOpenDelayMs, [this, id] {
        ctx_.scenes().gotoScene(std::string(scene::viewer), {kSceneFadeMs, toPayload(collectionRequest(id))});
    });
}

void Search::addPageButtons() {
    engine::Group* g = results_.get();
    const double w = list_->viewWidth();
    const double lastBottom = resultsHeight_;
    auto label = engine::newText(g, {.text = std::to_string(page_) + " de " + std::to_string(pages_),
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
    const double cy = bottom(*label) + kCircleDrop + kCircle / 2;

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

    const bool withFirst = page_ >= 3;
    const double currentX = withFirst ? w / 2 + kCircleStep / 2 : w / 2;
    const double previousX = withFirst ? w / 2 - kCircleStep / 2 - kCircleStep : w / 2 - kCircleStep;
    const double nextX = currentX + kCircleStep;

    auto previous = circle(previousX, "previousPage", false);
    engine::newPicture(g, "assets/icon-font/navigate_before-big.png", previousX, cy, kCircleIcon,
                       kCircleIcon);
    pressable(*previous, [this] {
        if (page_ > 1) goToPage(page_ - 1);
    });
    circle(currentX, "currentPage", true);
    number(currentX, page_);
    auto next = circle(nextX, "nextPage", false);
    engine::newPicture(g, "assets/icon-font/navigate_next-big.png", nextX, cy, kCircleIcon, kCircleIcon);
    pressable(*next, [this] {
        if (page_ < pages_) goToPage(page_ + 1);
    });
    if (withFirst) {
        const double firstX = w / 2 - kCircleStep / 2;
        auto first = circle(firstX, "firstPage", false);
        number(firstX, 1);
        pressable(*first, [this] {
            if (page_ != 1) goToPage(1);
        });
    }
    resultsHeight_ += 3 * kCircleDrop + label->height() + kCircle + 60;
}

void Search::setEmptyLook(bool shown) {
    if (noResults_) noResults_->setVisible(shown);
    if (noResultsBox_) noResultsBox_->setVisible(shown);
}

void Search::recolour() {
    ctx_.c.setTheme(ctx_.c.indice);
    background_->setFill(engine::RadialGradient{ctx_.c.themeLight, ctx_.c.themeDark, {0, 1}, 0.25, 0.75, 1});
    if (underline_) underline_->setColor(ctx_.c.theme().rayita);
    const Theme& t = ctx_.c.theme();
    const engine::Color light = ctx_.c.themeLight;
    for (Row& r : rows_) {
        r.area->setFill(listRowGradient(ctx_.c, r.selected));
        r.separator->setColor(engine::Color(light.r, light.g, light.b, 0.12));
    }
    for (PageButton& b : pageButtons_) {
        if (b.current) {
            b.circle->setFill(engine::RadialGradient{t.botonesTop, t.botonesBottom, {0.5, 0.2}, 0.25, 1, 1});
        } else {
            b.circle->setFill(engine::LinearGradient{t.botonesTop, t.botonesBottom});
        }
    }
}

void Search::updateHeight() {
    if (!built_) return;
    double scrollH = 0;
    if (tips_->visible()) {
        scrollH = tipsHeight_;
    } else if (count_ > 0) {
        scrollH = resultsHeight_ + ctx_.runtime.stage().safeBottom();
    }
    list_->setScrollHeight(scrollH);
    thumb_->setScrollHeights(scrollH, list_->viewHeight());
}

}  // namespace brioluz

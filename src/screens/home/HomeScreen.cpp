/*
 * Builds the home list and its app bar, and turns a released row into a change of scene. The row
 * data comes from homeRows; each entry gets its shapes in buildRow, and a release turns its
 * request into the JSON payload for the target scene. One flag, opening_, blocks further releases
 * from the first one until home is about to show again or the change is refused. The bar must be
 * built before the list, which takes its top from the bar's status bar height.
 */
#include "screens/home/HomeScreen.h"

#include "content/Links.h"
#include "content/Text.h"
#include "core/Navigation.h"
#include "look/Typography.h"
#include "model/Rating.h"
#include "model/Reminders.h"
#include "model/Sharing.h"
#include "screens/other-apps/OtherAppsWindow.h"
#include "widgets/BarLayout.h"
#include "widgets/ListRowGradient.h"
#include "widgets/ListRowPress.h"

namespace brioluz {

namespace {
constexpr double kSceneFadeMs = 200;
constexpr double kRowDelayMs = 60;
constexpr double kOwnRowRestMs = 1000;
constexpr double kPrivacyDelayMs = 30;

}  // namespace

// The alert's callback holds this, so an alert still open must not outlive the screen.
HomeScreen::~HomeScreen() {
    if (exitAlert_) engine::cancelAlert(exitAlert_);
}

void HomeScreen::create(const engine::SceneParams&) {
    engine::Group& v = view();
    listLayer_ = engine::newGroup(&v);
    themeLayer_ = engine::newGroup(&v);
    catchLayer_ = engine::newGroup(&v);
    menuLayer_ = engine::newGroup(&v);

    buildBar();
    buildList();
    // The rows exist only after buildList. 40 rows of 80 make 3200; updateHeight adds the bottom
    // inset later.
    contentHeight_ = homeRow::kHeight * static_cast<double>(rows_.size());

    // The first callback applies a chosen theme and repaints the rows. The second clears isTheme_,
    // which openThemePanel set; until then the rows refuse presses.
    themePicker_ = createThemeObjects(
        ctx_, themeLayer_, ctx_.c,
        [this](int index) {
            ctx_.chooseTheme(index);
            recolour();
        },
        [this] { isTheme_ = false; });

    if (ctx_.session.takeRateMomentAfterReminder()) checkToShowRateWindow();
    manageNotification(ctx_.reminderContext());
}

void HomeScreen::buildBar() {
    AppBarOptions o;
    o.toolBarHeight = fonts::kToolBarHeight;
    o.parent = listLayer_.get();
    o.includeStatusBar = ctx_.session.includeStatusBar;
    o.backgroundColor = ctx_.c.colorP500;
    o.title = "Brioluz";
    o.titleColor = engine::Color(1);
    o.font = std::string(fonts::kMedText);
    o.fontSize = fonts::kFontSizeTitle;
    // The overflow button has no action of its own here; its entries are collected in o.menu
    // below.
    o.rightButtons.push_back({kOverflowIcon, nullptr});
    o.rightButtons.push_back({"palette", [this] { openThemePanel(); }});
    if (ctx_.platformShowsReminders()) {
        o.rightButtons.push_back({"notification", [this] {
                                      ctx_.scenes().gotoScene(std::string(scene::reminderSettings),
                                                              {kSceneFadeMs, engine::SceneParams::object()});
                                  }});
    }
    o.menu.catchLayer = catchLayer_.get();
    o.menu.layer = menuLayer_;
    std::vector<MenuEntry>& menu = o.menu.entries;
    menu.push_back({"Recomendar", [this] { shareApp(ctx_.shareContext(), "social"); }});
    if (ctx_.installedFromStore()) {
        menu.push_back({"Califíquenos", [this] { rateApp(ctx_.ratingContext()); }});
        menu.push_back({"Nuestros Juegos", [this] { showOtherApps(ctx_); }});
    }
    menu.push_back({"Privacidad", [this] {
                        ctx_.runtime.timers().start(kPrivacyDelayMs, [this] {
                            // A page that cannot be opened is not worth a word to the user.
                            if (auto* urls = ctx_.services().urls) urls->openUrl(links::kPrivacyPolicy);
                        });
                    }});
    if (ctx_.platform == Platform::Android) menu.push_back({"Salir", [this] { exitApp(); }});
    bar_ = makeAppBar(ctx_.runtime, std::move(o));
    // Without a bar there is no title to fit, and buildList then uses a status bar height of 0.
    if (!bar_) return;

    engine::Text& title = *bar_->title;
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    // The title ends before the leftmost button of the visible screen.
    const double room = screen.width - (title.x() - screen.left) - bar_->rightPadding;
    // Candidate texts are measured on a separate object with the same font and size, so the
    // visible title changes only once, to the final text.
    title.setText(shortenToWidth(title.text(), room, [&title](std::string_view t) {
        engine::Text probe;
        probe.setFont(title.font());
        probe.setFontSize(title.fontSize());
        probe.setText(std::string(t));
        return probe.width();
    }));
}

void HomeScreen::buildList() {
    const auto [list, top] = newListUnderBar(ctx_.runtime, bar_ ? bar_->statusBarHeight : 0);
    list_ = list;
    list_->setName("homeList");
    // The rows are copied as a picture while the list scrolls.
    list_->content().setCachedAsLayer(true);
    // The bar is already in this layer; index 0 puts the list before it in the layer's order.
    listLayer_->insert(0, list_);

    // The listener below uses thumb_ without a null check, so the thumb has to be made first.
    thumb_ = std::make_unique<FastScrollThumb>(ctx_.runtime, *listLayer_, top, thumbListOf(list_));
    list_->listener = [this](const engine::ScrollEvent& e) { thumb_->follow(e); };

    // A collection that is not loaded gives no count and a blank text, whereas a loaded but empty
    // one shows 0.
    const std::optional<int> own =
        ctx_.session.ownQuotes.loaded() ? std::optional<int>(ctx_.session.ownQuotes.count()) : std::nullopt;
    for (HomeRow& r : homeRows(own))
        rows_.push_back({std::move(r), nullptr, nullptr});
    // Shapes are built only after all rows are in the vector, because buildRow holds references
    // into it that a later push_back could invalidate.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        buildRow(i);
}

void HomeScreen::buildRow(std::size_t index) {
    namespace hr = homeRow;
    Row& row = rows_[index];
    const HomeRow& info = row.info;
    engine::Group& g = list_->content();
    const engine::Stage& stage = ctx_.runtime.stage();
    const double width = list_->viewWidth();
    // Row centres lie 80 apart starting at 40, so index 2 is at 200.
    const double y = hr::centreY(static_cast<int>(index));
    // With a content width of 480 a title wraps at 342.
    const double wrap = stage.contentWidth() - hr::kTitleWrapInset;
    const bool own = info.kind == HomeRowKind::OwnQuotes;
    const engine::Color white(1), faded(1, 0.7);

    // This rectangle covers the whole row: it takes the presses and carries the gradient that
    // recolour replaces. The card above it is only decoration.
    row.area = engine::newRect(&g, width / 2, y, width, hr::kHeight);
    row.area->setName(info.title);
    row.area->setFill(listRowGradient(ctx_.c, false));

    auto card =
        engine::newRoundedRect(&g, width / 2, y, width - hr::kCardInset, hr::kCardHeight, hr::kCardRadius);
    card->setFill(engine::LinearGradient{engine::Color(1, 0.2), engine::Color(1, 0.1)});

    if (!own) {
        auto line = engine::newLine(&g, 0, y + hr::kHeight / 2, width, y + hr::kHeight / 2);
        line->setStrokeWidth(hr::kSeparatorWidth);
        line->setColor(engine::Color(0, 0.12));
    }

    const bool withSubtitle = !info.subtitle.empty();
    // A subtitle moves the title up to make room: in the first row, centred at 40, the title sits
    // at 31 and the subtitle at 59.
    auto title = engine::newText(&g, {.text = info.title,
                                      .x = own ? hr::kOwnTitleX : hr::kTitleX,
                                      .y = withSubtitle ? y - hr::kTitleLift : y,
                                      .width = wrap,
                                      .font = own ? std::string(fonts::kRegText) : "Lato-Regular.ttf",
                                      .fontSize = hr::kTitleSize,
                                      .align = engine::TextAlign::Left,
                                      .color = white});
    title->setAnchorX(0);

    // Kept in the row even when blank, so that updateHeight can fill in the own-quotes count
    // later.
    row.countText = engine::newText(&g, {.text = info.count ? std::to_string(*info.count) : "",
                                         .x = width - fonts::kHorizPadd,
                                         .y = y,
                                         .width = 0,
                                         .font = "Roboto-Italic.ttf",
                                         .fontSize = hr::kCountSize,
                                         .align = engine::TextAlign::Right,
                                         .color = faded});
    row.countText->setAnchorX(1);

    if (withSubtitle) {
        auto subtitle = engine::newText(&g, {.text = info.subtitle,
                                             .x = hr::kTitleX,
                                             .y = y + hr::kSubtitleDrop,
                                             .width = wrap,
                                             .font = std::string(fonts::kRegText),
                                             .fontSize = hr::kSubtitleSize,
                                             .align = engine::TextAlign::Left,
                                             .color = faded});
        subtitle->setAnchorX(0);
    }

    // The own-quotes icon is 68 wide and centred at 52 - 26.5 - 5 + 34 = 54.5, so its left edge is
    // at 20.5 against 25.5 for the others.
    const double iconSize = own ? hr::kOwnIconSize : hr::kIconSize;
    if (auto icon = engine::newPicture(&g, "assets/icon-font/" + info.icon + ".png",
                                       own ? hr::ownIconX() : hr::kIconX, y, iconSize, iconSize)) {
        icon->setAlpha(0.85);
    }

    RowPressOptions press;
    // The closures hold the index and look the row up when they run, so they see its current
    // state.
    press.accepts = [this, index] { return rows_[index].isActive && !isTheme_; };
    press.onRelease = [this, index] { onRowReleased(index); };
    makeListRowPressable(ctx_.runtime.touches(), *row.area, list_, std::move(press));
}

// Marks the released row, repaints the list and opens the row's scene. The own-quotes row goes at
// once; the others wait 60 ms before the change starts.
void HomeScreen::onRowReleased(std::size_t index) {
    if (opening_) return;
    opening_ = true;
    Row& row = rows_[index];
    row.isActive = false;
    // Exactly one row ends up selected. The mark is not cleared when home shows again, so the last
    // opened row stays highlighted.
    for (Row& r : rows_)
        r.selected = &r == &row;
    recolour();
    const HomeRow& info = row.info;
    // The payload and the scene name are copied into the delayed call, which therefore does not
    // depend on this function's locals.
    engine::SceneParams params = toPayload(info.request);
    const std::string target(info.scene);
    engine::Timers& timers = ctx_.runtime.timers();
    if (info.kind == HomeRowKind::OwnQuotes) {
        ctx_.session.viewingOwnQuotes = true;
        // A refused change clears opening_, otherwise no row would respond until the next show.
        if (!ctx_.scenes().gotoScene(target, {kSceneFadeMs, params})) opening_ = false;
        // The row itself stays inactive for 1000 ms, unless home shows again first and reactivates
        // all rows.
        timers.start(kOwnRowRestMs, [this, index] { rows_[index].isActive = true; });
        return;
    }
    later_.after(kRowDelayMs, [this, index, target, params] {
        // Only the viewer's other lists clear the flag here; opening the search leaves it as it
        // is.
        if (target == scene::viewer) ctx_.session.viewingOwnQuotes = false;
        if (!ctx_.scenes().gotoScene(target, {kSceneFadeMs, params})) opening_ = false;
        rows_[index].isActive = true;
    });
}

// Reapplies the current theme index and then gives each row the gradient for its selected state.
// It runs after a theme choice, after a release and before each showing.
void HomeScreen::recolour() {
    ctx_.c.setTheme(ctx_.c.indice);
    for (Row& r : rows_)
        r.area->setFill(listRowGradient(ctx_.c, r.selected));
}

void HomeScreen::openThemePanel() {
    // Set before the panel moves, so the rows already refuse presses while it slides in.
    isTheme_ = true;
    themePicker_->slideIn();
}

// Called before each showing, so quotes added or removed elsewhere are reflected. If the
// collection is not loaded, the count text is left alone.
void HomeScreen::updateHeight() {
    const OwnQuotes& own = ctx_.session.ownQuotes;
    for (Row& r : rows_) {
        if (r.info.kind == HomeRowKind::OwnQuotes && own.loaded())
            r.countText->setText(std::to_string(own.count()));
    }
    // Starts from the stored height each time, so repeated calls do not add the inset twice: 3200
    // with a bottom inset of 34 is 3234 on each call.
    double scrollH = contentHeight_;
    if (ctx_.platform == Platform::Ios) scrollH += ctx_.runtime.stage().safeBottom();
    list_->setScrollHeight(scrollH);
    // The thumb gets the same height as the list; if the two differed, its position would no
    // longer match the scrolling.
    thumb_->setScrollHeights(scrollH, list_->viewHeight());
}

void HomeScreen::checkToShowRateWindow() {
    checkToShowRateWindowHome(ctx_.ratingContext());
}

void HomeScreen::hide(engine::ScenePhase phase) {
    // The delayed row opening runs on later_, which is told here that the screen is being left.
    if (phase == engine::ScenePhase::Will) later_.leave();
}

void HomeScreen::show(engine::ScenePhase phase, const engine::SceneParams&) {
    if (phase == engine::ScenePhase::Will) {
        // Lifts the block that the last release set, and makes each row pressable again, including
        // one whose rest period has not ended.
        opening_ = false;
        for (Row& r : rows_)
            r.isActive = true;
        updateHeight();
        recolour();
        return;
    }
    // The splash is not needed again; it goes once the cross-fade out of it is over.
    if (ctx_.scenes().previousName() == scene::splash) ctx_.scenes().remove(std::string(scene::splash));
    ctx_.session.viewingOwnQuotes = false;
    // Never set back to false, so the back key works from the first full showing onwards.
    backAllowed_ = true;
}

bool HomeScreen::onBackListener() {
    // Any entry on the overlay stack counts as a popup, for example the window opened by
    // showOtherApps.
    switch (homeBackAction(isTheme_, backAllowed_, !ctx_.overlays.empty())) {
        case HomeBack::Nothing:
            break;
        case HomeBack::ClosePopup:
            ctx_.overlays.backKey();
            break;
        case HomeBack::AskToExit:
            // Keeping the alert in exitAlert_ is what lets the destructor cancel it.
            exitAlert_ = engine::showAlert(ctx_.runtime, "(·_·)", "Estás seguro que deseas salir?",
                                           {"SI", "NO"}, [this](const engine::AlertEvent& e) {
                                               if (e.clicked(1)) exitApp();
                                           });
            break;
    }
    return true;
}

void HomeScreen::exitApp() {
    // The platform's control service is preferred when there is one; the runtime handles the exit
    // otherwise.
    if (auto* control = ctx_.services().control) {
        control->requestExit();
    } else {
        ctx_.runtime.requestExit();
    }
}

}  // namespace brioluz

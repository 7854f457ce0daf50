#include "screens/viewer/QuoteViewer.h"

#include <cstdio>
#include <cstdlib>

#include "content/BackgroundStyles.h"
#include "content/QuoteText.h"
#include "content/Text.h"
#include "core/Navigation.h"
#include "engine/image/Image.h"
#include "engine/native/Alert.h"
#include "engine/services/PhotoLibrary.h"
#include "look/Typography.h"
#include "model/Rating.h"
#include "model/Reminders.h"
#include "model/Sharing.h"
#include "screens/other-apps/OtherAppsWindow.h"
#include "screens/viewer/CardPicture.h"
#include "screens/viewer/QuoteEditor.h"
#include "widgets/PressFeedback.h"
#include "widgets/ThemePicker.h"

namespace brioluz {

using engine::ScenePhase;

namespace {

constexpr const char* kSomethingWrong = "Algo está mal. Por favor, inténtalo de nuevo más tarde.";
constexpr double kShadowDrop = 2.5;
constexpr ToastTiming kGalleryToastTiming{400, 1700, 800};

std::string iconPath(std::string_view icon) {
    return "assets/icon-font/" + std::string(icon);
}

}  // namespace

QuoteViewer::QuoteViewer(AppContext& ctx) : ctx_(ctx) {
    list_.pause = [this] {
        if (ctx_.session.reminderTopUp) ctx_.runtime.timers().pause(ctx_.session.reminderTopUp);
    };
    list_.resume = [this] {
        if (ctx_.session.reminderTopUp) ctx_.runtime.timers().resume(ctx_.session.reminderTopUp);
    };
}

QuoteViewer::~QuoteViewer() = default;

const std::string& QuoteViewer::currentFont() const {
    return quote_->font();
}

// ---------------------------------------------------------------------------------------------------------
// Building

void QuoteViewer::create(const engine::SceneParams& params) {
    ctx_.session.viewerVisited = true;
    engine::SceneManager& scenes = ctx_.scenes();
    if (params.contains("cameFrom")) {
        // Reached from a tapped reminder, perhaps before the home list was ever built: the settings and
        // the reminder batch are made ready here instead.
        ctx_.loadSettings();
        ctx_.session.quotes.checkForUpdateDB();
        manageReminders();
    } else if (ctx_.session.takePromptStart()) {
        checkToShowRateWindow();
    } else if (ctx_.session.rating.timesOpened > 1) {
        checkToShowRateWindow();
    }

    const engine::Stage& stage = ctx_.runtime.stage();
    screen_.left = stage.originX();
    screen_.top = stage.originY();
    screen_.width = stage.visibleWidth();
    screen_.height = stage.visibleHeight();
    screen_.safeLeft = stage.safeLeft();
    screen_.safeRight = stage.safeRight();
    screen_.bottomInset = stage.safeBottom();
    screen_.statusBar = stage.statusBarHeight();
    screen_.barIncludesStatusBar = ctx_.session.includeStatusBar;
    layout_ = viewerLayout(screen_);

    buildLayers();
    quoteSize_ = ctx_.session.quoteSize;
    authorSize_ = quoteSize_ / 2.0;
    buildBackground();
    buildTexts();
    buildButtons();
    buildArrows();
    buildBar();
    buildShareMenu();
    themePicker_ = createThemeObjects(
        ctx_, themeLayer_, ctx_.c,
        [this](int index) {
            ctx_.chooseTheme(index);
            applyTheme();
        },
        [this] { themePanelOpen_ = false; });
    // Over the square, which on a tablet reaches up to where the author toast shows, and under the
    // picture picker, which a toast must not cover.
    copyToast_ = std::make_unique<Toast>(ctx_.runtime, *toastLayer_, ctx_.c);
    authorToast_ = std::make_unique<Toast>(ctx_.runtime, *toastLayer_, ctx_.c);
    backTarget_ = scenes.previousName();
}

void QuoteViewer::buildLayers() {
    for (engine::GroupPtr* layer :
         {&base_, &pictureLayer_, &textLayer_, &shareLayer_, &arrowsLayer_, &toastLayer_, &pickerLayer_,
          &galleryToastLayer_, &themeLayer_, &hintLayer_, &catchLayer_, &menuLayer_}) {
        *layer = engine::newGroup(&view());
    }
    backdrop_ = engine::newRect(base_.get(), screen_.centreX(), screen_.top + screen_.height / 2,
                                screen_.width, screen_.height);
    backdrop_->setFillColor(ctx_.c.themeDark);
    // The backdrop takes the touches that fall between the controls.
    backdrop_->swallowTouches = true;
}

void QuoteViewer::buildTexts() {
    const double width = 0.85 * layout_.side;
    const std::string font(fontsTable()[fontIndex_]);
    auto make = [&](double size, const std::string& face) {
        return engine::newText(textLayer_.get(), {.text = "",
                                                  .x = layout_.centre.x,
                                                  .y = layout_.centre.y,
                                                  .width = width,
                                                  .font = face,
                                                  .fontSize = size,
                                                  .align = engine::TextAlign::Center});
    };
    shadow_ = make(quoteSize_, font);
    shadow_->setAsMask(true);
    shadow_->setName("myShadow");
    quote_ = make(quoteSize_, font);
    quote_->setName("quote");
    authorShadow_ = make(authorSize_, std::string(authorFontFor(font)));
    authorShadow_->setAsMask(true);
    authorShadow_->setName("authorShadow");
    author_ = make(authorSize_, std::string(authorFontFor(font)));
    author_->setName("authorText");
}

void QuoteViewer::decodeIconsWhenIdle(engine::Runtime& runtime) {
    static constexpr std::string_view kIcons[] = {
        "share-big.png",      "star_outlined-big.png", "star-big.png", "like-big.png", "save-big.png",
        "img-select-big.png", "addAuthor.png",         "editIcon.png", "font-big.png", "content_copy-big.png",
        "shuffle-big.png",    "prevImg.png",           "nextImg.png",
    };
    for (std::string_view icon : kIcons)
        runtime.whenIdle([path = iconPath(icon)] { engine::keepCachedImage(path); });
}

void QuoteViewer::buildButtons() {
    struct Role {
        std::string_view name, icon;
        void (QuoteViewer::*action)();
        double lockedMs = 0;
    };
    static const Role kRoles[] = {
        {"share", "share-big.png", &QuoteViewer::toggleShareMenu},
        {"favourite", "star_outlined-big.png", &QuoteViewer::onFavourite},
        {"like", "like-big.png", &QuoteViewer::onLike, 1000},
        {"save", "save-big.png", &QuoteViewer::saveToGallery},
        {"picture", "img-select-big.png", &QuoteViewer::openPicker},
        {"author", "addAuthor.png", &QuoteViewer::onAuthorSwitch},
        {"edit", "editIcon.png", &QuoteViewer::onEdit, 300},
        {"font", "font-big.png", &QuoteViewer::nextFont},
        {"copy", "content_copy-big.png", &QuoteViewer::onCopy},
        {"shuffle", "shuffle-big.png", &QuoteViewer::onShuffle},
    };
    const double side = layout_.button;
    for (const PlacedButton& placed : layout_.buttons) {
        const Role* role = nullptr;
        for (const Role& r : kRoles)
            if (r.name == placed.name) role = &r;
        if (!role) continue;
        auto area = engine::newRoundedRect(base_.get(), placed.x, placed.y, side, side, 10);
        area->setFillColor(engine::Color(1, 0.1));
        area->setName(std::string(placed.name));
        auto picture = engine::newPicture(base_.get(), iconPath(role->icon), placed.x, placed.y, side, side);
        if (picture) picture->setAlpha(0.8);
        if (role->name == "favourite") {
            starOutlined_ = picture;
            starFilled_ =
                engine::newPicture(base_.get(), iconPath("star-big.png"), placed.x, placed.y, side, side);
            if (starFilled_) {
                starFilled_->setVisible(false);
                starFilled_->setName("starFilled");
            }
        } else if (role->name == "like") {
            if (picture) picture->setName("likeIcon");
            like_ = std::make_unique<LikeButton>(ctx_, picture);
            like_->liked = [this] { return ctx_.session.likedMakerPage != 0; };
            like_->onScreen = [this] { return ctx_.scenes().currentName() == scene::viewer; };
        }

        FeedbackOptions o;
        engine::RoundedRect* fill = area.get();
        o.pressedLook = [this, fill] { fill->setFillColor(ctx_.c.themeLight); };
        o.restLook = [fill] { fill->setFillColor(engine::Color(1, 0.1)); };
        o.accepts = [this] { return buttonsEnabled(); };
        o.lockedMs = role->lockedMs;
        // Every button but share itself closes the share menu.
        const bool closesShareMenu = role->name != "share";
        o.action = [this, action = role->action, closesShareMenu] {
            if (closesShareMenu) closeShareMenu();
            (this->*action)();
        };
        addPressFeedback(ctx_.runtime, *area, std::move(o));
    }

    counter_ = engine::newText(base_.get(), {.text = "",
                                             .x = layout_.counterLeft,
                                             .y = layout_.topRowY,
                                             .font = std::string(fonts::kRegText),
                                             .fontSize = 30,
                                             .color = ctx_.c.colorTextPLight});
    counter_->setAnchor(0, 0.5);
    counter_->setAlpha(0.7);
    counter_->setName("counter");
}

void QuoteViewer::buildArrows() {
    const double half = layout_.startSide / 2;
    const double bottom = layout_.centre.y + half;
    struct ArrowPlace {
        const char* name;
        const char* icon;
        double x, anchorX;
        FetchAction step;
    };
    for (const ArrowPlace& a :
         {ArrowPlace{"prev", "prevImg.png", layout_.centre.x - half, 0, FetchAction::Previous},
          ArrowPlace{"next", "nextImg.png", layout_.centre.x + half, 1, FetchAction::Next}}) {
        auto arrow = engine::newPicture(arrowsLayer_.get(), iconPath(a.icon), a.x, bottom, 150, 150);
        if (!arrow) continue;
        arrow->setAnchor(a.anchorX, 1);
        arrow->setAlpha(0.3);
        arrow->setName(a.name);
        engine::Picture* look = arrow.get();
        FeedbackOptions o;
        o.pressedLook = [look] { look->setAlpha(0.8); };
        o.restLook = [look] { look->setAlpha(0.3); };
        o.actAtRelease = true;
        o.accepts = [this] { return buttonsEnabled(); };
        const FetchAction step = a.step;
        o.action = [this, step] {
            onStep(step);
            closeShareMenu();
        };
        addPressFeedback(ctx_.runtime, *arrow, std::move(o));
    }
}

void QuoteViewer::buildBar() {
    AppBarOptions o;
    o.toolBarHeight = fonts::kToolBarHeight;
    o.parent = base_.get();
    o.includeStatusBar = ctx_.session.includeStatusBar;
    o.backgroundColor = ctx_.c.colorP500;
    o.titleColor = ctx_.c.colorTextPLight;
    o.font = std::string(fonts::kMedText);
    o.fontSize = fonts::kFontSizeTitle;
    o.leftButton = BarButton{"arrow_back", [this] { goBack(); }};
    o.rightButtons.push_back({std::string(kOverflowIcon), {}});
    if (ctx_.platformShowsReminders()) {
        o.rightButtons.push_back({"notification", [this] {
                                      ctx_.scenes().gotoScene(std::string(scene::reminderSettings), {200});
                                  }});
    }
    o.menu.catchLayer = catchLayer_.get();
    o.menu.layer = menuLayer_;
    std::vector<MenuEntry>& menu = o.menu.entries;
    menu.push_back({"Recomendar", [this] { recommendApp(); }});
    if (ctx_.installedFromStore()) {
        menu.push_back({"Califíquenos", [this] { rateApp(); }});
        menu.push_back({"Nuestros Juegos", [this] { showOtherApps(); }});
    }
    menu.push_back({"Tema", [this] { openThemePanel(); }});
    bar_ = makeAppBar(ctx_.runtime, std::move(o));
}

void QuoteViewer::setTitle(const std::string& category) {
    if (!bar_ || !bar_->title) return;
    engine::Text& title = *bar_->title;
    // The title's left edge is its x; it ends before the leftmost right-hand button.
    const double room = screen_.right() - bar_->rightPadding - title.x();
    title.setText(shortenToWidth(category, room, [&title](std::string_view t) {
        title.setText(std::string(t));
        return title.width();
    }));
}

void QuoteViewer::buildBackground() {
    background_ = std::make_unique<BackgroundSquare>(ctx_, *pictureLayer_, *pickerLayer_, screen_, layout_);
    background_->onChange = [this] {
        if (quote_) applyTextColours();
    };
    background_->onTouchBegan = [this] { closeShareMenu(); };
    background_->authorSize = [this] { return authorSize_; };
    background_->onSizeStep = [this](int step) {
        quoteSize_ += step;
        authorSize_ = quoteSize_ / 2.0;
        fitQuote();
    };
    background_->enabled = [this] { return buttonsEnabled(); };
    background_->setStarting(ctx_.session.rating.timesOpened > 1 ? BackgroundSquare::Opening::Later
                                                                 : BackgroundSquare::Opening::First);
}

// ---------------------------------------------------------------------------------------------------------
// Entering, showing, leaving

void QuoteViewer::show(ScenePhase phase, const engine::SceneParams& params) {
    engine::SceneManager& scenes = ctx_.scenes();
    if (phase == ScenePhase::Did) {
        const int opened = ctx_.session.rating.timesOpened;
        engine::Services& services = ctx_.services();
        if (ctx_.platform == Platform::Android && services.system && services.permissions && opened > 4) {
            const std::optional<int> api = services.system->androidApiLevel();
            if (api && *api >= 33) services.permissions->request(engine::kPostNotifications, "Low");
        }
        if (like_) like_->startWobble();
        later_.after(100, [this] { backAllowed_ = true; });
        if (opened == 1 && !hintShown_) {
            hintShown_ = true;
            showSizeHint();
        }
        return;
    }
    if (scenes.previousName() == scene::reminderSettings) return;

    request_ = fromPayload(params).value_or(ViewerRequest{});
    if (backTarget_.empty()) backTarget_ = scenes.previousName();
    if (scenes.previousName() == scene::home) list_.setPosition(0);
    const bool fromReminder = params.is_object() && params.contains("cameFrom");
    if (scenes.previousName() == scene::search || fromReminder) {
        const long long id = request_.quoteId.value_or(1);
        list_.setPosition(static_cast<int>(std::max(0LL, id - 1)));
        if (fromReminder) {
            backTarget_ = std::string(scene::home);
            request_ = collectionRequest(id);
            ctx_.session.viewingOwnQuotes = false;
        }
    }
    const bool own = ctx_.session.viewingOwnQuotes;
    std::string category = request_.title;
    list_.enter(request_.source, category, own);
    if (own && category.empty()) category = "MIS FRASES";
    setTitle(category);
    fetchQuote(FetchAction::None);
    applyTheme();
}

void QuoteViewer::hide(ScenePhase phase) {
    if (phase == ScenePhase::Will) {
        later_.leave();
        if (like_) like_->stopWobble();
        return;
    }
    backAllowed_ = false;
}

void QuoteViewer::applyTheme() {
    backdrop_->setFillColor(ctx_.c.themeDark);
}

bool QuoteViewer::onBackListener() {
    // The theme panel takes the key only once it is in; until then the key does nothing.
    if (themePanelOpen_ || !backAllowed_) {
        if (backAllowed_) ctx_.overlays.backKey();
        return true;
    }
    if (!ctx_.overlays.backKey()) goBack();
    return true;
}

void QuoteViewer::goBack() {
    closeShareMenu();
    if (themePanelOpen_ || backTarget_.empty()) return;
    const std::string target = backTarget_;
    backTarget_.clear();
    ctx_.scenes().gotoScene(target, {200, engine::SceneParams::object()});
}

// ---------------------------------------------------------------------------------------------------------
// The list

void QuoteViewer::fetchQuote(FetchAction action) {
    QuoteDatabase& quotes = ctx_.session.quotes;
    if (!quotes.db().isOpen()) quotes.openDB();
    const FetchResult r = list_.fetch(action, quotes.db(), ctx_.session.ownQuotes, ctx_.runtime.random());
    writeCounter();
    displayQuote(r);
}

void QuoteViewer::displayQuote(const FetchResult& r) {
    using Kind = FetchResult::Kind;
    switch (r.kind) {
        case Kind::Error:
            showAlert("Oops!", kSomethingWrong);
            return;
        case Kind::EndReached:
            return;
        case Kind::Empty:
            quoteSize_ = ctx_.session.quoteSize;
            authorSize_ = quoteSize_ / 2.0;
            showTexts(std::string(kEmptyListHint), "");
            showFavourite(Favourite::Unmarked);
            return;
        case Kind::Quote:
            break;
    }
    if (!r.fromToggle) {
        quoteSize_ = ctx_.session.quoteSize;
        authorSize_ = quoteSize_ / 2.0;
    }
    const PreparedQuote prepared = prepareQuote(r.phrase, r.author);
    showTexts(prepared.text, prepared.author);
    showFavourite(r.favourite);
}

void QuoteViewer::showTexts(const std::string& text, const std::string& author) {
    quote_->setText(text);
    author_->setText(author);
    addAuthorActive_ = true;
    fitQuote();
}

void QuoteViewer::showFavourite(Favourite value) {
    const bool favourite = value == Favourite::Marked;
    if (starFilled_) starFilled_->setVisible(favourite);
    if (starOutlined_) {
        starOutlined_->setVisible(!favourite);
        starOutlined_->setAlpha(0.8);
    }
}

void QuoteViewer::writeCounter() {
    counter_->setText(list_.counter());
    fitCounter();
}

void QuoteViewer::fitCounter() {
    double size = 30;
    counter_->setFontSize(size);
    const double room = layout_.counterRoom();
    while (counter_->width() > room && size > 1) {
        size -= 1;
        counter_->setFontSize(size);
    }
}

void QuoteViewer::changeCount(int newCount, PositionMove move) {
    list_.changeCount(newCount, move);
    writeCounter();
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

void QuoteViewer::onShuffle() {
    onStep(FetchAction::Random);
}

void QuoteViewer::onStep(FetchAction action) {
    if (list_.count() > 0) fetchQuote(action);
}

void QuoteViewer::onFavourite() {
    if (ctx_.session.viewingOwnQuotes || list_.ownQuotes()) return;
    if (list_.count() > 0) fetchQuote(FetchAction::FavouriteToggle);
}

void QuoteViewer::onCopy() {
    if (list_.count() <= 0) return;
    std::string text = quote_->text();
    if (!author_->text().empty()) text += "~" + author_->text();
    if (auto* clipboard = ctx_.services().clipboard) clipboard->setText(text);
    copyToast_->show("Frase copiada", screen_.centreX(), screen_.bottom() - layout_.free + 10);
}

void QuoteViewer::onLike() {
    like_->press();
}

void QuoteViewer::onEdit() {
    ViewerCalls calls{
        // A text written by the editor is a new text: it is fitted from the base size, as a quote read
        // from the list is, not from the size the previous one shrank to.
        .fitQuote =
            [this] {
                quoteSize_ = ctx_.session.quoteSize;
                authorSize_ = quoteSize_ / 2.0;
                fitQuote();
            },
        .getQuotePosition = [this] { return getQuotePosition(); },
        .changeCount = [this](int newCount, PositionMove move) { changeCount(newCount, move); }};
    showEditQuote(ctx_, {screen_.centreX(), screen_.top + screen_.height / 2, screen_.width, screen_.height,
                         quote_.get(), author_.get(), std::move(calls)});
}

void QuoteViewer::onAuthorSwitch() {
    if (list_.count() <= 0) return;
    addAuthorActive_ = !addAuthorActive_;
    const double top = screen_.top + 15 + screen_.statusBar + fonts::kToolBarHeight + 70;
    authorToast_->show(addAuthorActive_ ? "Autor adicionado" : "Autor removido", screen_.centreX(), top,
                       {400, 1700, 800});
    fitQuote();
}

void QuoteViewer::openPicker() {
    background_->picker().open();
}

// ---------------------------------------------------------------------------------------------------------
// The quote card

void QuoteViewer::buildShareMenu() {
    shareMenu_ = std::make_unique<ShareMenu>(ctx_, *shareLayer_, layout_);
    shareMenu_->shownQuote = [this] { return ShownQuote{quote_->text(), author_->text(), addAuthorActive_}; };
    shareMenu_->cardPicture = [this] { return cardPicture(); };
    shareMenu_->enabled = [this] { return buttonsEnabled(); };
}

void QuoteViewer::toggleShareMenu() {
    if (list_.count() <= 0) return;
    // The first share after a tapped reminder is the moment for the rate prompt that the start skipped.
    if (ctx_.session.takeRateMomentAfterReminder()) checkToShowRateWindow();
    background_->picker().close();
    shareMenu_->toggle();
}

void QuoteViewer::closeShareMenu() {
    if (shareMenu_) shareMenu_->close();
}

// The card as shared: the square with its quote and author, and nothing that lies over them on screen
// (arrows, the share menu, toasts, the size hint).
std::shared_ptr<engine::Image> QuoteViewer::cardPicture() {
    if (!background_->square()) return nullptr;
    return renderCard(ctx_.runtime.renderer(), {pictureLayer_.get(), textLayer_.get()},
                      background_->square()->contentBounds());
}

void QuoteViewer::saveToGallery() {
    background_->picker().close();
    closeShareMenu();
    const std::shared_ptr<engine::Image> picture = cardPicture();
    engine::PhotoLibrary* photos = ctx_.services().photos;
    const bool saved = picture && photos && photos->savePicture(*picture);

    if (!galleryToast_) galleryToast_ = std::make_unique<Toast>(ctx_.runtime, *galleryToastLayer_, ctx_.c);
    // A gallery that refused the picture (no access, or full) must not be told as a saved one.
    galleryToast_->show(saved ? "Imagen salvada en la Galería" : "No se pudo salvar la imagen",
                        screen_.centreX(), screen_.bottom() - layout_.free + 10, kGalleryToastTiming);
}

// ---------------------------------------------------------------------------------------------------------
// Styling

void QuoteViewer::applyTextColours() {
    const TextStyle style = textStyleFor(background_->item());
    engine::Color colour = style.colour;
    colour.a = 1;
    quote_->setColor(colour);
    author_->setColor(colour);
    quote_->setAlpha(style.quoteAlpha);
    myAlpha_ = style.authorAlpha;
    author_->setAlpha(addAuthorActive_ ? myAlpha_ : 0);
    shadow_->setColor(style.shadowColour);
    if (style.shadow) quote_->toFront();
    authorShadow_->setColor(style.authorShadow ? style.shadowColour : engine::Color(0, 0, 0, 0));
    authorShadow_->setAlpha(addAuthorActive_ ? 1 : 0);
    if (style.authorShadow) author_->toFront();
}

void QuoteViewer::fitQuote() {
    applyTextColours();
    quote_->toFront();
    const bool authorLine = addAuthorActive_ && !author_->text().empty();
    auto measure = [this, authorLine](int size, double room) {
        quote_->setFontSize(size);
        author_->setFontSize(size / 2.0);
        const double author = author_->text().empty() ? 0 : author_->height();
        // The quote is laid out only as far as needed to tell it overflows what the author line leaves;
        // the margin keeps rounding in the block's sum from taking a height cut short for a fit.
        const double left = room - blockHeight({0, author}, size, authorLine) + 0.01;
        return BlockSizes{quote_->heightWithin(left), author};
    };
    const engine::NodePtr& square = background_->square();
    const double squareHeight = square ? square->height() : layout_.side;
    quoteSize_ = fitQuoteSize(quoteSize_, squareHeight, authorLine, measure);
    authorSize_ = quoteSize_ / 2.0;
    quote_->setFontSize(quoteSize_);
    author_->setFontSize(authorSize_);
    shadow_->setFontSize(quoteSize_);

    const engine::Point centre = square ? engine::Point{square->x(), square->y()} : layout_.centre;
    if (!authorLine) {
        quote_->setPosition(centre.x, centre.y);
    } else {
        const double block = blockHeight({quote_->height(), author_->height()}, quoteSize_, true);
        const double top = centre.y - block / 2;
        quote_->setPosition(centre.x, top + quote_->height() / 2);
        author_->setPosition(centre.x, top + block - author_->height() / 2);
    }
    shadow_->setText(quote_->text());
    shadow_->setPosition(quote_->x(), quote_->y() + kShadowDrop);
    authorShadow_->setFontSize(authorSize_);
    authorShadow_->setText(author_->text());
    authorShadow_->setPosition(author_->x(), author_->y() + kShadowDrop);
}

void QuoteViewer::nextFont() {
    fontIndex_ = (fontIndex_ + 1) % kFontCount;
    const std::string font(fontsTable()[fontIndex_]);
    quote_->setFont(font);
    shadow_->setFont(font);
    author_->setFont(std::string(authorFontFor(font)));
    authorShadow_->setFont(std::string(authorFontFor(font)));
    quoteSize_ = ctx_.session.quoteSize;
    authorSize_ = quoteSize_ / 2.0;
    fitQuote();
}

void QuoteViewer::showSizeHint() {
    const double cx = screen_.centreX(), cy = screen_.top + screen_.height / 2;
    auto hint = engine::newGroup(hintLayer_.get());
    hint->setName("hint");
    auto panel = engine::newRoundedRect(hint.get(), 0, 0, 270, 155, 15);
    panel->setFillColor(engine::Color(1));
    panel->setStroke({1, engine::Color(0, 0.3)});
    engine::newText(
        hint.get(),
        {.text = "Deslice hacia arriba/abajo en esta área para aumentar/disminuir el tamaño del texto.",
         .width = 240,
         .font = "Roboto-Regular.ttf",
         .fontSize = 24,
         .align = engine::TextAlign::Center,
         .color = engine::Color(0, 0.87)});
    hint->setPosition(cx, cy + 100);
    hint->setAlpha(0);
    engine::Animation in;
    in.delay = 500;
    in.time = 1000;
    in.easing = engine::easing::outCubic;
    in.set("y", cy).set("alpha", 1);
    in.onComplete = [this](engine::Node& node) {
        engine::Animation out;
        out.delay = 3500;
        out.time = 1000;
        out.set("alpha", 0);
        out.onComplete = [](engine::Node& n) { n.removeSelf(); };
        ctx_.runtime.transitions().to(node.shared_from_this(), out);
    };
    ctx_.runtime.transitions().to(hint, in);
}

// ---------------------------------------------------------------------------------------------------------
// Other screens and services

void QuoteViewer::showAlert(const std::string& title, const std::string& message) {
    engine::showAlert(ctx_.runtime, title, message, {"Ok"});
}

void QuoteViewer::manageReminders() {
    manageNotification(ctx_.reminderContext());
}

void QuoteViewer::checkToShowRateWindow(std::function<void()> onDecline) {
    checkToShowRateWindowViewer(ctx_.ratingContext(), std::move(onDecline));
}

void QuoteViewer::recommendApp() {
    shareApp(ctx_.shareContext(), "social");
}

void QuoteViewer::rateApp() {
    brioluz::rateApp(ctx_.ratingContext());
}

void QuoteViewer::showOtherApps() {
    brioluz::showOtherApps(ctx_, screen_.centreX(), screen_.top + screen_.height / 2, screen_.width,
                           screen_.height);
}

void QuoteViewer::openThemePanel() {
    if (!themePicker_) return;
    themePanelOpen_ = true;
    themePicker_->slideIn();
}

}  // namespace brioluz

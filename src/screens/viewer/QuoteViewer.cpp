/*
 * Runs the viewer scene, joining the quote list, the texts, the background square, the controls
 * and the share menu, which reach each other through callbacks set here. On entry the request
 * decides the list's source, position and title, and then a quote is fetched. Arrows, shuffle and
 * the favourite button go through the same fetch, which writes the counter and hands the result to
 * the texts and the favourite mark. The back target is remembered on entry and emptied on going
 * back, which also stops a second departure.
 */
#include "screens/viewer/QuoteViewer.h"

#include <cstdio>
#include <cstdlib>

#include "content/QuoteText.h"
#include "content/Text.h"
#include "core/Navigation.h"
#include "engine/native/Alert.h"
#include "engine/services/PhotoLibrary.h"
#include "look/Typography.h"
#include "model/Rating.h"
#include "model/Reminders.h"
#include "model/Sharing.h"
#include "screens/other-apps/OtherAppsWindow.h"
#include "screens/viewer/CardPicture.h"
#include "screens/viewer/QuoteEditor.h"
#include "widgets/ThemePicker.h"

namespace brioluz {

using engine::ScenePhase;

namespace {

constexpr const char* kSomethingWrong = "Algo está mal. Por favor, inténtalo de nuevo más tarde.";
constexpr ToastTiming kGalleryToastTiming{400, 1700, 800};

}  // namespace

QuoteViewer::QuoteViewer(AppContext& ctx) : ctx_(ctx) {
    // The list decides when the reminder top-up is held and taken up again. The timer is looked up
    // at each call, so both hooks do nothing while no top-up is under way.
    list_.pause = [this] {
        if (ctx_.session.reminderTopUp) ctx_.runtime.timers().pause(ctx_.session.reminderTopUp);
    };
    list_.resume = [this] {
        if (ctx_.session.reminderTopUp) ctx_.runtime.timers().resume(ctx_.session.reminderTopUp);
    };
}

QuoteViewer::~QuoteViewer() = default;

void QuoteViewer::decodeIconsWhenIdle(engine::Runtime& runtime) {
    ViewerControls::decodeIconsWhenIdle(runtime);
    PicturePicker::decodeIconsWhenIdle(runtime);
}

// Usable only after create has made the texts.
const std::string& QuoteViewer::currentFont() const {
    return texts_->font();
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

    // The measures come before the parts, which are built from layout_; the texts even keep a
    // reference to it.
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

    // The order matters: the parts are placed into the layers, and the texts need the background
    // square to exist. The square is therefore built while texts_ is still null.
    buildLayers();
    buildBackground();
    buildControls();
    texts_ = std::make_unique<QuoteTexts>(ctx_, *textLayer_, *base_, layout_, *background_);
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
    // Later groups are drawn over earlier ones, so this list runs from back to front: the arrows
    // lie over the picture and the texts, the gallery toast over the picker, and the menu over
    // everything. Moving a name changes what covers what.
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

void QuoteViewer::buildControls() {
    controls_ = std::make_unique<ViewerControls>(ctx_, *base_, *arrowsLayer_, layout_);
    controls_->enabled = [this] { return buttonsEnabled(); };
    controls_->onAction = [this](ViewerAction action) { onAction(action); };
    // The share menu closes after an arrow even when the list is empty and the step itself does
    // nothing.
    controls_->onArrow = [this](FetchAction step) {
        onStep(step);
        closeShareMenu();
    };
    // The button sits on the icon the controls made, so the controls come first. It gets questions
    // to ask instead of values, because the like and the current scene change while the viewer
    // lives.
    like_ = std::make_unique<LikeButton>(ctx_, controls_->likeIcon());
    like_->liked = [this] { return ctx_.session.likedMakerPage != 0; };
    like_->onScreen = [this] { return ctx_.scenes().currentName() == scene::viewer; };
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
    // This button has no action of its own; what it offers is given in o.menu below.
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
    // An app that did not come from the store has no page to rate there, so its menu holds two
    // entries, Recomendar and Tema, instead of four.
    if (ctx_.installedFromStore()) {
        menu.push_back({"Califíquenos", [this] { rateApp(); }});
        menu.push_back({"Nuestros Juegos", [this] { showOtherApps(); }});
    }
    menu.push_back({"Tema", [this] { openThemePanel(); }});
    bar_ = makeAppBar(ctx_.runtime, std::move(o));
}

void QuoteViewer::setTitle(const std::string& category) {
    // Without a bar or a title there is nothing to write to, and the call is simply ignored.
    if (!bar_ || !bar_->title) return;
    engine::Text& title = *bar_->title;
    // The title's left edge is its x; it ends before the leftmost right-hand button.
    const double room = screen_.right() - bar_->rightPadding - title.x();
    // Each candidate is written into the real title to be measured. The last one tried need not be
    // the one chosen, so the result is set once more at the end.
    title.setText(shortenToWidth(category, room, [&title](std::string_view t) {
        title.setText(std::string(t));
        return title.width();
    }));
}

void QuoteViewer::buildBackground() {
    background_ = std::make_unique<BackgroundSquare>(ctx_, *pictureLayer_, *pickerLayer_, screen_, layout_);
    // The square can report a change before the texts are built, hence the test. The texts colour
    // themselves at their first fit anyway.
    background_->onChange = [this] {
        if (texts_) texts_->applyColours();
    };
    background_->onTouchBegan = [this] { closeShareMenu(); };
    background_->authorSize = [this] { return texts_->authorSize(); };
    background_->onSizeStep = [this](int step) { texts_->stepSize(step); };
    background_->enabled = [this] { return buttonsEnabled(); };
    // A count of 0 or 1 is taken as the first opening, 2 or more as a later one.
    background_->setStarting(ctx_.session.rating.timesOpened > 1 ? BackgroundSquare::Opening::Later
                                                                 : BackgroundSquare::Opening::First);
}

// ---------------------------------------------------------------------------------------------------------
// Entering, showing, leaving

void QuoteViewer::show(ScenePhase phase, const engine::SceneParams& params) {
    engine::SceneManager& scenes = ctx_.scenes();
    // This phase runs once the viewer is on screen and only starts what needs it to be visible;
    // the quote was already chosen in the phase before.
    if (phase == ScenePhase::Did) {
        const int opened = ctx_.session.rating.timesOpened;
        engine::Services& services = ctx_.services();
        // From API level 33 on, Android lets an app post notifications only with the user's
        // consent. The question waits until the fifth opening, and an unknown level skips it.
        if (ctx_.platform == Platform::Android && services.system && services.permissions && opened > 4) {
            const std::optional<int> api = services.system->androidApiLevel();
            if (api && *api >= 33) services.permissions->request(engine::kPostNotifications, "Low");
        }
        if (like_) like_->startWobble();
        // Back is held for a moment after the entry, so a key pressed during the change of scenes
        // does not leave at once.
        later_.after(100, [this] { backAllowed_ = true; });
        // This phase comes again at each return to the viewer, so the flag keeps the hint to one
        // showing during the first run.
        if (opened == 1 && !hintShown_) {
            hintShown_ = true;
            texts_->showSizeHint(*hintLayer_, {screen_.centreX(), screen_.top + screen_.height / 2});
        }
        return;
    }
    // Coming back from the reminder settings keeps the quote, the list and the back target as they
    // were.
    if (scenes.previousName() == scene::reminderSettings) return;

    request_ = fromPayload(params).value_or(ViewerRequest{});
    // A target still held is kept. goBack empties it, so the next entry after a return takes the
    // scene it came from.
    if (backTarget_.empty()) backTarget_ = scenes.previousName();
    if (scenes.previousName() == scene::home) list_.setPosition(0);
    const bool fromReminder = params.is_object() && params.contains("cameFrom");
    if (scenes.previousName() == scene::search || fromReminder) {
        // Ids count from 1 and positions from 0: id 57 gives position 56. A missing id counts as
        // 1, and an id of 0 or less also ends at position 0.
        const long long id = request_.quoteId.value_or(1);
        list_.setPosition(static_cast<int>(std::max(0LL, id - 1)));
        // A reminder opens the collection, so an own-quotes mark left from earlier is cleared
        // before it is read below. Back leads to the home list, whatever scene was open before.
        if (fromReminder) {
            backTarget_ = std::string(scene::home);
            request_ = collectionRequest(id);
            ctx_.session.viewingOwnQuotes = false;
        }
    }
    const bool own = ctx_.session.viewingOwnQuotes;
    std::string category = request_.title;
    // The own quotes come from the home list's own row, which marks the session before it opens the viewer.
    list_.enter(own ? ListSource::OwnQuotes : request_.source, category);
    if (own && category.empty()) category = "MIS FRASES";
    setTitle(category);
    // The list must have been entered by now, since the fetch reads from the source and position
    // set above. No step is asked for, so the quote at that position is shown.
    fetchQuote(FetchAction::None);
    applyTheme();
}

// The wobble begun in show is stopped as soon as the leaving starts, while back is locked again
// only when the leaving is over.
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
        // The answer is ignored here: even if no overlay takes the key, the viewer is not left
        // while the theme panel is open.
        if (backAllowed_) ctx_.overlays.backKey();
        return true;
    }
    // An open overlay gets the key first, and only a key nobody took leaves the viewer. The key
    // counts as handled in every case.
    if (!ctx_.overlays.backKey()) goBack();
    return true;
}

void QuoteViewer::goBack() {
    closeShareMenu();
    if (themePanelOpen_ || backTarget_.empty()) return;
    const std::string target = backTarget_;
    // Emptied before the change of scene starts, so a second press during the 200 of the
    // transition finds no target and does nothing. The copy above keeps the name for the call.
    backTarget_.clear();
    ctx_.scenes().gotoScene(target, {200, engine::SceneParams::object()});
}

// ---------------------------------------------------------------------------------------------------------
// The list

void QuoteViewer::fetchQuote(FetchAction action) {
    QuoteDatabase& quotes = ctx_.session.quotes;
    // The database is opened on demand, so a fetch works whichever way the viewer was reached.
    if (!quotes.db().isOpen()) quotes.openDB();
    const FetchResult r = list_.fetch(action, quotes.db(), ctx_.session.ownQuotes, ctx_.runtime.random());
    // The counter is written for every outcome, also when the end was reached or the fetch failed
    // and the quote on show stays.
    texts_->writeCounter(list_.counter());
    displayQuote(r);
}

void QuoteViewer::displayQuote(const FetchResult& r) {
    using Kind = FetchResult::Kind;
    // An error or the end of the list leaves the texts untouched. An empty list replaces them with
    // a hint and clears the favourite mark, which would otherwise still tell of the previous
    // quote.
    switch (r.kind) {
        case Kind::Error:
            showAlert("Oops!", kSomethingWrong);
            return;
        case Kind::EndReached:
            return;
        case Kind::Empty:
            texts_->resetSize();
            texts_->show(std::string(kEmptyListHint), "");
            controls_->showFavourite(Favourite::Unmarked);
            return;
        case Kind::Quote:
            break;
    }
    // Marking a favourite fetches the same quote again, so the size the user dragged it to is
    // kept. Any other quote starts from the base size.
    if (!r.fromToggle) texts_->resetSize();
    const PreparedQuote prepared = prepareQuote(r.phrase, r.author);
    texts_->show(prepared.text, prepared.author);
    controls_->showFavourite(r.favourite);
}

// Only the counter follows the new count. No quote is fetched, since the editor writes the texts
// itself.
void QuoteViewer::changeCount(int newCount, PositionMove move) {
    list_.changeCount(newCount, move);
    texts_->writeCounter(list_.counter());
}

// ---------------------------------------------------------------------------------------------------------
// Buttons

void QuoteViewer::onAction(ViewerAction action) {
    // Every button but share itself closes the share menu.
    if (action != ViewerAction::Share) closeShareMenu();
    switch (action) {
        case ViewerAction::Share:
            toggleShareMenu();
            break;
        case ViewerAction::Favourite:
            onFavourite();
            break;
        case ViewerAction::Like:
            like_->press();
            break;
        case ViewerAction::Save:
            saveToGallery();
            break;
        case ViewerAction::Picture:
            background_->picker().open();
            break;
        case ViewerAction::Author:
            onAuthorSwitch();
            break;
        case ViewerAction::Edit:
            onEdit();
            break;
        case ViewerAction::Font:
            texts_->nextFont();
            break;
        case ViewerAction::Copy:
            onCopy();
            break;
        case ViewerAction::Shuffle:
            onStep(FetchAction::Random);
            break;
    }
}

void QuoteViewer::onStep(FetchAction action) {
    // On an empty list the hint stays on show. The fetch on entry has no such test, and that is
    // how the hint gets there.
    if (list_.count() > 0) fetchQuote(action);
}

void QuoteViewer::onFavourite() {
    // Own quotes cannot be marked as favourites, and either sign of them, the session's mark or
    // the list's source, is enough to stop here.
    if (ctx_.session.viewingOwnQuotes || list_.ownQuotes()) return;
    if (list_.count() > 0) fetchQuote(FetchAction::FavouriteToggle);
}

void QuoteViewer::onCopy() {
    if (list_.count() <= 0) return;
    std::string text = texts_->quote().text();
    // The author is joined with a tilde, as in "text~author"; a quote without an author is copied
    // alone, with no tilde.
    if (!texts_->author().text().empty()) text += "~" + texts_->author().text();
    if (auto* clipboard = ctx_.services().clipboard) clipboard->setText(text);
    copyToast_->show("Frase copiada", screen_.centreX(), screen_.bottom() - layout_.free + 10);
}

void QuoteViewer::onEdit() {
    ViewerCalls calls{
        // A text written by the editor is a new text: it is fitted from the base size, as a quote read
        // from the list is, not from the size the previous one shrank to.
        .fitQuote =
            [this] {
                texts_->resetSize();
                texts_->fit();
            },
        .getQuotePosition = [this] { return getQuotePosition(); },
        .changeCount = [this](int newCount, PositionMove move) { changeCount(newCount, move); }};
    // The editor gets plain pointers to the two texts and callbacks bound to this object, so
    // neither may be replaced or destroyed while it is in use.
    showEditQuote(ctx_, {screen_.centreX(), screen_.top + screen_.height / 2, screen_.width, screen_.height,
                         &texts_->quote(), &texts_->author(), std::move(calls)});
}

void QuoteViewer::onAuthorSwitch() {
    if (list_.count() <= 0) return;
    // The switch comes first, because the toast tells the new state.
    const bool on = texts_->toggleAuthor();
    // This is 85 below the status bar and the tool bar together: 15 and 70 on top of their
    // heights.
    const double top = screen_.top + 15 + screen_.statusBar + fonts::kToolBarHeight + 70;
    authorToast_->show(on ? "Autor adicionado" : "Autor removido", screen_.centreX(), top, {400, 1700, 800});
}

// ---------------------------------------------------------------------------------------------------------
// The quote card

void QuoteViewer::buildShareMenu() {
    shareMenu_ = std::make_unique<ShareMenu>(ctx_, *shareLayer_, layout_);
    // The menu asks for the quote and the card when it needs them, so it gets what is on show at
    // that time, not what was there when it was built. The author's switch goes along with the
    // text, which stays filled when the line is off.
    shareMenu_->shownQuote = [this] {
        return ShownQuote{texts_->quote().text(), texts_->author().text(), texts_->authorActive()};
    };
    shareMenu_->cardPicture = [this] { return cardPicture(); };
    shareMenu_->enabled = [this] { return buttonsEnabled(); };
}

void QuoteViewer::toggleShareMenu() {
    if (list_.count() <= 0) return;
    // The first share after a tapped reminder is the moment for the rate prompt that the start skipped.
    if (ctx_.session.takeRateMomentAfterReminder()) checkToShowRateWindow();
    // The picker and the share menu are not open together: this closes the one, and onAction
    // closes the other before the picker opens.
    background_->picker().close();
    shareMenu_->toggle();
}

void QuoteViewer::closeShareMenu() {
    // The callbacks that lead here are set before the menu is built, so it may still be null.
    if (shareMenu_) shareMenu_->close();
}

// The card as shared: the square with its quote and author, and nothing that lies over them on screen
// (arrows, the share menu, toasts, the size hint).
std::shared_ptr<engine::Image> QuoteViewer::cardPicture() {
    // Without a square there are no bounds to cut the card from, so callers must be ready for a
    // null picture.
    if (!background_->square()) return nullptr;
    return renderCard(ctx_.runtime.renderer(), {pictureLayer_.get(), textLayer_.get()},
                      background_->square()->contentBounds());
}

void QuoteViewer::saveToGallery() {
    background_->picker().close();
    closeShareMenu();
    const std::shared_ptr<engine::Image> picture = cardPicture();
    engine::PhotoLibrary* photos = ctx_.services().photos;
    // The tests run from left to right, so saving is tried only with both a picture and a photo
    // library; lacking either counts as a failure and is told as one.
    const bool saved = picture && photos && photos->savePicture(*picture);

    // Made at the first save and reused after that, in the layer that lies over the picker.
    if (!galleryToast_) galleryToast_ = std::make_unique<Toast>(ctx_.runtime, *galleryToastLayer_, ctx_.c);
    // A gallery that refused the picture (no access, or full) must not be told as a saved one.
    galleryToast_->show(saved ? "Imagen salvada en la Galería" : "No se pudo salvar la imagen",
                        screen_.centreX(), screen_.bottom() - layout_.free + 10, kGalleryToastTiming);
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
    // The namespace is needed: inside the class the bare name would find this method, not the free
    // function of the same name.
    brioluz::rateApp(ctx_.ratingContext());
}

void QuoteViewer::showOtherApps() {
    brioluz::showOtherApps(ctx_);
}

void QuoteViewer::openThemePanel() {
    if (!themePicker_) return;
    // Set before the panel starts to move, so goBack is blocked during the slide too. The picker's
    // closing callback, given in create, clears it.
    themePanelOpen_ = true;
    themePicker_->slideIn();
}

}  // namespace brioluz

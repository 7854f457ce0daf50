/*
 * Draws the opening title while the app's data is loaded, then moves on once two conditions hold:
 * the minimum time has passed and the device is upright. The first part of the work, settings and
 * quote database, is done in create, and the own quotes follow when the scene is on screen. Both
 * the timer and the orientation cover lead to leaveSplash, which goes through once per showing.
 * Hiding stops the timer and the spinner and takes the scene's callbacks off the cover, which
 * outlives it in the shared context.
 */
#include "screens/splash/SplashScreen.h"

#include <cmath>

#include "core/Navigation.h"
#include "engine/display/Display.h"
#include "widgets/OrientationCover.h"

namespace brioluz {

using engine::ScenePhase;

namespace {
constexpr const char* kTitle = "Brioluz";
constexpr const char* kTitleFont = "AlexBrush-Regular.ttf";
}  // namespace

void SplashScreen::create(const engine::SceneParams&) {
    engine::Stage& stage = ctx_.runtime.stage();
    const double cx = stage.contentCenterX(), cy = stage.contentCenterY();
    const double w = stage.visibleWidth(), h = stage.visibleHeight();

    group_ = engine::newGroup(&view());
    spinner_ = engine::newPicture(group_.get(), "assets/loading.png", cx, cy, 100, 100);
    // It stays hidden until the intro has ended; the intro's callback then brings it to the front
    // and turns it.
    if (spinner_) spinner_->setVisible(false);
    backdrop_ = engine::newRect(group_.get(), cx, cy, w, h);

    firstRun_ = !ctx_.loadSettings();
    // Installs, updates or repairs the installed database; the version reaches the store only when
    // the update succeeded.
    ctx_.session.quotes.prepareAtStart(ctx_.runtime.wallClock().seconds());

    backdrop_->setFill(engine::RadialGradient{ctx_.c.themeLight, ctx_.c.themeDark, {0, 1}, 0.25, 0.75, 1});

    // Made without a parent and inserted after the logo, so it comes later in the group than the
    // logo does.
    pattern_ = engine::newRect(nullptr, cx, cy, w, h);
    engine::PictureFill tiles;
    tiles.path = "logo.png";
    tiles.repeat = true;
    tiles.tileWidth = tiles.tileHeight = 64;
    tiles.offsetX = 0.5;
    pattern_->setFill(tiles);
    pattern_->setAlpha(0.1);
    logo_ = engine::newPicture(group_.get(), "logob.png", cx, cy, 200, 200);
    group_->insert(pattern_);

    // Whole units: a content width of 320 gives 25.6, so 25.
    const double size = std::floor(stage.contentWidth() * 0.08);
    titleShadow_ = engine::newText(&view(), {.text = kTitle,
                                             .x = cx + 1,
                                             .y = cy + 1,
                                             .font = kTitleFont,
                                             .fontSize = size,
                                             .align = engine::TextAlign::Center,
                                             .color = engine::Color(0, 0.5)});
    title_ = engine::newText(&view(), {.text = kTitle,
                                       .x = cx,
                                       .y = cy,
                                       .font = kTitleFont,
                                       .fontSize = size,
                                       .align = engine::TextAlign::Center,
                                       .color = engine::Color(1)});

    engine::Transitions& transitions = ctx_.runtime.transitions();
    engine::Animation intro;
    intro.time = 1000;
    intro.easing = engine::easing::inOutQuart;
    // These are the values the titles start from; they end at the ones they were created with, so
    // the text shrinks from twice its size while it straightens and fades in.
    intro.set("rotation", 10).set("alpha", 0).set("fontSize", size * 2);
    transitions.from(title_, intro);
    // Set after the title's transition was started, so it is handed over with the shadow's one and
    // the spinner is not started twice.
    intro.onComplete = [this](engine::Node&) {
        if (!spinner_) return;
        spinner_->toFront();
        spinner_->setVisible(true);
        engine::Animation turn;
        turn.time = 500;
        turn.iterations = 0;
        turn.set("rotation", 360);
        // The handle is kept so that hide can cancel the turn.
        spin_ = ctx_.runtime.transitions().to(spinner_, turn);
    };
    transitions.from(titleShadow_, intro);
}

void SplashScreen::show(ScenePhase phase, const engine::SceneParams& params) {
    // The flags are reset and the parameters stored before the timer is started and the cover's
    // callbacks are set in the next phase, since leaveSplash depends on them.
    if (phase == ScenePhase::Will) {
        params_ = params;
        armed_ = false;
        left_ = false;
        return;
    }
    ctx_.session.ownQuotes.installAndLoad(ctx_.runtime.wallClock().seconds());
    if (ctx_.platform == Platform::Android || ctx_.platform == Platform::Ios) {
        if (!ctx_.orientationCover) ctx_.orientationCover = std::make_shared<OrientationCover>(ctx_.runtime);
        // Turning upright before the time is up does nothing, as leaveSplash returns while armed_
        // is false; the timer then leaves by itself.
        ctx_.orientationCover->onPortrait = [this] { leaveSplash(); };
        ctx_.orientationCover->afterPortrait = [this] {
            if (ctx_.scenes().currentName() == scene::splash) fixUI();
        };
        // Comes after both callbacks are set, so that they are in place for whatever the check
        // finds.
        ctx_.orientationCover->check();
    }
    timers_.after(minimumTimeMs(ctx_.isSimulator), [this] {
        armed_ = true;
        // If the device lies in landscape now, the splash stays with armed_ set, and the cover's
        // onPortrait leaves it later.
        if (isAppOrientation()) leaveSplash();
    });
}

void SplashScreen::hide(ScenePhase phase) {
    if (phase != ScenePhase::Will) return;
    timers_.leave();
    if (spin_) ctx_.runtime.transitions().cancel(spin_);
    // The cover stays with the stage; its upright calls no longer lead anywhere from here.
    if (ctx_.orientationCover) {
        ctx_.orientationCover->onPortrait = nullptr;
        ctx_.orientationCover->afterPortrait = nullptr;
    }
}

bool SplashScreen::isAppOrientation() const {
    // Without a cover, as on a platform that is neither Android nor iOS, the app counts as
    // upright.
    return !ctx_.orientationCover || !ctx_.orientationCover->landscape();
}

void SplashScreen::leaveSplash() {
    // The timer and the cover can both call this; left_ lets the first call through and stops the
    // second.
    if (!armed_ || left_) return;
    left_ = true;
    ctx_.manageStatusBar();
    // An object with at least one entry goes to the viewer and is passed on; null, an empty object
    // or another kind of value goes home with an empty one.
    const bool toViewer = params_.is_object() && !params_.empty();
    ctx_.scenes().gotoScene(std::string(toViewer ? scene::viewer : scene::home),
                            {300, toViewer ? params_ : engine::SceneParams::object()});
}

// Lays the scene out again from the stage's present size, after the device has come upright; the
// shadow keeps the one-unit offset it got in create.
void SplashScreen::fixUI() {
    engine::Stage& stage = ctx_.runtime.stage();
    const double cx = stage.contentCenterX(), cy = stage.contentCenterY();
    pattern_->setPosition(cx, cy);
    pattern_->setSize(stage.visibleWidth(), stage.visibleHeight());
    backdrop_->setPosition(cx, cy);
    backdrop_->setSize(stage.visibleWidth(), stage.visibleHeight());
    if (logo_) logo_->setPosition(cx, cy);
    title_->setPosition(cx, cy);
    titleShadow_->setPosition(cx + 1, cy + 1);
}

}  // namespace brioluz

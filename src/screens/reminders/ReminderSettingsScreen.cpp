/*
 * Holds the reminder choices as a working copy and writes them to the session only on a save or a
 * stop. create() fills the copy from the stored settings and builds the page, whose edit icons
 * open three windows that write their results back into time_, frequency_ and sources_. The save
 * button goes through save(), saveChoices() and apply(), which replaces the scheduled reminders;
 * turning the stop switch off joins that path at saveChoices(), and turning it on goes through
 * stopReminders(). Delayed actions run on later_, which hide() clears.
 */
#include "screens/reminders/ReminderSettingsScreen.h"

#include "core/Navigation.h"
#include "engine/display/Display.h"
#include "engine/services/Permissions.h"
#include "look/Typography.h"
#include "model/ReminderSchedule.h"
#include "model/Reminders.h"
#include "screens/reminders/ReminderLook.h"
#include "widgets/BarLayout.h"

namespace brioluz {

using engine::ScenePhase;

namespace {
constexpr double kSceneFadeMs = 200;
constexpr double kItemGap = 40;
constexpr double kValueGap = 15;
constexpr double kLabelSize = 24;
constexpr double kEditSide = 36;
constexpr double kSwitchWidth = 80, kSwitchHeight = 45, kKnobTravel = 35, kSwitchMs = 300;

engine::TextOptions labelText(std::string text, double x, double y) {
    return {.text = std::move(text),
            .x = x,
            .y = y,
            .font = std::string(fonts::kMedText),
            .fontSize = kLabelSize,
            .align = engine::TextAlign::Left,
            .color = engine::Color(1)};
}
}  // namespace

ReminderSettingsScreen::~ReminderSettingsScreen() = default;

void ReminderSettingsScreen::create(const engine::SceneParams&) {
    const ReminderSettings& r = ctx_.session.reminders;
    stopped_ = r.notifStatus == 0;
    const engine::LocalTime latest = engine::localTimeOf(static_cast<std::int64_t>(r.notifTime));
    time_ = initialReminderTime(r.notifSchedule, latest.hour, latest.minute);
    // Going through the list replaces a stored cadence that it lacks with the last one, so
    // frequency_ is a value the window can mark.
    frequency_ = frequencyValues[frequencyPosition(r.notifFrequency)];
    sources_ = SourceSelection::fromItems(r.notifCateg);

    // The order sets the layers: popups_ joins the view after content_, so the windows are drawn
    // over the page.
    content_ = engine::newGroup(&view());
    popups_ = engine::newGroup(&view());
    buildBar();
    buildList();
    buildWindows();
}

void ReminderSettingsScreen::buildWindows() {
    timeWindow_ = std::make_unique<TimeWheelWindow>(ctx_, *popups_);
    timeWindow_->onChoose = [this](const ReminderTime& chosen) {
        time_ = chosen;
        timeText_->setText(timeText(time_));
    };
    frequencyWindow_ = std::make_unique<FrequencyListWindow>(ctx_, *popups_);
    frequencyWindow_->onChoose = [this](int position) {
        frequency_ = frequencyValues[position];
        frequencyText_->setText(std::string(frequencyItemTexts[position]));
    };
    sourceWindow_ = std::make_unique<SourceListWindow>(ctx_, *popups_);
    // This window reports when it closes and not at each tap, so the summary is redrawn and
    // refitted once, with the final selection.
    sourceWindow_->onClose = [this](const SourceSelection& chosen) {
        sources_ = chosen;
        showSummary();
    };
}

void ReminderSettingsScreen::buildBar() {
    AppBarOptions o;
    o.toolBarHeight = fonts::kToolBarHeight;
    o.parent = content_.get();
    o.includeStatusBar = ctx_.session.includeStatusBar;
    o.backgroundColor = ctx_.c.colorP500;
    o.title = "Recordatorio Diario";
    o.font = std::string(fonts::kMedText);
    o.fontSize = fonts::kFontSizeTitle;
    o.leftButton = BarButton{"arrow_back", [this] { goBack(); }};
    bar_ = makeAppBar(ctx_.runtime, std::move(o));
}

void ReminderSettingsScreen::buildList() {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double barBottom =
        screen.top + (ctx_.session.includeStatusBar ? screen.statusBarHeight : 0) + fonts::kToolBarHeight;
    const double height = screen.top + screen.height - barBottom;

    auto backdrop =
        engine::newRect(content_.get(), screen.centerX(), barBottom + height / 2, screen.width, height);
    backdrop->setFill(engine::RadialGradient{ctx_.c.themeLight, ctx_.c.themeDark, {0, 1}, 0.25, 0.75, 1});
    // The backdrop joined content_ after the bar and would cover it. The same holds for the list
    // below, hence the second call.
    if (bar_) bar_->group->toFront();

    // The list starts under the bar's shadow and gives up the same height, so its lower edge still
    // meets the bottom of the screen.
    list_ = engine::ScrollView::create(ctx_.runtime, {.frame = {screen.left, barBottom + kShadowHeight,
                                                                screen.width, height - kShadowHeight},
                                                      .bounce = false});
    content_->insert(list_);
    if (bar_) bar_->group->toFront();
    engine::Group& g = list_->content();
    // Positions from here on belong to the scroll content and count from its own left edge, not
    // from screen.left. On a screen 400 wide the labels start at 40.
    const double left = screen.width * 0.1;

    auto intro =
        engine::newText(&g, {.text = "Configura tu rutina diaria para estar motivad@ y pensar positivo.",
                             .x = screen.width / 2,
                             .y = 40,
                             .width = screen.width * 0.8,
                             .font = "Sansita-Italic.ttf",
                             .fontSize = 24,
                             .align = engine::TextAlign::Center,
                             .color = engine::Color(1)});
    intro->setAnchorY(0);
    intro->setAlpha(0.8);
    // From here y is the centre of the next label. An intro 60 high gives 60 + 40 + 40 + 12 = 152.
    double y = intro->contentBounds().height + 40 + kItemGap + kLabelSize / 2;

    auto leftText = [&](std::string text, double ty, double alpha = 1) {
        auto t = engine::newText(&g, labelText(std::move(text), left, ty));
        t->setAnchorX(0);
        t->setAlpha(alpha);
        return t;
    };

    auto stopLabel = leftText("Detener Notificaciones", y);
    buildSwitch(g, left + stopLabel->width() + 20 + kSwitchWidth / 2, y);
    y += kSwitchHeight / 2 + kItemGap;

    auto categories = leftText("Categorías:", y);
    // sourceWindow_ is still null at this point; the handler looks it up at the tap, after
    // create() has built the windows.
    editIcon(g, "editCategories", left + categories->width() + 10 + kEditSide / 2, y, sourcesGuard_,
             [this] { sourceWindow_->open(sources_); });
    y += kLabelSize + kValueGap;
    // With the anchor moved to the top, the text begins 12 above y, which leaves 12 + 24 + 40 = 76
    // down to the centre of the time label.
    summary_ = leftText(sources_.summary(), y - kLabelSize / 2, 0.5);
    // Wrapped and hung from its top, so a long summary grows towards the label below it.
    summary_->setAnchorY(0);
    summary_->setWrapWidth(screen.width * 0.85);
    summary_->setName("categorySummary");
    y += kLabelSize + kItemGap;

    timeLabel_ = leftText(std::string("Tiempo de notificación") + ":", y);
    timeLabel_->setName("timeLabel");
    // This has to wait until timeLabel_ exists, because its upper edge is the limit for the
    // summary.
    fitSummary();
    editIcon(g, "editTime", left + timeLabel_->width() + 10 + kEditSide / 2, y, timeGuard_,
             [this] { timeWindow_->open(time_); });
    y += kLabelSize + kValueGap;
    timeText_ = leftText(timeText(time_), y, 0.5);
    timeText_->setName("timeText");
    y += kLabelSize + kItemGap;

    auto frequency = leftText("Frecuencia", y);
    editIcon(g, "editFrecuency", left + frequency->width() + 10 + kEditSide / 2, y, frequencyGuard_,
             [this] { frequencyWindow_->open(frequencyPosition(frequency_)); });
    y += kLabelSize + kValueGap;
    frequencyText_ = leftText(std::string(frequencyItemTexts[frequencyPosition(frequency_)]), y, 0.5);
    frequencyText_->setName("frecuencyText");
    y += kLabelSize + kItemGap + 30;

    const double buttonWidth = 220, buttonHeight = 60;
    // Here y is the button's centre and its top edge is at y - 30, so the toast is placed 40 above
    // that edge.
    toastY_ = y - 70;
    saveButton_ = engine::newRoundedRect(&g, screen.width / 2, y, buttonWidth, buttonHeight, 8);
    saveButton_->setFill(engine::LinearGradient{ctx_.c.theme().botonesTop, ctx_.c.theme().botonesBottom});
    saveButton_->setName("salvar");
    engine::newText(&g, {.text = "SALVAR",
                         .x = screen.width / 2,
                         .y = y,
                         .font = std::string(fonts::kMedText),
                         .fontSize = kLabelSize,
                         .align = engine::TextAlign::Center,
                         .color = engine::Color(1)})
        ->setHitTestable(false);
    saveButton_->onTap = [this](const engine::TapEvent&) {
        // A tap refused by the guard is still consumed, since the handler returns true either way.
        if (saveGuard_.admit(1000)) save();
        return true;
    };
    list_->setScrollHeight(y + buttonHeight / 2 + 60);
    toast_ = std::make_unique<Toast>(ctx_.runtime, g, ctx_.c);
}

// The handler keeps a reference to the guard, so the guard must last as long as the icon; the
// callers pass members of the screen. Each icon has its own guard, so a tap on one doesn't hold up
// the others. When the picture can't be made the result is null and the page goes on without that
// icon.
std::shared_ptr<engine::Picture> ReminderSettingsScreen::editIcon(engine::Group& parent,
                                                                  const std::string& name, double x, double y,
                                                                  TapGuard& guard,
                                                                  std::function<void()> open) {
    auto edit = engine::newPicture(&parent, reminderIcon("edit"), x, y, kEditSide, kEditSide);
    if (!edit) return nullptr;
    edit->setName(name);
    edit->onTap = [&guard, open = std::move(open)](const engine::TapEvent&) {
        if (guard.admit(500)) open();
        return true;
    };
    return edit;
}

// "On" means that the reminders are stopped: the knob then sits 35 to the right and the switchOn
// picture replaces switchOff. All four pictures share one size and row, and the touch picture is
// made last so that it lies above the others and takes the taps.
void ReminderSettingsScreen::buildSwitch(engine::Group& parent, double x, double y) {
    switchOff_ = engine::newPicture(&parent, reminderIcon("switchOff"), x, y, kSwitchWidth, kSwitchHeight);
    switchOn_ = engine::newPicture(&parent, reminderIcon("switchOn"), x, y, kSwitchWidth, kSwitchHeight);
    knobOffX_ = x;
    switchKnob_ = engine::newPicture(&parent, reminderIcon("switchBolita"), x + (stopped_ ? kKnobTravel : 0),
                                     y, kSwitchWidth, kSwitchHeight);
    auto touch = engine::newPicture(&parent, reminderIcon("switchTouch"), x, y, kSwitchWidth, kSwitchHeight);
    if (switchOff_) {
        switchOff_->setName("switchOff");
        switchOff_->setVisible(!stopped_);
    }
    if (switchOn_) {
        switchOn_->setName("switchOn");
        switchOn_->setVisible(stopped_);
    }
    if (!touch) return;
    touch->setName("stopSwitch");
    touch->onTap = [this](const engine::TapEvent&) {
        tapSwitch();
        return true;
    };
}

// stopped_ changes at once, while the two track pictures swap only when the knob arrives 300 ms
// later. Callers can therefore rely on stopped_ without waiting for the animation.
void ReminderSettingsScreen::moveSwitch(bool on) {
    stopped_ = on;
    if (!switchKnob_) return;
    engine::Animation move;
    move.time = kSwitchMs;
    move.easing = engine::easing::outQuad;
    move.set("x", knobOffX_ + (on ? kKnobTravel : 0));
    move.onComplete = [this, on](engine::Node&) {
        if (switchOff_) switchOff_->setVisible(!on);
        if (switchOn_) switchOn_->setVisible(on);
    };
    ctx_.runtime.transitions().to(switchKnob_, move);
}

void ReminderSettingsScreen::tapSwitch() {
    if (stopped_) {
        // Turning reminders back on is a save; when the save is refused the switch stays on.
        saveChoices();
        return;
    }
    alert_ = engine::showAlert(ctx_.runtime, "Notificaciones :(",
                               "Por favor, confirma que deseas detener las notificaciones diarias.",
                               {"OK", "CANCELAR"}, [this](const engine::AlertEvent& e) {
                                   // Only button 1 stops the reminders; any other answer leaves
                                   // the switch and the schedule as they were.
                                   if (e.clicked(1)) stopReminders();
                               });
}

// Of the page's choices only the status is stored here; a changed time, cadence or source
// selection stays in the working copy until apply(). Without a notification service the cancel is
// skipped but the status is still stored.
void ReminderSettingsScreen::stopReminders() {
    moveSwitch(true);
    ctx_.session.reminders.notifStatus = 0;
    stopTopUp(ctx_.reminderContext());
    if (ctx_.notifications) ctx_.notifications->cancelAll();
    storeReminders(ctx_.reminderContext());
}

void ReminderSettingsScreen::showSummary() {
    summary_->setText(sources_.summary());
    fitSummary();
}

// At its normal size, then smaller until it clears the label below it.
void ReminderSettingsScreen::fitSummary() {
    // Starting again from 24 lets the text grow back after a shorter selection.
    summary_->setFontSize(kLabelSize);
    const double limit = timeLabel_->contentBounds().yMin();
    // The sizes tried are 24, 22, 20 and so on. The floor of 2 ends the loop even if the text
    // never fits.
    while (summary_->fontSize() > 2 && summary_->contentBounds().yMax() > limit) {
        summary_->setFontSize(summary_->fontSize() - 2);
    }
}

// Without the permission nothing is stored and no toast appears, but the choices stay on the page
// for the next tap.
void ReminderSettingsScreen::save() {
    if (lacksNotificationPermission(ctx_.reminderContext())) {
        alert_ =
            engine::showAlert(ctx_.runtime, "Se requiere acceso a notificaciones",
                              "Por favor, otorgue acceso a Notificaciones en la Configuración. Después de "
                              "hacerlo, toque este botón nuevamente.",
                              {"OK"}, {});
        return;
    }
    saveChoices();
}

// Needs at least one source. The check comes before anything changes, so a refused save leaves the
// switch, the session and the scheduled reminders untouched.
void ReminderSettingsScreen::saveChoices() {
    if (sources_.count() == 0) {
        alert_ = engine::showAlert(ctx_.runtime, "No hay categorías",
                                   "Por favor, seleccione una o más categorías.", {"OK"}, {});
        return;
    }
    if (stopped_) {
        moveSwitch(false);
        ctx_.session.reminders.notifStatus = 1;
    }
    toast_->show("Notificaciones actualizadas", list_->viewWidth() / 2, toastY_);
    apply();
}

// The old reminders are cancelled before the new schedule is handed over; the other way round,
// cancelAll() would remove the new one too. The first delay is worked out from the chosen time and
// the current clock, and the cadence is stored for the reminders that follow.
void ReminderSettingsScreen::apply() {
    ReminderSettings& r = ctx_.session.reminders;
    r.notifFrequency = frequency_;
    r.notifSchedule = scheduleText(time_);
    const long long firstDelay = firstDelayFor(time_, ctx_.runtime.wallClock().seconds());
    stopTopUp(ctx_.reminderContext());
    if (ctx_.notifications) ctx_.notifications->cancelAll();
    r.notifCateg = sources_.items();
    r.notifStatus = 1;
    r.notifTime = 0;
    // Stored before the first reminder is handed over; each one handed over stores its time.
    storeReminders(ctx_.reminderContext());
    manageNotification(ctx_.reminderContext(), static_cast<double>(firstDelay),
                       static_cast<double>(ctx_.runtime.wallClock().seconds()));
}

void ReminderSettingsScreen::show(ScenePhase phase, const engine::SceneParams&) {
    if (phase == ScenePhase::Will) {
        list_->scrollToOffset(0);
        return;
    }
    // Read at each visit, because the screen is kept and may be entered from another scene next
    // time. leaving_ is still true from the last goBack() and would block the way out.
    backTo_ = ctx_.scenes().previousName();
    leaving_ = false;
    if (lacksNotificationPermission(ctx_.reminderContext()) && ctx_.services().permissions) {
        ctx_.services().permissions->request(engine::kPostNotifications, "Low", {});
    }
    // Until this runs, onBackListener() swallows the back key. A screen left within 100 ms never
    // gets that far, as hide() drops the timer.
    later_.after(100, [this] { backActive_ = true; });
}

void ReminderSettingsScreen::hide(ScenePhase phase) {
    if (phase == ScenePhase::Will) later_.leave();
    if (phase == ScenePhase::Did) backActive_ = false;
}

// leaving_ lets one departure through: a second tap on the arrow, or a delayed back key arriving
// during the fade, does nothing. With no previous scene the way back is home.
void ReminderSettingsScreen::goBack() {
    if (leaving_) return;
    leaving_ = true;
    if (backTo_.empty()) backTo_ = std::string(scene::home);
    ctx_.scenes().gotoScene(backTo_, {kSceneFadeMs, engine::SceneParams::object()});
}

// Returns true on every path, so the key is never passed on. An open window gets the key first,
// and the page itself leaves only when no overlay took it.
bool ReminderSettingsScreen::onBackListener() {
    if (!backActive_) return true;
    if (ctx_.overlays.backKey()) return true;
    later_.after(200, [this] { goBack(); });
    return true;
}

}  // namespace brioluz

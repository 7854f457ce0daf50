#include "screens/reminders/ReminderSettingsScreen.h"

#include <algorithm>
#include <cmath>

#include "core/Navigation.h"
#include "engine/display/Display.h"
#include "engine/services/Permissions.h"
#include "look/Typography.h"
#include "model/ReminderSchedule.h"
#include "model/Reminders.h"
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
constexpr double kWheelWidth = 240, kWheelRow = 60, kFrameWidth = 400;
constexpr double kFrequencyRow = 55, kFrequencyWidth = 350;
constexpr double kCategoryRow = 62, kCategoryFadeMs = 200;
constexpr const char* kIcons = "assets/icon-font/";

std::string icon(const char* name) {
    return std::string(kIcons) + name + ".png";
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

int frequencyPosition(double seconds) {
    const auto it = std::find(frequencyValues.begin(), frequencyValues.end(), seconds);
    return it == frequencyValues.end() ? kFrequencyCount - 1 : static_cast<int>(it - frequencyValues.begin());
}

// A black layer over the whole screen that keeps touches from the screen below.
std::shared_ptr<engine::RectShape> dimmedScreen(engine::Group& window, const ScreenBox& screen,
                                                double alpha) {
    auto shade = engine::newRect(&window, screen.centerX(), screen.top + screen.height / 2, screen.width,
                                 screen.height);
    shade->setFillColor(engine::Color(0, alpha));
    shade->swallowTouches = true;
    return shade;
}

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
    frequency_ = frequencyValues[frequencyPosition(r.notifFrequency)];
    sources_ = SourceSelection::fromItems(r.notifCateg);

    content_ = engine::newGroup(&view());
    popups_ = engine::newGroup(&view());
    buildBar();
    buildList();
}

void ReminderSettingsScreen::buildBar() {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    AppBarOptions o;
    o.toolBarHeight = fonts::kToolBarHeight;
    o.parent = content_.get();
    o.includeStatusBar = ctx_.session.includeStatusBar;
    o.backgroundColor = ctx_.c.colorP500;
    o.title = "Recordatorio Diario";
    o.font = std::string(fonts::kMedText);
    o.fontSize = fonts::kFontSizeTitle;
    o.leftButton = BarButton{"arrow_back", [this] { goBack(); }};
    bar_ = newNavigationBar(ctx_.runtime, nullptr, menu_, std::move(o));
    (void)screen;
}

void ReminderSettingsScreen::buildList() {
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double barBottom =
        screen.top + (ctx_.session.includeStatusBar ? screen.statusBarHeight : 0) + fonts::kToolBarHeight;
    const double height = screen.top + screen.height - barBottom;

    auto backdrop =
        engine::newRect(content_.get(), screen.centerX(), barBottom + height / 2, screen.width, height);
    backdrop->setFill(engine::RadialGradient{ctx_.c.themeLight, ctx_.c.themeDark, {0, 1}, 0.25, 0.75, 1});
    if (bar_) bar_->group->toFront();

    list_ = engine::ScrollView::create(ctx_.runtime, {.frame = {screen.left, barBottom + kShadowHeight,
                                                                screen.width, height - kShadowHeight},
                                                      .bounce = false});
    content_->insert(list_);
    if (bar_) bar_->group->toFront();
    engine::Group& g = list_->content();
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
    editIcon(g, "editCategories", left + categories->width() + 10 + kEditSide / 2, y,
             [this] { openCategories(); });
    y += kLabelSize + kValueGap;
    summary_ = leftText(sources_.summary(), y - kLabelSize / 2, 0.5);
    // Wrapped and hung from its top, so a long summary grows towards the label below it.
    summary_->setAnchorY(0);
    summary_->setWrapWidth(screen.width * 0.85);
    summary_->setName("categorySummary");
    y += kLabelSize + kItemGap;

    timeLabel_ = leftText(std::string("Tiempo de notificación") + ":", y);
    timeLabel_->setName("timeLabel");
    fitSummary();
    editIcon(g, "editTime", left + timeLabel_->width() + 10 + kEditSide / 2, y, [this] { openTimePicker(); });
    y += kLabelSize + kValueGap;
    timeText_ = leftText(timeText(time_), y, 0.5);
    timeText_->setName("timeText");
    y += kLabelSize + kItemGap;

    auto frequency = leftText("Frecuencia", y);
    editIcon(g, "editFrecuency", left + frequency->width() + 10 + kEditSide / 2, y,
             [this] { openFrequencyList(); });
    y += kLabelSize + kValueGap;
    frequencyText_ = leftText(std::string(frequencyItemTexts[frequencyPosition(frequency_)]), y, 0.5);
    frequencyText_->setName("frecuencyText");
    y += kLabelSize + kItemGap + 30;

    const double buttonWidth = 220, buttonHeight = 60;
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
        if (guard(*saveButton_, 1000)) save();
        return true;
    };
    list_->setScrollHeight(y + buttonHeight / 2 + 60);
    toast_ = std::make_unique<Toast>(ctx_.runtime, g, ctx_.c);
}

std::shared_ptr<engine::Picture> ReminderSettingsScreen::editIcon(engine::Group& parent,
                                                                  const std::string& name, double x, double y,
                                                                  std::function<void()> open) {
    auto edit = engine::newPicture(&parent, icon("edit"), x, y, kEditSide, kEditSide);
    if (!edit) return nullptr;
    edit->setName(name);
    engine::Picture* raw = edit.get();
    edit->onTap = [this, raw, open = std::move(open)](const engine::TapEvent&) {
        if (guard(*raw, 500)) open();
        return true;
    };
    return edit;
}

bool ReminderSettingsScreen::guard(engine::Node& node, double ms) {
    if (node.data.count("busy") && std::any_cast<bool>(node.data["busy"])) return false;
    node.data["busy"] = true;
    engine::Node* raw = &node;
    ctx_.runtime.timers().start(ms, [raw] { raw->data["busy"] = false; });
    return true;
}

void ReminderSettingsScreen::buildSwitch(engine::Group& parent, double x, double y) {
    switchOff_ = engine::newPicture(&parent, icon("switchOff"), x, y, kSwitchWidth, kSwitchHeight);
    switchOn_ = engine::newPicture(&parent, icon("switchOn"), x, y, kSwitchWidth, kSwitchHeight);
    knobOffX_ = x;
    switchKnob_ = engine::newPicture(&parent, icon("switchBolita"), x + (stopped_ ? kKnobTravel : 0), y,
                                     kSwitchWidth, kSwitchHeight);
    auto touch = engine::newPicture(&parent, icon("switchTouch"), x, y, kSwitchWidth, kSwitchHeight);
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
                                   if (e.clicked(1)) stopReminders();
                               });
}

void ReminderSettingsScreen::stopReminders() {
    moveSwitch(true);
    ctx_.session.reminders.notifStatus = 0;
    stopTopUp(ctx_.reminderContext());
    if (ctx_.notifications) ctx_.notifications->cancelAll();
    storeReminders(ctx_.reminderContext());
}

// The time picker: a three-column wheel over a dimmed screen; the wheel's values count only once turned.
void ReminderSettingsScreen::openTimePicker() {
    if (timeWindow_) return;
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double cx = screen.centerX(), cy = screen.top + screen.height / 2;
    timeWindow_ = engine::newGroup(popups_.get());
    dimmedScreen(*timeWindow_, screen, 0.2);
    const double frameWidth = std::min(kFrameWidth, screen.width - 10);
    const double wheelWidth = screen.width < kWheelWidth ? screen.width - 10 : kWheelWidth;
    auto frame = engine::newRoundedRect(timeWindow_.get(), cx, cy, frameWidth, kWheelRow * 5 + 80, 12);
    frame->setFillColor(engine::Color(0));
    frame->swallowTouches = true;

    std::vector<std::string> hours, minutes;
    for (int h = 1; h <= 12; ++h)
        hours.push_back(twoDigits(h));
    for (int m = 0; m < 60; m += 5)
        minutes.push_back(twoDigits(m));
    const int hourRow = (time_.hour == 0 ? 12 : time_.hour) - 1;
    wheel_ = engine::PickerWheel::create(
        ctx_.runtime,
        {.x = cx,
         .y = cy + 20,
         .rowHeight = kWheelRow,
         .visibleRows = 5,
         .font = "Lato-Regular.ttf",
         .fontSize = 35,
         .columns = {{hours, wheelWidth * 0.35, engine::TextAlign::Right, hourRow},
                     {minutes, wheelWidth * 0.3, engine::TextAlign::Center, time_.minute / 5},
                     {{"AM", "PM"}, wheelWidth * 0.35, engine::TextAlign::Center, time_.pm ? 1 : 0}}});
    timeWindow_->insert(wheel_);
    // Rows turning in and out fade into the frame at the wheel's top and bottom.
    const double fadeHeight = kWheelRow * 1.5;
    for (const bool top : {true, false}) {
        const double edge = cy + 20 + (top ? -1 : 1) * (wheel_->wheelHeight() / 2 - fadeHeight / 2);
        auto fade = engine::newRect(timeWindow_.get(), cx, edge, wheelWidth, fadeHeight);
        fade->setFill(
            engine::LinearGradient{engine::Color(0, 1), engine::Color(0, 0),
                                   top ? engine::GradientDirection::Down : engine::GradientDirection::Up});
        fade->setHitTestable(false);
    }
    wheel_->setName("timeWheel");
    engine::newText(timeWindow_.get(), {.text = ":",
                                        .x = cx - wheelWidth * 0.15,
                                        .y = cy + 20,
                                        .font = "Lato-Regular.ttf",
                                        .fontSize = 35,
                                        .align = engine::TextAlign::Center,
                                        .color = engine::Color(1)})
        ->setHitTestable(false);
    timeChanged_ = false;
    wheelStart_ = wheel_->selection();
    wheel_->onTurn = [this](const engine::PickerEvent&) { timeChanged_ = true; };

    auto close = engine::newPicture(timeWindow_.get(), icon("closeTopics"), cx + frameWidth / 2 - 30,
                                    cy - (kWheelRow * 5 + 80) / 2 + 30, 37, 37);
    if (close) {
        close->setName("closeTime");
        close->onTap = [this](const engine::TapEvent&) {
            closeTimePicker();
            return true;
        };
    }
    window_ = ctx_.overlays.push(ctx_.scenes().currentName(), [this] { closeTimePicker(); });
}

void ReminderSettingsScreen::closeTimePicker() {
    if (!timeWindow_) return;
    // A column still coming to rest has been turned too.
    const bool turning = wheel_ && wheel_->selection() != wheelStart_;
    if ((timeChanged_ || turning) && wheel_) {
        const std::vector<int> rows = wheel_->selection();
        time_ = {rows[0] + 1, rows[1] * 5, rows[2] == 1};
        showTime();
    }
    timeWindow_->removeSelf();
    timeWindow_.reset();
    wheel_.reset();
    ctx_.overlays.remove(window_);
}

void ReminderSettingsScreen::showTime() {
    timeText_->setText(timeText(time_));
}

void ReminderSettingsScreen::openFrequencyList() {
    if (frequencyWindow_) return;
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double cx = screen.centerX(), cy = screen.top + screen.height / 2;
    frequencyWindow_ = engine::newGroup(popups_.get());
    auto shade = dimmedScreen(*frequencyWindow_, screen, 0.2);
    shade->onTap = [this](const engine::TapEvent&) {
        closeFrequencyList();
        return true;
    };
    const double panelHeight = kFrequencyRow * kFrequencyCount + 20;
    auto panel = engine::newRect(frequencyWindow_.get(), cx, cy, kFrequencyWidth + 20, panelHeight);
    panel->setFillColor(engine::Color(0, 0.95));
    panel->swallowTouches = true;
    const double left = cx - kFrequencyWidth / 2;
    const double top = cy - panelHeight / 2 + 10;
    const int marked = frequencyPosition(frequency_);
    for (int i = 0; i < kFrequencyCount; ++i) {
        const double rowY = top + kFrequencyRow * i + kFrequencyRow / 2;
        auto row = engine::newRect(frequencyWindow_.get(), cx, rowY, kFrequencyWidth, kFrequencyRow);
        row->setFillColor(engine::Color(0, 0.01));
        row->setName("frecuency" + std::to_string(i + 1));
        row->onTap = [this, i](const engine::TapEvent&) {
            chooseFrequency(i);
            return true;
        };
        engine::newPicture(frequencyWindow_.get(), icon("frecuencySelector"), left + kFrequencyRow / 2, rowY,
                           kFrequencyRow, kFrequencyRow);
        auto label = engine::newText(frequencyWindow_.get(), {.text = std::string(frequencyItemTexts[i]),
                                                              .x = left + kFrequencyRow + 10,
                                                              .y = rowY,
                                                              .fontSize = 26,
                                                              .color = engine::Color(1)});
        label->setAnchorX(0);
        label->setHitTestable(false);
    }
    frequencyMarker_ = engine::newPicture(
        frequencyWindow_.get(), icon("frecuencySelectorSelected"), left + kFrequencyRow / 2,
        top + kFrequencyRow * marked + kFrequencyRow / 2, kFrequencyRow, kFrequencyRow);
    if (frequencyMarker_) frequencyMarker_->setHitTestable(false);
    window_ = ctx_.overlays.push(ctx_.scenes().currentName(), [this] { closeFrequencyList(); });
}

void ReminderSettingsScreen::chooseFrequency(int position) {
    if (frequencyMarker_) {
        const double top = frequencyMarker_->y() - kFrequencyRow * frequencyPosition(frequency_);
        frequencyMarker_->setY(top + kFrequencyRow * position);
    }
    frequency_ = frequencyValues[position];
    frequencyText_->setText(std::string(frequencyItemTexts[position]));
    ctx_.runtime.timers().start(100, [this] { closeFrequencyList(); });
}

void ReminderSettingsScreen::closeFrequencyList() {
    if (!frequencyWindow_) return;
    frequencyWindow_->removeSelf();
    frequencyWindow_.reset();
    frequencyMarker_.reset();
    ctx_.overlays.remove(window_);
}

void ReminderSettingsScreen::openCategories() {
    if (categoryWindow_) return;
    const ScreenBox screen = ScreenBox::of(ctx_.runtime.stage());
    const double top = screen.top + (ctx_.session.includeStatusBar ? screen.statusBarHeight : 0);
    categoryWindow_ = engine::newGroup(popups_.get());
    dimmedScreen(*categoryWindow_, screen, 0.8);
    auto title = engine::newText(categoryWindow_.get(), {.text = "Categorías:",
                                                         .x = screen.left + 30,
                                                         .y = top + 40,
                                                         .font = std::string(fonts::kMedText),
                                                         .fontSize = 32,
                                                         .color = engine::Color(1)});
    title->setAnchorX(0);
    auto close =
        engine::newPicture(categoryWindow_.get(), icon("closeTopics"), screen.right() - 44, top + 40, 48, 48);
    if (close) {
        close->setName("closeCategories");
        close->onTap = [this](const engine::TapEvent&) {
            closeCategories();
            return true;
        };
    }
    const double listTop = top + 80;
    categoryList_ = engine::ScrollView::create(
        ctx_.runtime, {.frame = {screen.left, listTop, screen.width, screen.top + screen.height - listTop},
                       .bounce = false});
    categoryWindow_->insert(categoryList_);
    const double inset = ctx_.platform == Platform::Ios && ctx_.services().system
                             ? ctx_.services().system->safeArea().bottom
                             : 0;
    categoryList_->setScrollHeight(kCategoryRow * kSourceRowCount + inset);
    engine::Group& g = categoryList_->content();
    checks_.clear();
    for (int row = 0; row < kSourceRowCount; ++row) {
        const double y = kCategoryRow * row + kCategoryRow / 2;
        auto hit = engine::newRect(&g, screen.width / 2, y, screen.width, kCategoryRow);
        hit->setFillColor(engine::Color(0, 0.01));
        hit->setName("source" + std::to_string(row + 1));
        hit->onTap = [this, row](const engine::TapEvent&) {
            toggleSource(row);
            return true;
        };
        engine::newPicture(&g, icon("categCheckbox"), 30 + 55 / 2.0, y, 55, 55);
        auto check = engine::newPicture(&g, icon("categDone"), 30 + 55 / 2.0, y, 55, 55);
        if (check) check->setVisible(sources_.selected(row));
        checks_.push_back(check);
        auto label = engine::newText(&g, {.text = std::string(sourceRowLabel(row)),
                                          .x = 30 + 55 + 15,
                                          .y = y,
                                          .fontSize = 26,
                                          .color = engine::Color(1)});
        label->setAnchorX(0);
        label->setHitTestable(false);
    }
    categoryWindow_->setAlpha(0);
    engine::Animation in;
    in.time = kCategoryFadeMs;
    in.set("alpha", 1);
    ctx_.runtime.transitions().to(categoryWindow_, in);
    window_ = ctx_.overlays.push(ctx_.scenes().currentName(), [this] { closeCategories(); });
}

void ReminderSettingsScreen::toggleSource(int row) {
    sources_.toggle(row);
    for (int i = 0; i < kSourceRowCount && i < static_cast<int>(checks_.size()); ++i) {
        if (checks_[i]) checks_[i]->setVisible(sources_.selected(i));
    }
}

void ReminderSettingsScreen::closeCategories() {
    if (!categoryWindow_) return;
    ctx_.overlays.remove(window_);
    showSummary();
    engine::GroupPtr window = std::move(categoryWindow_);
    categoryWindow_.reset();
    checks_.clear();
    categoryList_.reset();
    engine::Animation out;
    out.time = kCategoryFadeMs;
    out.set("alpha", 0);
    out.onComplete = [](engine::Node& n) { n.removeSelf(); };
    ctx_.runtime.transitions().to(window, out);
}

void ReminderSettingsScreen::showSummary() {
    summary_->setText(sources_.summary());
    fitSummary();
}

// At its normal size, then smaller until it clears the label below it.
void ReminderSettingsScreen::fitSummary() {
    summary_->setFontSize(kLabelSize);
    const double limit = timeLabel_->contentBounds().yMin();
    while (summary_->fontSize() > 2 && summary_->contentBounds().yMax() > limit) {
        summary_->setFontSize(summary_->fontSize() - 2);
    }
}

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
    backTo_ = ctx_.scenes().previousName();
    leaving_ = false;
    if (lacksNotificationPermission(ctx_.reminderContext()) && ctx_.services().permissions) {
        ctx_.services().permissions->request(engine::kPostNotifications, "Low", {});
    }
    later_.after(100, [this] { backActive_ = true; });
}

void ReminderSettingsScreen::hide(ScenePhase phase) {
    if (phase == ScenePhase::Will) later_.leave();
    if (phase == ScenePhase::Did) backActive_ = false;
}

void ReminderSettingsScreen::goBack() {
    if (leaving_) return;
    leaving_ = true;
    if (backTo_.empty()) backTo_ = std::string(scene::home);
    ctx_.scenes().gotoScene(backTo_, {kSceneFadeMs, engine::SceneParams::object()});
}

bool ReminderSettingsScreen::onBackListener() {
    if (!backActive_) return true;
    if (ctx_.overlays.backKey()) return true;
    later_.after(200, [this] { goBack(); });
    return true;
}

}  // namespace brioluz

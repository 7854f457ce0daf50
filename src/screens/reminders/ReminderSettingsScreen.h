#pragma once
// The reminder settings screen: stop or restart the daily reminders, choose the sources of their quotes,
// the time of day of the first one and the cadence, and save. Built on the first visit and kept for the
// run, so the choices stay between visits.

#include <memory>
#include <string>
#include <vector>

#include "core/AppContext.h"
#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/native/Alert.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "model/ReminderChoices.h"
#include "screens/reminders/FrequencyListWindow.h"
#include "screens/reminders/SourceListWindow.h"
#include "screens/reminders/TapGuard.h"
#include "screens/reminders/TimeWheelWindow.h"
#include "widgets/AppBar.h"
#include "widgets/ScreenTimers.h"
#include "widgets/Toast.h"

namespace brioluz {

class ReminderSettingsScreen : public engine::Scene {
  public:
    explicit ReminderSettingsScreen(AppContext& ctx) : ctx_(ctx) {}
    ~ReminderSettingsScreen() override;

    void create(const engine::SceneParams& params) override;
    void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
    void hide(engine::ScenePhase phase) override;
    bool onBackListener() override;

    // What the screen holds now, for tests.
    const ReminderTime& selectedTime() const { return time_; }
    const SourceSelection& sources() const { return sources_; }
    double markedFrequency() const { return frequency_; }
    bool stopped() const { return stopped_; }

  private:
    void buildBar();
    void buildList();
    // The three windows, each handing its choice back to the page.
    void buildWindows();
    std::shared_ptr<engine::Picture> editIcon(engine::Group& parent, const std::string& name, double x,
                                              double y, TapGuard& guard, std::function<void()> open);
    void buildSwitch(engine::Group& parent, double x, double y);
    void moveSwitch(bool on);
    void tapSwitch();
    void stopReminders();

    // The category summary redrawn from the selection, and fitted above the label below it.
    void showSummary();
    void fitSummary();

    void save();
    // The save without the permission check: what turning the stop switch off also does.
    void saveChoices();
    void apply();
    void goBack();

    AppContext& ctx_;
    // The back key's delayed actions: none runs once the screen has left.
    ScreenTimers later_{ctx_.runtime.timers()};
    std::string backTo_;
    bool backActive_ = false;
    bool leaving_ = false;
    // The save button and the edit icons each ignore taps for a while after one.
    TapGuard saveGuard_{later_}, sourcesGuard_{later_}, timeGuard_{later_}, frequencyGuard_{later_};

    bool stopped_ = false;
    ReminderTime time_;
    double frequency_ = 86400;
    SourceSelection sources_;

    engine::GroupPtr content_, popups_;
    std::shared_ptr<AppBar> bar_;
    std::shared_ptr<engine::ScrollView> list_;
    std::shared_ptr<engine::Text> summary_, timeText_, frequencyText_, timeLabel_;
    std::shared_ptr<engine::Picture> switchOff_, switchOn_, switchKnob_;
    std::shared_ptr<engine::RoundedRect> saveButton_;
    double knobOffX_ = 0;
    std::unique_ptr<Toast> toast_;
    double toastY_ = 0;
    engine::AlertPtr alert_;

    std::unique_ptr<TimeWheelWindow> timeWindow_;
    std::unique_ptr<FrequencyListWindow> frequencyWindow_;
    std::unique_ptr<SourceListWindow> sourceWindow_;
};

}  // namespace brioluz

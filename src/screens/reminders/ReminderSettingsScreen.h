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
#include "engine/widgets/PickerWheel.h"
#include "engine/widgets/ScrollView.h"
#include "model/ReminderChoices.h"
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
    std::shared_ptr<engine::Picture> editIcon(engine::Group& parent, const std::string& name, double x,
                                              double y, std::function<void()> open);
    void buildSwitch(engine::Group& parent, double x, double y);
    void moveSwitch(bool on);
    void tapSwitch();
    void stopReminders();

    void openTimePicker();
    void closeTimePicker();
    void openFrequencyList();
    void closeFrequencyList();
    void chooseFrequency(int position);
    void openCategories();
    void closeCategories();
    void toggleSource(int row);
    // The category summary redrawn from the selection, and fitted above the label below it.
    void showSummary();
    void fitSummary();
    void showTime();

    void save();
    // The save without the permission check: what turning the stop switch off also does.
    void saveChoices();
    void apply();
    void goBack();
    // The button or icon ignores taps for `ms` after one.
    bool guard(engine::Node& node, double ms);

    AppContext& ctx_;
    // The back key's delayed actions: none runs once the screen has left.
    ScreenTimers later_{ctx_.runtime.timers()};
    std::string backTo_;
    bool backActive_ = false;
    bool leaving_ = false;
    // The open window (time, frequency or sources), as the overlay stack holds it.
    OverlayStack::Handle window_ = 0;

    bool stopped_ = false;
    ReminderTime time_;
    double frequency_ = 86400;
    SourceSelection sources_;
    bool timeChanged_ = false;
    std::vector<int> wheelStart_;

    engine::GroupPtr content_, popups_;
    std::shared_ptr<AppBar> bar_;
    MenuLayer menu_;
    std::shared_ptr<engine::ScrollView> list_;
    std::shared_ptr<engine::Text> summary_, timeText_, frequencyText_, timeLabel_;
    std::shared_ptr<engine::Picture> switchOff_, switchOn_, switchKnob_;
    std::shared_ptr<engine::RoundedRect> saveButton_;
    double knobOffX_ = 0;
    std::unique_ptr<Toast> toast_;
    double toastY_ = 0;
    engine::AlertPtr alert_;

    engine::GroupPtr timeWindow_, frequencyWindow_, categoryWindow_;
    std::shared_ptr<engine::PickerWheel> wheel_;
    std::vector<std::shared_ptr<engine::Picture>> checks_;
    std::shared_ptr<engine::Picture> frequencyMarker_;
    std::shared_ptr<engine::ScrollView> categoryList_;
};

}  // namespace brioluz

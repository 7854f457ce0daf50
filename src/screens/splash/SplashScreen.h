#pragma once
// The splash scene: the app's title over the theme's colours for at least three seconds, while the
// settings, the quote database and the own quotes are made ready; then the home list, or the viewer
// for a tapped reminder.

#include <memory>

#include "core/AppContext.h"
#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"
#include "engine/scene/Scene.h"
#include "widgets/ScreenTimers.h"

namespace brioluz {

class SplashScreen : public engine::Scene {
  public:
    explicit SplashScreen(AppContext& ctx) : ctx_(ctx), timers_(ctx.runtime.timers()) {}

    void create(const engine::SceneParams& params) override;
    void show(engine::ScenePhase phase, const engine::SceneParams& params) override;
    void hide(engine::ScenePhase phase) override;

    // Splash time before leaving: 3000 ms on a phone, 20 ms in the development simulator.
    static double minimumTimeMs(bool simulator) { return simulator ? 20 : 3000; }

  private:
    void leaveSplash();
    bool isAppOrientation() const;
    void fixUI();

    AppContext& ctx_;
    bool firstRun_ = false;
    bool armed_ = false;   // the minimum time has passed in this showing
    bool left_ = false;    // leaveSplash has run in this showing
    ScreenTimers timers_;  // the minimum time; it never fires on a splash that has gone
    engine::SceneParams params_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::Picture> spinner_, logo_;
    std::shared_ptr<engine::RectShape> backdrop_, pattern_;
    std::shared_ptr<engine::Text> title_, titleShadow_;
    engine::TransitionHandle spin_;
};

}  // namespace brioluz

#include "app/ScreenRegistry.h"

#include <memory>

#include "core/AppContext.h"
#include "screens/home/HomeScreen.h"
#include "screens/reminders/ReminderSettingsScreen.h"
#include "screens/search/SearchScreen.h"
#include "screens/splash/SplashScreen.h"
#include "screens/viewer/QuoteViewer.h"

namespace brioluz {

void defineScenes(AppContext& ctx) {
    engine::SceneManager& scenes = ctx.scenes();
    scenes.define(std::string(scene::presentation), [&ctx] { return std::make_unique<Presentation>(ctx); });
    scenes.define(std::string(scene::showquote), [&ctx] { return std::make_unique<ShowQuote>(ctx); });
    scenes.define(std::string(scene::scene1), [&ctx] { return std::make_unique<Scene1>(ctx); });
    scenes.define(std::string(scene::overlayReminder),
                  [&ctx] { return std::make_unique<OverlayReminder>(ctx); });
    scenes.define(std::string(scene::search), [&ctx] { return std::make_unique<Search>(ctx); });
}

}  // namespace brioluz

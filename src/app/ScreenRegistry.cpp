/*
 * Gives the scene manager one factory per screen name, each building a new screen on the shared
 * context when called, then hands two preparations over for idle time. The factories hold the
 * context by reference, so it must outlive them.
 */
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
    scenes.define(std::string(scene::splash), [&ctx] { return std::make_unique<SplashScreen>(ctx); });
    scenes.define(std::string(scene::viewer), [&ctx] { return std::make_unique<QuoteViewer>(ctx); });
    scenes.define(std::string(scene::home), [&ctx] { return std::make_unique<HomeScreen>(ctx); });
    scenes.define(std::string(scene::reminderSettings),
                  [&ctx] { return std::make_unique<ReminderSettingsScreen>(ctx); });
    scenes.define(std::string(scene::search), [&ctx] { return std::make_unique<SearchScreen>(ctx); });
    // Both follow the definitions; the viewer's needs just the runtime, the search screen's the
    // whole context.
    QuoteViewer::decodeIconsWhenIdle(ctx.runtime);
    SearchScreen::prepareWhenIdle(ctx);
}

}  // namespace brioluz

#include "shared/rating.h"

namespace brioluz {

// Stand-ins until the rate prompt is built: will open the store's rating popup or page.
void rateApp(AppContext&) {}

// Will show the store's review prompt or the app's rate alert, once a run.
void checkToShowRateWindowHome(AppContext&) {}

}  // namespace brioluz

#pragma once
// Asking the user to rate the app in the store.

namespace brioluz {

struct AppContext;

// The overflow menu's "Califíquenos": the store's rating popup or the store page.
void rateApp(AppContext& ctx);

// The home list's automatic ask, at most once a run and never on the first run.
void checkToShowRateWindowHome(AppContext& ctx);

}  // namespace brioluz

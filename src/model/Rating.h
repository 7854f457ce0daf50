#pragma once
// Asking the user to rate the app: the automatic ask of the home list and of the viewer (at most once
// a run, never on the first run) and the overflow menu's "Califíquenos". On the Apple store it is the
// store's own review prompt; elsewhere the app's rate alert leads to the store's rating popup or page.
// What the user last followed is kept in the stored "rate".

#include <functional>
#include <string>
#include <string_view>

#include "engine/runtime/Runtime.h"
#include "model/Platform.h"

namespace brioluz {

// The run's part of the rating: the stored marker and open count, and the run's own mark.
struct RatingState {
    std::string rate = "0";     // stored as "rate"
    int timesOpened = 1;        // stored as "cantidadVecesAbierta"
    bool askedThisRun = false;  // an ask has been made in this run
};

// What the asks use of the running app. It holds references: it lives no longer than the app's context.
struct RatingContext {
    engine::Runtime& runtime;
    Platform platform = Platform::Other;
    Store targetAppStore = Store::None;
    RatingState& state;
};

// The review prompt only exists from iOS 10.3 on: the first four characters of the system version,
// read as a decimal number (0 when they do not read as one), must be at least 10.3.
bool passesAppleVersionTest(std::string_view systemVersion);

// The version stored in "rate" when the user agrees to rate: the app's, or "1.0.0" when the system
// gives none.
std::string rateVersion(std::string_view appVersion);

// What an automatic check sees.
struct RateCheckInput {
    Store targetAppStore = Store::None;
    Platform platform = Platform::Other;
    int cantidadVecesAbierta = 1;
    bool isRateWindowShowed = false;
    std::string rate{};        // the stored marker
    std::string appVersion{};  // as the system gives it
    std::string systemVersion{};
};

enum class RateAsk { Nothing, ReviewPrompt, RateAlert };

// The home list asks on Apple from the third opening on iOS (second elsewhere) and on every other
// store from the second, whatever "rate" holds.
RateAsk homeRateAsk(const RateCheckInput& in);
// The viewer asks on Apple whenever the prompt exists, and on Google only while "rate" is not the
// current version; never on other stores.
RateAsk viewerRateAsk(const RateCheckInput& in);

// The home variant: marks the run as asked as soon as it asks.
void checkToShowRateWindowHome(const RatingContext& ctx);
// The viewer variant: on Apple the run is marked only once the review prompt is ready. `onDecline`
// runs when the user picks "No, gracias".
void checkToShowRateWindowViewer(const RatingContext& ctx, std::function<void()> onDecline = {});

// The menu action "Califíquenos": the Amazon store page, the review prompt (Apple) or the store's
// rating popup, whatever the open count, "rate" or the run's mark say.
void rateApp(const RatingContext& ctx);

}  // namespace brioluz

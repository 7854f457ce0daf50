/*
 * Decides when the app asks for a rating and carries the ask out. The two automatic checks take a
 * snapshot of the context, let a decision function without side effects pick the ask, then act
 * through the store or an alert; the menu action skips that decision. They share the RatingState:
 * the run's mark holds back further automatic asks, and "rate" keeps either an app version or a
 * clock time. Store and alert answers arrive in callbacks that copy the context but not what it
 * refers to, so the runtime and the state must outlive them.
 */
#include "model/Rating.h"

#include <charconv>

#include "content/Links.h"
#include "engine/native/Alert.h"

namespace brioluz {

namespace {

// Without a system service both version texts stay empty: the Apple test then fails, and
// rateVersion falls back to "1.0.0".
RateCheckInput checkInput(const RatingContext& ctx) {
    RateCheckInput in;
    in.targetAppStore = ctx.targetAppStore;
    in.platform = ctx.platform;
    in.cantidadVecesAbierta = ctx.state.timesOpened;
    in.isRateWindowShowed = ctx.state.askedThisRun;
    in.rate = ctx.state.rate;
    if (const engine::SystemInfo* system = ctx.runtime.services().system) {
        in.appVersion = system->appVersion();
        in.systemVersion = system->systemVersion();
    }
    return in;
}

void markAsked(const RatingContext& ctx) {
    ctx.state.askedThisRun = true;
}

void storeRate(const RatingContext& ctx, const std::string& value) {
    ctx.state.rate = value;
}

std::string nowAsText(const RatingContext& ctx) {
    return std::to_string(ctx.runtime.wallClock().seconds());
}

// Asks the store for its review prompt; once it is ready, `ready` runs and the prompt shows. A prompt
// that never gets ready leaves everything as it was.
void requestReviewPrompt(const RatingContext& ctx, std::function<void()> ready) {
    engine::Store* store = ctx.runtime.services().store;
    if (!store) return;
    // The callback keeps the runtime, not the store pointer, and looks the store up again once the
    // answer arrives. `ready` runs before the prompt shows, so what it stores is kept even if the
    // store is gone by then.
    store->initReviewPrompt([&runtime = ctx.runtime, ready = std::move(ready)](bool isReady) {
        if (!isReady) return;
        ready();
        if (engine::Store* s = runtime.services().store) s->showReviewPrompt();
    });
}

// The Amazon store page of the app; `value` is stored only when the page opened.
void openAmazonPage(const RatingContext& ctx, const std::string& value) {
    engine::UrlOpener* urls = ctx.runtime.services().urls;
    if (urls && urls->openUrl(links::kAmazonAppPage)) storeRate(ctx, value);
}

// The store's rating popup; `value` is stored before it shows, nothing when it cannot show.
void openRatingPopup(const RatingContext& ctx, const std::string& value) {
    engine::Store* store = ctx.runtime.services().store;
    if (!store || !store->canShowRatingPopup()) return;
    storeRate(ctx, value);
    store->showRatingPopup(links::kIOSAppId);
}

// Buttons count from 1 in the order listed. Closing the alert in another way does nothing, and
// declining stores nothing here, so "rate" alone does not hold back an ask in a later run.
void showRateAlert(const RatingContext& ctx, std::function<void()> onDecline) {
    engine::showAlert(ctx.runtime, "¿Te gusta nuestra app?",
                      "Sería de mucha ayuda si pudieras calificar nuestra app. ¡Gracias!.",
                      {"No, gracias", "¡Calificar ahora!"},
                      [ctx, onDecline = std::move(onDecline)](const engine::AlertEvent& e) {
                          if (e.clicked(1)) {
                              // The home check passes an empty function, and calling one would
                              // throw.
                              if (onDecline) onDecline();
                          } else if (e.clicked(2)) {
                              const std::string v = rateVersion(checkInput(ctx).appVersion);
                              if (ctx.targetAppStore == Store::Amazon) {
                                  openAmazonPage(ctx, v);
                              } else {
                                  openRatingPopup(ctx, v);
                              }
                          }
                      });
}

}  // namespace

bool passesAppleVersionTest(std::string_view systemVersion) {
    const std::string_view head = systemVersion.substr(0, 4);
    double number = 0;
    // Only digits and dots may pass: from_chars would also take a text such as "1e10", which would
    // read as a huge version.
    const bool plain = !head.empty() && head.find_first_not_of("0123456789.") == std::string_view::npos;
    const auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), number);
    // The number must use up all the characters taken. "10.3.1" is cut to "10.3" and passes;
    // "9.3.5" is cut to "9.3.", where parsing stops before the last dot, so it counts as 0.
    if (!plain || ec != std::errc() || end != head.data() + head.size()) number = 0;
    return number >= 10.3;
}

std::string rateVersion(std::string_view appVersion) {
    return appVersion.empty() ? "1.0.0" : std::string(appVersion);
}

RateAsk homeRateAsk(const RateCheckInput& in) {
    // Linux phones install apps from their distribution, which has no rating to ask for.
    if (in.isRateWindowShowed || in.platform == Platform::Linux) return RateAsk::Nothing;
    if (in.targetAppStore == Store::Apple) {
        // The comparison below is strict: with 2 here, the second opening gives nothing and the
        // third asks.
        const int after = in.platform == Platform::Ios ? 2 : 1;
        if (in.cantidadVecesAbierta > after && passesAppleVersionTest(in.systemVersion))
            return RateAsk::ReviewPrompt;
        return RateAsk::Nothing;
    }
    return in.cantidadVecesAbierta > 1 ? RateAsk::RateAlert : RateAsk::Nothing;
}

// On Google the stored version silences the ask until the app is updated: with "rate" at "2.1",
// version 2.1 gives nothing and version 2.2 asks again from the second opening on. The initial "0"
// differs from the "1.0.0" fallback, so it does not block the first ask.
RateAsk viewerRateAsk(const RateCheckInput& in) {
    if (in.isRateWindowShowed) return RateAsk::Nothing;
    if (in.targetAppStore == Store::Apple)
        return passesAppleVersionTest(in.systemVersion) ? RateAsk::ReviewPrompt : RateAsk::Nothing;
    // The same version rateVersion stores: a phone that gives no version is asked once, not every run.
    if (in.targetAppStore == Store::Google && in.rate != rateVersion(in.appVersion) &&
        in.cantidadVecesAbierta > 1)
        return RateAsk::RateAlert;
    return RateAsk::Nothing;
}

void checkToShowRateWindowHome(const RatingContext& ctx) {
    switch (homeRateAsk(checkInput(ctx))) {
        case RateAsk::Nothing:
            break;
        case RateAsk::ReviewPrompt:
            // Marked before the store answers, so a prompt that never gets ready still uses up the
            // run's automatic ask.
            markAsked(ctx);
            requestReviewPrompt(ctx, [ctx] { storeRate(ctx, nowAsText(ctx)); });
            break;
        case RateAsk::RateAlert:
            markAsked(ctx);
            showRateAlert(ctx, {});
            break;
    }
}

void checkToShowRateWindowViewer(const RatingContext& ctx, std::function<void()> onDecline) {
    switch (viewerRateAsk(checkInput(ctx))) {
        case RateAsk::Nothing:
            break;
        case RateAsk::ReviewPrompt:
            requestReviewPrompt(ctx, [ctx] {
                // Marked inside the callback, so while no prompt has become ready a later check in
                // the same run may still ask.
                markAsked(ctx);
                storeRate(ctx, nowAsText(ctx));
            });
            break;
        case RateAsk::RateAlert:
            markAsked(ctx);
            showRateAlert(ctx, std::move(onDecline));
            break;
    }
}

void rateApp(const RatingContext& ctx) {
    const RateCheckInput in = checkInput(ctx);
    if (in.targetAppStore == Store::Amazon) {
        openAmazonPage(ctx, rateVersion(in.appVersion));
    } else if (in.targetAppStore == Store::Apple) {
        // Returns before marking or storing anything, so an automatic check later in the run sees
        // the state unchanged.
        if (!passesAppleVersionTest(in.systemVersion)) return;
        // The mark is set but not consulted: the user's own request goes through after an earlier
        // ask, and keeps the automatic checks quiet afterwards.
        markAsked(ctx);
        // The time is taken at the request, while the automatic checks take it when the prompt is
        // ready.
        requestReviewPrompt(ctx, [ctx, v = nowAsText(ctx)] { storeRate(ctx, v); });
    } else {
        openRatingPopup(ctx, rateVersion(in.appVersion));
    }
}

}  // namespace brioluz

/*
 * Answers store requests with an outbox line and, when the request is granted, a sheet. Rating
 * popup and store page calls are logged even when refused, with "shown" false. Review listeners
 * wait in ready_ until the host's frame call takes them out, so each registration is heard at most
 * once.
 */
#include "engine/sim/services/SimStore.h"

#include <string>
#include <utility>

namespace engine {

SimStore::SimStore(Outbox& outbox, PhoneSheets& sheets, SimStoreOptions options)
    : outbox_(outbox), sheets_(sheets), options_(options) {}

void SimStore::initReviewPrompt(std::function<void(bool ready)> listener) {
    outbox_.append("reviewPrompt", {{"step", "init"}});
    // With reviewPromptGetsReady off, the listener is dropped and hears nothing, not even false.
    if (options_.reviewPromptGetsReady && listener) ready_.push_back(std::move(listener));
}

void SimStore::showReviewPrompt() {
    outbox_.append("reviewPrompt", {{"step", "show"}});
    sheets_.present({"reviewPrompt",
                     options_.reviewPromptTitle,
                     {"Toca una estrella para calificarla en la App Store."}});
}

bool SimStore::showRatingPopup(std::string_view appStoreId) {
    bool shown = options_.ratingPopupAvailable;
    outbox_.append("ratingPopup", {{"appId", appStoreId}, {"shown", shown}});
    if (shown) sheets_.present({"ratingPopup", "Calificar", {std::string(appStoreId)}});
    return shown;
}

bool SimStore::showStorePage(std::string_view appId) {
    // An empty id is refused even when the store page is available.
    bool shown = options_.storePageAvailable && !appId.empty();
    outbox_.append("storePage", {{"appId", appId}, {"shown", shown}});
    if (shown) sheets_.present({"storePage", "Tienda", {std::string(appId)}});
    return shown;
}

void SimStore::runReadyListeners() {
    // A listener may init the prompt again; it then hears on the following frame.
    auto listeners = std::exchange(ready_, {});
    for (auto& listener : listeners)
        listener(true);
}

}  // namespace engine

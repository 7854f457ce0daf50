#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The app store's facilities inside the app: the review prompt, the rating popup and store pages.
class Store {
  public:
    virtual ~Store() = default;

    // Prepares the store-review prompt; the listener hears (true) once the prompt can be shown.
    // A prompt that never gets ready never calls it.
    virtual void initReviewPrompt(std::function<void(bool ready)> listener) = 0;
    virtual void showReviewPrompt() = 0;

    virtual bool canShowRatingPopup() const = 0;
    // The store's rating popup for this app; false when it could not be shown.
    virtual bool showRatingPopup(std::string_view appStoreId) = 0;

    virtual bool canShowStorePage() const = 0;
    // The in-app store page of an app: its package name on Android, its App Store id on iOS.
    virtual bool showStorePage(std::string_view appId) = 0;
};

}  // namespace engine

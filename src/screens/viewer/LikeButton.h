#pragma once
// The viewer's like button: its icon wobbles now and then while the viewer is on screen and the like
// has not been given; a press gives it and opens the maker's page.

#include <functional>
#include <memory>

#include "core/AppContext.h"
#include "engine/display/Display.h"

namespace brioluz {

class LikeButton {
  public:
    // `icon` may be null (a picture that did not load): the button then only opens the page.
    LikeButton(AppContext& ctx, std::shared_ptr<engine::Picture> icon);

    // Whether the like has been given; the wobble does not start again once it has.
    std::function<bool()> liked;
    // Whether the viewer is still the scene on screen when a wobble ends.
    std::function<bool()> onScreen;

    // Starts the wobble after a short delay; it repeats every two seconds until stopped.
    void startWobble();
    // Stops the wobble and puts the icon straight.
    void stopWobble();
    void press();

  private:
    void wobble(double delayMs);

    AppContext& ctx_;
    std::shared_ptr<engine::Picture> icon_;
    bool playing_ = false;
};

}  // namespace brioluz

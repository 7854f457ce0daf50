#pragma once
// The viewer's controls: the action buttons where the layout places them (the top row's share, favourite
// and like, the rows under the square) and the previous and next arrows over the square. Each press is
// handed to the viewer; the favourite button shows the quote's mark.

#include <functional>
#include <memory>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "model/QuoteList.h"
#include "screens/viewer/ViewerLayout.h"

namespace brioluz {

enum class ViewerAction { Share, Favourite, Like, Save, Picture, Author, Edit, Font, Copy, Shuffle };

class ViewerControls {
  public:
    // The buttons go into `buttonLayer`, the arrows into `arrowLayer`.
    ViewerControls(AppContext& ctx, engine::Group& buttonLayer, engine::Group& arrowLayer,
                   const ViewerLayout& layout);

    // Asks the runtime to decode the icons of the buttons and arrows while the phone is idle, one a frame,
    // and keep them for the run, so entering the viewer does not decode them.
    static void decodeIconsWhenIdle(engine::Runtime& runtime);

    // A button was pressed.
    std::function<void(ViewerAction)> onAction;
    // An arrow was released: FetchAction::Previous or FetchAction::Next.
    std::function<void(FetchAction)> onArrow;
    // The buttons and arrows take no touches while this says no.
    std::function<bool()> enabled;

    // The filled star for a marked quote, the outlined one otherwise.
    void showFavourite(Favourite value);
    // The like button's icon; null when it did not load.
    const std::shared_ptr<engine::Picture>& likeIcon() const { return likeIcon_; }

  private:
    void buildButtons(engine::Group& layer);
    void buildArrows(engine::Group& layer);
    bool accepts() const { return !enabled || enabled(); }

    AppContext& ctx_;
    const ViewerLayout& layout_;
    std::shared_ptr<engine::Picture> starOutlined_, starFilled_, likeIcon_;
};

}  // namespace brioluz

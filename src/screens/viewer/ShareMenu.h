#pragma once
// The share menu under the viewer's share button: two entries, the quote as text and the quote card as
// a picture file, each handed to the phone's share sheet. It grows from the corner under the button
// when opened and shrinks back into it when closed; it is built on its first opening.

#include <functional>
#include <memory>
#include <string>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "engine/image/Image.h"
#include "screens/viewer/ViewerLayout.h"

namespace brioluz {

// The quote as the viewer shows it.
struct ShownQuote {
    std::string text, author;
    bool authorShown = true;
};

class ShareMenu {
  public:
    // The menu is placed under the layout's share button, in `layer`.
    ShareMenu(AppContext& ctx, engine::Group& layer, const ViewerLayout& layout);

    // The quote the entries share.
    std::function<ShownQuote()> shownQuote;
    // The card's picture for the picture entry; nullptr when there is none to draw.
    std::function<std::shared_ptr<engine::Image>()> cardPicture;
    // The entries take no touches while this says no.
    std::function<bool()> enabled;

    // Opens a closed menu, closes an open one.
    void toggle();
    // Closes an open menu and leaves a closed one as it is.
    void close();
    bool isOpen() const { return open_; }

  private:
    enum class Motion { Toggle, CloseOnly };
    void build();
    void animate(Motion motion);
    void shareAsText();
    void shareAsPicture();

    AppContext& ctx_;
    engine::Group& layer_;
    ViewerLayout layout_;
    engine::GroupPtr menu_;
    bool open_ = false;
};

}  // namespace brioluz

/*
 * Builds the viewer's action buttons and its two arrows from a finished layout and turns presses
 * into calls of the owner's callbacks. A table ties the layout's button names to an icon, an
 * action and a lock time; construction looks each placed button up there and makes a touch area
 * with the icon on top. A press first has to pass the shared enabled check, then reaches onAction
 * or onArrow. Both star pictures are kept so that the favourite mark can be switched later.
 */
#include "screens/viewer/ViewerControls.h"

#include <string>
#include <string_view>

#include "engine/runtime/IdleImages.h"
#include "widgets/PressFeedback.h"

namespace brioluz {

namespace {

std::string iconPath(std::string_view icon) {
    return "assets/icon-font/" + std::string(icon);
}

// Each action button: its automation name, its icon, what it does and how long it stays locked after a press.
struct ButtonRole {
    std::string_view name, icon;
    ViewerAction action;
    double lockedMs = 0;
};
// The names must match those viewerLayout() gives its buttons, since a role is found by name. A
// row without a lock time gets 0.
constexpr ButtonRole kButtonRoles[] = {
    {"share", "share-big.png", ViewerAction::Share},
    {"favourite", "star_outlined-big.png", ViewerAction::Favourite},
    {"like", "like-big.png", ViewerAction::Like, 1000},
    {"save", "save-big.png", ViewerAction::Save},
    {"picture", "img-select-big.png", ViewerAction::Picture},
    {"author", "addAuthor.png", ViewerAction::Author},
    {"edit", "editIcon.png", ViewerAction::Edit, 300},
    {"font", "font-big.png", ViewerAction::Font},
    {"copy", "content_copy-big.png", ViewerAction::Copy},
    {"shuffle", "shuffle-big.png", ViewerAction::Shuffle},
};
// The icons drawn besides the buttons': the marked star and the two arrows.
constexpr std::string_view kFilledStarIcon = "star-big.png";
constexpr std::string_view kPreviousIcon = "prevImg.png";
constexpr std::string_view kNextIcon = "nextImg.png";

}  // namespace

// The callbacks are still empty while this runs. The closures read them through this at each
// press, so the owner can set them afterwards, and the object must stay in place as long as its
// buttons can be pressed.
ViewerControls::ViewerControls(AppContext& ctx, engine::Group& buttonLayer, engine::Group& arrowLayer,
                               const ViewerLayout& layout)
    : ctx_(ctx), layout_(layout) {
    buildButtons(buttonLayer);
    buildArrows(arrowLayer);
}

void ViewerControls::decodeIconsWhenIdle(engine::Runtime& runtime) {
    auto keep = [&runtime](std::string_view icon) { engine::keepImageWhenIdle(runtime, iconPath(icon)); };
    for (const ButtonRole& role : kButtonRoles)
        keep(role.icon);
    for (std::string_view icon : {kFilledStarIcon, kPreviousIcon, kNextIcon})
        keep(icon);
}

void ViewerControls::buildButtons(engine::Group& layer) {
    const double side = layout_.button;
    for (const PlacedButton& placed : layout_.buttons) {
        const ButtonRole* role = nullptr;
        for (const ButtonRole& r : kButtonRoles)
            if (r.name == placed.name) role = &r;
        // A placed button without a row in the table gets neither a touch area nor an icon.
        if (!role) continue;
        auto area = engine::newRoundedRect(&layer, placed.x, placed.y, side, side, 10);
        area->setFillColor(engine::Color(1, 0.1));
        area->setName(std::string(placed.name));
        auto picture = engine::newPicture(&layer, iconPath(role->icon), placed.x, placed.y, side, side);
        if (picture) picture->setAlpha(0.8);
        if (role->action == ViewerAction::Favourite) {
            // Both stars lie on the same spot, so switching the mark only changes visibility and
            // loads nothing. The outlined one shows until showFavourite() says otherwise.
            starOutlined_ = picture;
            starFilled_ =
                engine::newPicture(&layer, iconPath(kFilledStarIcon), placed.x, placed.y, side, side);
            if (starFilled_) {
                starFilled_->setVisible(false);
                starFilled_->setName("starFilled");
            }
        } else if (role->action == ViewerAction::Like) {
            if (picture) picture->setName("likeIcon");
            likeIcon_ = picture;
        }

        FeedbackOptions o;
        engine::RoundedRect* fill = area.get();
        // The theme colour is read at the moment of the press, so a later change of it shows
        // without rebuilding the buttons.
        o.pressedLook = [this, fill] { fill->setFillColor(ctx_.c.themeLight); };
        o.restLook = [fill] { fill->setFillColor(engine::Color(1, 0.1)); };
        o.accepts = [this] { return accepts(); };
        o.lockedMs = role->lockedMs;
        o.action = [this, action = role->action] {
            if (onAction) onAction(action);
        };
        addPressFeedback(ctx_.runtime, *area, std::move(o));
    }
}

void ViewerControls::buildArrows(engine::Group& layer) {
    const double half = layout_.startSide / 2;
    const double bottom = layout_.centre.y + half;
    struct ArrowPlace {
        const char* name;
        std::string_view icon;
        double x, anchorX;
        FetchAction step;
    };
    for (const ArrowPlace& a :
         {ArrowPlace{"prev", kPreviousIcon, layout_.centre.x - half, 0, FetchAction::Previous},
          ArrowPlace{"next", kNextIcon, layout_.centre.x + half, 1, FetchAction::Next}}) {
        auto arrow = engine::newPicture(&layer, iconPath(a.icon), a.x, bottom, 150, 150);
        if (!arrow) continue;
        // The anchor pins each arrow by its outer bottom corner. For a square 400 wide centred at
        // x = 200, prev covers 0 to 150 and next covers 250 to 400.
        arrow->setAnchor(a.anchorX, 1);
        arrow->setAlpha(0.3);
        arrow->setName(a.name);
        engine::Picture* look = arrow.get();
        FeedbackOptions o;
        o.pressedLook = [look] { look->setAlpha(0.8); };
        o.restLook = [look] { look->setAlpha(0.3); };
        o.actAtRelease = true;
        o.accepts = [this] { return accepts(); };
        const FetchAction step = a.step;
        o.action = [this, step] {
            if (onArrow) onArrow(step);
        };
        addPressFeedback(ctx_.runtime, *arrow, std::move(o));
    }
}

void ViewerControls::showFavourite(Favourite value) {
    const bool favourite = value == Favourite::Marked;
    // Either picture is null when its icon did not load, so each is checked by itself.
    if (starFilled_) starFilled_->setVisible(favourite);
    if (starOutlined_) {
        starOutlined_->setVisible(!favourite);
        starOutlined_->setAlpha(0.8);
    }
}

}  // namespace brioluz

/*
 * Keeps one background node behind the quote and replaces it whenever another item is set. A
 * choice in the picker comes back through onChoose to set, which swaps the node, reports the
 * change and closes the picker. Touches on the node itself also close the picker and are turned
 * into size steps for the owner.
 */
#include "screens/viewer/BackgroundSquare.h"

#include "content/BackgroundStyles.h"
#include "look/Typography.h"

namespace brioluz {

BackgroundSquare::BackgroundSquare(AppContext& ctx, engine::Group& squareLayer, engine::Group& pickerLayer,
                                   const ViewerScreen& screen, const ViewerLayout& layout)
    : ctx_(ctx), layer_(squareLayer), layout_(layout) {
    picker_ = std::make_unique<PicturePicker>(
        ctx_, pickerLayer, screen, layout_.barBottom - fonts::kToolBarHeight / 2, layout_.barBottom);
    picker_->onChoose = [this](int item) { set(item); };
    // The callback is looked up at each touch, so the owner can assign it after construction;
    // while it is unset, touches are allowed.
    picker_->enabled = [this] { return !enabled || enabled(); };
}

void BackgroundSquare::setStarting(Opening opening) {
    set(kStartingBackground);
    // set does not move the picker's tick, so both have to be called.
    picker_->setCurrent(kStartingBackground);
    if (opening == Opening::Later) {
        const auto pick = ctx_.runtime.random().between(0, static_cast<int>(kOpeningPictures.size()) - 1);
        set(kOpeningPictures[pick]);
        // The starting square was put in first, so this second set finds a square in place and
        // uses the normal side, not the starting one.
        picker_->setCurrent(kOpeningPictures[pick]);
    }
}

void BackgroundSquare::set(int item) {
    const std::optional<BackgroundItem> b = backgroundItem(item);
    if (!b) return;
    const engine::Point centre = layout_.centre;
    // The starting square is as wide as the screen; chosen ones take the side that leaves room for the rows.
    const double side = square_ ? layout_.side : layout_.startSide;
    if (square_) square_->removeSelf();
    engine::NodePtr square;
    if (b->kind == BackgroundKind::Picture) {
        square = engine::newPicture(&layer_, b->picture, centre.x, centre.y, side, side);
    }
    // Reached for the gradients and also for a picture that could not be made, which gets a plain
    // dark grey square.
    if (!square) {
        auto rect = engine::newRect(&layer_, centre.x, centre.y, side, side);
        if (b->kind == BackgroundKind::Radial) {
            rect->setFill(engine::RadialGradient{b->first, b->second, b->centre, 0.25, 0.75, 1});
        } else if (b->kind == BackgroundKind::Linear) {
            rect->setFill(engine::LinearGradient{b->first, b->second, engine::GradientDirection::Down});
        } else {
            rect->setFillColor(engine::Color(0.2));
        }
        square = rect;
    }
    // The new node would otherwise cover what is already in the layer.
    layer_.toBack(square.get());
    square->setName("background");
    square->onTouch = [this](const engine::TouchEvent& e) { return onTouch(e); };
    square_ = square;
    item_ = item;
    // Called after square_ and item_ are stored, so a listener reads the new ones.
    if (onChange) onChange();
    picker_->close();
}

bool BackgroundSquare::onTouch(const engine::TouchEvent& e) {
    engine::TouchDispatcher& touches = ctx_.runtime.touches();
    switch (e.phase) {
        case engine::TouchPhase::Began:
            // The focus keeps the drag with the square when the finger leaves it; the end or
            // cancel of the touch gives it back.
            touches.setFocus(square_.get(), e.id);
            drag_.begin(e.y);
            picker_->close();
            if (onTouchBegan) onTouchBegan();
            return true;
        case engine::TouchPhase::Moved:
            // Without an authorSize callback the drag is given a size of 0.
            if (const std::optional<int> step = drag_.move(e.y, authorSize ? authorSize() : 0)) {
                if (onSizeStep) onSizeStep(*step);
            }
            return true;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled:
            touches.setFocus(nullptr, e.id);
            return true;
    }
    return true;
}

}  // namespace brioluz

#pragma once
// The square behind the quote: the background chosen for it (a picture or a gradient), the picture
// picker that chooses it, and the up-and-down drag on it that sizes the text. Built once with the viewer.

#include <functional>
#include <memory>

#include "core/AppContext.h"
#include "engine/display/Display.h"
#include "screens/viewer/PicturePicker.h"
#include "screens/viewer/QuoteFit.h"
#include "screens/viewer/ViewerLayout.h"

namespace brioluz {

class BackgroundSquare {
  public:
    // The square goes to the back of `squareLayer`, the picker's sheet into `pickerLayer`.
    BackgroundSquare(AppContext& ctx, engine::Group& squareLayer, engine::Group& pickerLayer,
                     const ViewerScreen& screen, const ViewerLayout& layout);

    // A new square is in place.
    std::function<void()> onChange;
    // A touch went down on the square.
    std::function<void()> onTouchBegan;
    // The author text's size now, which limits the drag's steps down.
    std::function<double()> authorSize;
    // The drag on the square made a step: +1 grows the text, -1 shrinks it.
    std::function<void(int step)> onSizeStep;
    // The picker's tiles take no touches while this says no.
    std::function<bool()> enabled;

    enum class Opening { First, Later };
    // The starting square, or on a later opening of the app one of the opening pictures.
    void setStarting(Opening opening);
    // Puts background `item` in the square; an unknown item leaves the square as it is.
    void set(int item);

    int item() const { return item_; }
    // Null before the first set.
    const engine::NodePtr& square() const { return square_; }
    PicturePicker& picker() { return *picker_; }

  private:
    bool onTouch(const engine::TouchEvent& e);

    AppContext& ctx_;
    engine::Group& layer_;
    ViewerLayout layout_;
    engine::NodePtr square_;
    int item_ = 0;
    std::unique_ptr<PicturePicker> picker_;
    SizeDrag drag_;
};

}  // namespace brioluz

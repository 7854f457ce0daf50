#pragma once
// The phone's multi-line text box: lines wrap at its width, the return key starts a new line, and the text
// scrolls inside the box to keep the caret in view.

#include <memory>

#include "engine/native/TextInput.h"

namespace engine {

class TextBox : public TextInput {
  public:
    explicit TextBox(Runtime& runtime) : TextInput(runtime, true) {}
};

// A box centred at x, y, `width` by `height` content units, shown in the native layer above the stage.
std::shared_ptr<TextBox> newTextBox(Runtime& runtime, double x, double y, double width, double height);

}  // namespace engine

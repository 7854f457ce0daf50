#pragma once
// The phone's one-line text field: the return key submits (what it does next is the app's to decide).

#include <memory>

#include "engine/native/TextInput.h"

namespace engine {

class TextField : public TextInput {
  public:
    explicit TextField(Runtime& runtime) : TextInput(runtime, false) {}
};

// A field centred at x, y, `width` by `height` content units (height 0: as tall as its font needs), shown
// in the native layer above the stage.
std::shared_ptr<TextField> newTextField(Runtime& runtime, double x, double y, double width,
                                        double height = 0);

}  // namespace engine

#pragma once
// The brief-result pill: a light grey capsule with one line of text that fades in, stays and fades out
// (or a capsule of a fixed size and colours).
// A new message cancels the one on show.

#include <memory>
#include <optional>
#include <string>

#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "look/Palette.h"

namespace brioluz {

struct ToastTiming {
    double fadeIn = 800, stay = 1700, fadeOut = 800;
};

// A pill of a fixed size and its own colours, in place of the light grey one sized to its text.
struct ToastLook {
    double width = 0, height = 0;
    engine::Color fill, ink;
};

class Toast {
  public:
    // Builds the hidden pill into `parent`.
    Toast(engine::Runtime& runtime, engine::Group& parent, const Colors& c,
          std::optional<ToastLook> look = std::nullopt);
    ~Toast();

    // Centred on `x`, with the text's top edge at `top` (the pill's top edge for a pill of fixed size).
    void show(const std::string& text, double x, double top, ToastTiming timing = {});
    void cancel();
    const std::string& text() const;
    bool showing() const;

  private:
    engine::Runtime& runtime_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::RoundedRect> pill_;
    std::shared_ptr<engine::Text> label_;
    engine::TransitionHandle fade_;
    std::optional<ToastLook> look_;
};

}  // namespace brioluz

#pragma once
// The brief-result pill: a light grey capsule with one line of text that fades in, stays and fades out.
// A new message cancels the one on show.

#include <memory>
#include <string>

#include "engine/display/Display.h"
#include "engine/runtime/Runtime.h"
#include "look/Palette.h"

namespace brioluz {

struct ToastTiming {
    double fadeIn = 800, stay = 1700, fadeOut = 800;
};

class Toast {
  public:
    // Builds the hidden pill into `parent`.
    Toast(engine::Runtime& runtime, engine::Group& parent, const Colors& c);
    ~Toast();

    // Centred on `x`, with the text's top edge at `textTop`.
    void show(const std::string& text, double x, double textTop, ToastTiming timing = {});
    void cancel();
    const std::string& text() const;
    bool showing() const;

  private:
    engine::Runtime& runtime_;
    engine::GroupPtr group_;
    std::shared_ptr<engine::RoundedRect> pill_;
    std::shared_ptr<engine::Text> label_;
    engine::TransitionHandle fade_;
};

}  // namespace brioluz

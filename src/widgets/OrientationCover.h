#pragma once
// The cover that hides the app while the phone is held in landscape: a grey square that swallows
// every touch, with a picture asking to turn the phone upright. It sits on the stage above every
// scene and stays for the rest of the run once installed.

#include <functional>
#include <memory>

#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "engine/runtime/Runtime.h"

namespace brioluz {

class OrientationCover {
  public:
    explicit OrientationCover(engine::Runtime& runtime);
    ~OrientationCover();
    OrientationCover(const OrientationCover&) = delete;
    OrientationCover& operator=(const OrientationCover&) = delete;

    // Called each time the phone is found upright (after 50 ms of calm after a turn, and once at once).
    std::function<void()> onPortrait;
    // Called 50 ms after the phone is found upright, before the cover is laid out again.
    std::function<void()> afterPortrait;

    bool landscape() const;
    // Runs the check now.
    void check();

  private:
    void layOut();

    engine::Runtime& runtime_;
    std::shared_ptr<engine::RectShape> rect_;
    std::shared_ptr<engine::Picture> picture_;
    int resizeListener_ = 0;
};

}  // namespace brioluz

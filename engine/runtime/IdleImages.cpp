#include "engine/runtime/IdleImages.h"

#include <functional>
#include <utility>

#include "engine/image/Image.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// Calls `step` at idle frames, once a frame, until it says nothing is left.
void stepWhenIdle(Runtime& runtime, std::function<bool()> step) {
    runtime.whenIdle([&runtime, step = std::move(step)]() mutable {
        if (step()) stepWhenIdle(runtime, std::move(step));
    });
}

}  // namespace

void keepImageWhenIdle(Runtime& runtime, std::string name) {
    runtime.whenIdle([name = std::move(name)] { keepCachedImage(name); });
}

void keepImageInSlicesWhenIdle(Runtime& runtime, const std::string& name) {
    stepWhenIdle(runtime, keepCachedImageInSlices(name));
}

}  // namespace engine

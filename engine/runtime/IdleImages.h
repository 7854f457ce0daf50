#pragma once
// Pictures decoded while the phone is idle (Runtime::whenIdle) and kept for the run, so a screen built
// later takes them from the image cache without decoding.

#include <string>

namespace engine {

class Runtime;

// Decodes `name` (resolved through resourcePath) whole at one idle frame.
void keepImageWhenIdle(Runtime& runtime, std::string name);
// Starts a decode of `name` in slices now and steps it one slice an idle frame until it is done
// (keepCachedImageInSlices: a loadCachedImage meanwhile finishes it at once).
void keepImageInSlicesWhenIdle(Runtime& runtime, const std::string& name);

}  // namespace engine

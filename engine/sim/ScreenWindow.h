#pragma once
// The phone's screen in an SDL window: the renderer's frame scaled (bilinear) into the window's own surface,
// only where the frame was drawn again, and only those rectangles handed to the display. No SDL renderer: the
// frame is already drawn by cairo, so the window needs no graphics stack of its own.

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Renderer.h"

namespace engine {

class ScreenWindow {
  public:
    ScreenWindow() = default;
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    // Starts SDL's video the way every simulator window needs it; false (one console line, naming `who`)
    // without a display.
    static bool startVideo(const char* who);

    // A window for a screen of pixelWidth by pixelHeight shown at `scale` window pixels per screen pixel
    // (0 fits the desktop). False, with one console line, when it cannot be made.
    bool open(const std::string& title, int pixelWidth, int pixelHeight, double scale);
    SDL_Window* window() const { return window_; }
    double scale() const { return scale_; }

    // Shows the rectangles of `frame` that were drawn again (all of it when `rects` is empty, or when the
    // window changed). A frame of another size resizes the window to it first.
    void show(const Image& frame, const std::vector<PixelRect>& rects);
    // The window's contents were lost (exposed, resized): the next show copies the whole frame.
    void invalidate() { whole_ = true; }

  private:
    void fitTo(int pixelWidth, int pixelHeight);

    SDL_Window* window_ = nullptr;
    double scale_ = 1;
    int frameWidth_ = 0, frameHeight_ = 0;
    bool whole_ = true;
};

}  // namespace engine

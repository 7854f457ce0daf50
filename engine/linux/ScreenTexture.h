#pragma once
// The phone's screen as an SDL texture: the renderer's last frame copied into a streaming texture of
// its size and shown in the window where placeFrame puts it (black around it, if anything is left).

#include <SDL.h>

#include "engine/image/Image.h"

namespace engine {

class ScreenTexture {
  public:
    ScreenTexture() = default;
    ~ScreenTexture();
    ScreenTexture(const ScreenTexture&) = delete;
    ScreenTexture& operator=(const ScreenTexture&) = delete;

    enum class Shown { Same, Resized, Failed };
    // Copies `frame` to the window and presents it. Resized when the texture had to be made anew (the
    // screen changed size), so the caller can fit the window to it.
    Shown show(SDL_Renderer* renderer, const Image& frame);
    // Frees the texture; must run before its renderer goes.
    void release();

  private:
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine

/*
 * Puts a cairo frame on the window through one streaming texture, kept between calls and made
 * again when the frame's size changes. Each show() uploads the pixels, clears the window and
 * copies the frame to where placeFrame puts it.
 */
#include "engine/linux/ScreenTexture.h"

#include <cstdio>

#include "engine/linux/FramePlacement.h"

namespace engine {

ScreenTexture::~ScreenTexture() {
    release();
}

// Has to run before the renderer is destroyed, since that frees its textures too. Clearing the
// pointer makes a second call do nothing.
void ScreenTexture::release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
}

ScreenTexture::Shown ScreenTexture::show(SDL_Renderer* renderer, const Image& frame) {
    cairo_surface_t* surface = frame.surface();
    // cairo must finish its pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    const int w = frame.width(), h = frame.height();
    Shown shown = Shown::Same;
    if (!texture_ || w != width_ || h != height_) {
        if (texture_) SDL_DestroyTexture(texture_);
        // cairo's ARGB32 is SDL's ARGB8888 on the machines the simulator runs on (little-endian words).
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        width_ = w;
        height_ = h;
        // texture_ stays null, so the next call tries again even at the same size.
        if (!texture_) {
            std::fprintf(stderr, "window: cannot make the screen texture: %s\n", SDL_GetError());
            return Shown::Failed;
        }
        shown = Shown::Resized;
    }
    // The stride is passed because cairo may pad its rows.
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface),
                      cairo_image_surface_get_stride(surface));
    int windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer, &windowWidth, &windowHeight);
    const FramePlacement place = placeFrame(w, h, windowWidth, windowHeight);
    const SDL_Rect from{0, 0, w, place.shownRows};
    const SDL_Rect to{place.x, place.y, place.width, place.height};
    // Black fills whatever part of the window the frame leaves uncovered.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture_, &from, &to);
    SDL_RenderPresent(renderer);
    return shown;
}

}  // namespace engine

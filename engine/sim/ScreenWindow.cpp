/*
 * Copies a cairo frame, scaled, into the SDL window's surface. The order of calls is startVideo(),
 * open(), then show() for each frame. show() turns the changed rectangles into window rectangles,
 * lets taps() find the source pixels each column and row lies between, blends them with mix(), and
 * passes the window rectangles to SDL. whole_ ties the calls together: open(), fitTo() and
 * invalidate() set it, and the next show() that gets a surface copies everything and clears it.
 */
#include "engine/sim/ScreenWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

struct Tap {
    int from, to;       // the two source pixels
    std::uint32_t far;  // weight of `to`, 0 to 256
};

// For each window pixel of [first, last) the source pixels it lies between, for a scale of `ratio` window
// pixels per source pixel (pixel centres map onto pixel centres, as in a scaling of the whole frame).
std::vector<Tap> taps(int first, int last, double ratio, int sourceSize) {
    std::vector<Tap> out;
    out.reserve(static_cast<std::size_t>(std::max(0, last - first)));
    for (int d = first; d < last; ++d) {
        // With ratio 0.5, window pixel 0 gives s = 0.5, halfway between source pixels 0 and 1 (far
        // 128). With ratio 2 it gives -0.25, which the clamp makes 0, so the edge pixel is
        // repeated.
        double s = (d + 0.5) / ratio - 0.5;
        s = std::clamp(s, 0.0, static_cast<double>(sourceSize - 1));
        // The cast rounds down because the clamp left nothing negative. On the last source pixel
        // `to` equals `from`, which keeps reads inside the frame.
        const int from = static_cast<int>(s);
        const int to = std::min(from + 1, sourceSize - 1);
        out.push_back({from, to, static_cast<std::uint32_t>(std::lround((s - from) * 256))});
    }
    return out;
}

// Red and blue share one multiplication, as each product fits the 16 bits up to the next channel.
// Channel values 100 and 200 with w = 64 give (100 * 192 + 200 * 64) >> 8 = 125. w must not exceed
// 256, and the top byte comes out as 0.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = ((a & 0xff00ff) * (256 - w) + (b & 0xff00ff) * w) >> 8;
    const std::uint32_t g = ((a & 0x00ff00) * (256 - w) + (b & 0x00ff00) * w) >> 8;
    return (rb & 0xff00ff) | (g & 0x00ff00);
}

}  // namespace

// A failed open() has already called SDL_Quit() and left window_ null, so SDL is shut down here
// only after a window was made.
ScreenWindow::~ScreenWindow() {
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
    }
}

bool ScreenWindow::startVideo(const char* who) {
    // With framebuffer acceleration SDL would load a software GL stack of about 140 MB only to copy the
    // frame; its window surface does the same with none.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Stops SDL from asking an X11 window manager to switch compositing off for the window.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s: cannot start SDL video: %s (use --headless)\n", who, SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; say so instead of running unseen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        std::fprintf(stderr, "%s: no display to open a window on (use --headless)\n", who);
        // SDL_Init() succeeded on this path and the caller gets only false, so SDL is ended here.
        SDL_Quit();
        return false;
    }
    return true;
}

bool ScreenWindow::open(const std::string& title, int pixelWidth, int pixelHeight, double scale) {
    scale_ = scale;
    if (scale_ <= 0) {
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        // A 1080 by 2400 screen on 1920 by 1040 usable pixels: 1824 / 1080 = 1.69 and 956.8 / 2400
        // = 0.40, so 0.40 is taken. The 1.0 keeps the fit from enlarging a small screen.
        scale_ = std::min({1.0, usable.w * 0.95 / pixelWidth, usable.h * 0.92 / pixelHeight});
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, static_cast<int>(std::lround(pixelWidth * scale_))),
                               std::max(1, static_cast<int>(std::lround(pixelHeight * scale_))), 0);
    if (!window_) {
        std::fprintf(stderr, "window: cannot open the window: %s\n", SDL_GetError());
        SDL_Quit();
        return false;
    }
    frameWidth_ = pixelWidth, frameHeight_ = pixelHeight;
    whole_ = true;
    return true;
}

// Keeps scale_, so a rotated screen swaps the window's sides instead of being fitted anew. Needs
// window_, which show() has tested.
void ScreenWindow::fitTo(int pixelWidth, int pixelHeight) {
    SDL_SetWindowSize(window_, std::max(1, static_cast<int>(std::lround(pixelWidth * scale_))),
                      std::max(1, static_cast<int>(std::lround(pixelHeight * scale_))));
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    frameWidth_ = pixelWidth, frameHeight_ = pixelHeight;
    whole_ = true;
}

void ScreenWindow::show(const Image& frame, const std::vector<PixelRect>& rects) {
    if (!window_) return;
    // Done before the surface is fetched, since resizing the window makes an earlier surface
    // invalid.
    if (frame.width() != frameWidth_ || frame.height() != frameHeight_) fitTo(frame.width(), frame.height());
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) {
        std::fprintf(stderr, "window: no window surface: %s\n", SDL_GetError());
        return;
    }
    std::vector<PixelRect> parts = rects;
    if (whole_ || parts.empty()) parts.assign(1, PixelRect{0, 0, frame.width(), frame.height()});
    // Cleared only once there is a surface; a failure above leaves the full copy due.
    whole_ = false;

    cairo_surface_flush(frame.surface());
    const unsigned char* source = cairo_image_surface_get_data(frame.surface());
    const int sourceStride = cairo_image_surface_get_stride(frame.surface());
    // Taken from the real surface, because the window's size was rounded to whole pixels and may
    // differ a little from scale_.
    const double rx = static_cast<double>(surface->w) / frame.width();
    const double ry = static_cast<double>(surface->h) / frame.height();
    // cairo's ARGB32 words put red, green and blue where an XRGB8888 window surface wants them.
    const SDL_PixelFormat* format = surface->format;
    const bool sameLayout = format->BytesPerPixel == 4 && format->Rmask == 0xff0000 &&
                            format->Gmask == 0x00ff00 && format->Bmask == 0x0000ff;
    std::vector<SDL_Rect> shown;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (const PixelRect& r : parts) {
        // The window pixels whose centres fall on the rectangle, and one more around for the blend.
        const int x0 = std::max(0, static_cast<int>(std::floor(r.x * rx)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(r.y * ry)) - 1);
        // x1 and y1 are exclusive. With rx = 0.5, a rectangle at x = 10 of width 20 covers 5 to
        // 15, widened to x0 = 4 and x1 = 16.
        const int x1 = std::min(surface->w, static_cast<int>(std::ceil((r.x + r.width) * rx)) + 1);
        const int y1 = std::min(surface->h, static_cast<int>(std::ceil((r.y + r.height) * ry)) + 1);
        if (x1 <= x0 || y1 <= y0) continue;
        const std::vector<Tap> columns = taps(x0, x1, rx, frame.width());
        const std::vector<Tap> rows = taps(y0, y1, ry, frame.height());
        for (int y = y0; y < y1; ++y) {
            const Tap& row = rows[static_cast<std::size_t>(y - y0)];
            const auto* top = reinterpret_cast<const std::uint32_t*>(source + row.from * sourceStride);
            const auto* bottom = reinterpret_cast<const std::uint32_t*>(source + row.to * sourceStride);
            auto* out = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(surface->pixels) +
                                                         y * surface->pitch) +
                        x0;
            for (const Tap& c : columns) {
                // Blends along x in both source rows, then between the two results along y.
                const std::uint32_t p = mix(mix(top[c.from], top[c.to], c.far),
                                            mix(bottom[c.from], bottom[c.to], c.far), row.far);
                if (sameLayout) {
                    *out++ = 0xff000000 | p;
                } else {
                    const std::uint32_t mapped = SDL_MapRGB(format, (p >> 16) & 255, (p >> 8) & 255, p & 255);
                    // The column number comes from c's place in `columns`, so c has to stay a
                    // reference. Only the format's own pixel size is copied, which spares the
                    // neighbour in a 2-byte format.
                    std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch +
                                    (x0 + (&c - columns.data())) * format->BytesPerPixel,
                                &mapped, format->BytesPerPixel);
                }
            }
        }
        shown.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (!shown.empty()) SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
}

}  // namespace engine

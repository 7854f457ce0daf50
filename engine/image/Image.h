#pragma once
// A decoded picture in memory: a cairo ARGB32 image surface (premultiplied alpha), and PNG/JPEG files.
// PNG goes through libpng, JPEG through TurboJPEG.

#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Image {
  public:
    // Takes over one reference to an image surface.
    explicit Image(cairo_surface_t* surface);
    // A new transparent ARGB32 picture.
    Image(int width, int height);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const;
    int height() const;
    cairo_surface_t* surface() const { return surface_; }
    // Whether every pixel is opaque (JPEGs, opaque PNGs): lets the renderer copy instead of blend.
    bool opaque() const { return opaque_; }
    void setOpaque(bool o) { opaque_ = o; }
    // Premultiplied ARGB of one pixel, as stored (0xAARRGGBB).
    unsigned pixel(int x, int y) const;

  private:
    cairo_surface_t* surface_;
    bool opaque_ = false;
};

using ImagePtr = std::shared_ptr<const Image>;

// Reads a PNG or JPEG file (recognised by its first bytes); nullptr, with one console line, on failure.
std::shared_ptr<Image> loadImage(const std::string& path);
// Decoded once and shared while someone holds it; `name` is resolved through resourcePath.
ImagePtr loadCachedImage(const std::string& name);
// Decodes `name` (resolved through resourcePath) unless the cache has it, and keeps the decode for the rest
// of the run, so a screen built later takes it without decoding. False, with one console line, on failure.
bool keepCachedImage(const std::string& name);
// Like keepCachedImage, but decoded a slice at a time: each call of the returned step decodes about
// `pixelsPerSlice` more pixels (whole rows) and says whether more remain; the last one puts the picture into
// the cache entry loadCachedImage reads, kept for the run, or leaves it empty (one console line) when the
// file cannot be decoded. A loadCachedImage of the same name meanwhile finishes the decode at once. Already
// cached, there is nothing to step.
std::function<bool()> keepCachedImageInSlices(const std::string& name, long pixelsPerSlice = 48 * 1024);
// Whether the cache holds a decode of `name` now (nothing is decoded to answer).
bool imageCached(const std::string& name);
// Forgets cached decodes nobody holds any more (kept ones stay).
void trimImageCache();

// Files are written atomically (a temporary file in the same folder, then renamed).
// Writes a PNG through libpng at a low compression level (fast). False, with one console line, on failure.
bool savePng(const Image& image, const std::string& path, int compressionLevel = 1);
// Writes an opaque JPEG through TurboJPEG (transparent pixels come out over `background`, white by default).
bool saveJpeg(const Image& image, const std::string& path, int quality = 90,
              unsigned backgroundRgb = 0xffffff);
// PNG or JPEG by the file's extension (".png", ".jpg", ".jpeg"); other extensions are refused.
bool saveImage(const Image& image, const std::string& path);

}  // namespace engine

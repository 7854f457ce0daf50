/*
 * Turns PNG and JPEG files into premultiplied cairo surfaces and back, and caches decodes by
 * resolved path. Loading reads the whole file, picks a decoder by its first bytes and
 * premultiplies the pixels; saving undoes the alpha for PNG or flattens it for JPEG, and encodes
 * in memory before the file is written. The cache is made of three maps: weak entries that lookups
 * read, strong references that keep some of those alive, and unfinished sliced decodes, which move
 * into the other two when they succeed. None of the maps is locked, so their users have to stay on
 * one thread.
 */
#include "engine/image/Image.h"

#include <png.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <vector>

#include "engine/image/ImageDecoding.h"
#include "engine/image/PngSlices.h"
#include "engine/image/Resources.h"
#include "engine/services/AtomicFile.h"

namespace engine {

Image::Image(cairo_surface_t* surface) : surface_(surface) {}

// For a size it refuses, cairo returns a surface in an error state rather than null, which is why
// fromBgra() checks the status.
Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Image::~Image() {
    // Gives up one reference; the surface lives on if something else still holds one.
    cairo_surface_destroy(surface_);
}

int Image::width() const {
    return cairo_image_surface_get_width(surface_);
}
int Image::height() const {
    return cairo_image_surface_get_height(surface_);
}

unsigned Image::pixel(int x, int y) const {
    // Outside the picture the answer is 0, the same as a fully transparent pixel.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    // Drawing that cairo still has pending must reach memory before the bytes are read.
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    int stride = cairo_image_surface_get_stride(surface_);
    // The stride counts bytes, so the row offset is added before the cast and x is applied after
    // it, in whole pixels.
    return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
}

std::vector<unsigned char> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // The file was opened at its end, so the position is its size. A missing file and an empty one
    // both give an empty vector.
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    // Read in one call: going through the stream a character at a time takes several times longer for the
    // megabytes of a picture sheet.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // A read that stops short leaves only the bytes that really arrived, without a tail of zeros.
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return bytes;
}

// Premultiplies one row and tells whether all of it was opaque. Both buffers need room for `width`
// pixels.
bool storeStraightBgraRow(const unsigned char* bgra, std::uint32_t* argb, int width) {
    bool opaque = true;
    for (int x = 0; x < width; ++x) {
        unsigned b = bgra[4 * x], g = bgra[4 * x + 1], r = bgra[4 * x + 2], a = bgra[4 * x + 3];
        if (a != 255) {
            opaque = false;
            // Adding 127 rounds to the nearest value: 200 at alpha 128 becomes (25600 + 127) / 255
            // = 100. At alpha 0 each colour becomes 0.
            r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
        }
        argb[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return opaque;
}

namespace {

// A picture from straight-alpha BGRA bytes (little-endian ARGB words), premultiplied into a cairo surface.
std::shared_ptr<Image> fromBgra(const unsigned char* bgra, int width, int height, bool knownOpaque) {
    auto image = std::make_shared<Image>(width, height);
    cairo_surface_t* s = image->surface();
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = bgra + static_cast<std::size_t>(y) * width * 4;
        auto* dst = reinterpret_cast<std::uint32_t*>(data + y * stride);
        if (knownOpaque) {
            // With alpha 255, straight and premultiplied colours are equal, so rows can be copied
            // as they are. The caller must be sure of knownOpaque, because nothing checks it here.
            std::memcpy(dst, src, static_cast<std::size_t>(width) * 4);
            continue;
        }
        // The row call stands on the left of && so that it runs for every row. The other way
        // round, rows after the first transparent one would never be written.
        opaque = storeStraightBgraRow(src, dst, width) && opaque;
    }
    // cairo has to be told that the pixels were changed behind its back.
    cairo_surface_mark_dirty(s);
    image->setOpaque(knownOpaque || opaque);
    return image;
}

std::shared_ptr<Image> decodePng(const std::vector<unsigned char>& bytes, const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "image: cannot read PNG %s: %s\n", path.c_str(), png.message);
        return nullptr;
    }
    // Asking for BGRA makes libpng convert palette, grey and 16-bit files too, so a single pixel
    // layout reaches fromBgra().
    png.format = PNG_FORMAT_BGRA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "image: cannot decode PNG %s: %s\n", path.c_str(), png.message);
        // A failed read can leave libpng's working state allocated, so it is released here.
        png_image_free(&png);
        return nullptr;
    }
    return fromBgra(pixels.data(), static_cast<int>(png.width), static_cast<int>(png.height), false);
}

std::shared_ptr<Image> decodeJpeg(const std::vector<unsigned char>& bytes, const std::string& path) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return nullptr;
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    std::shared_ptr<Image> image;
    // The header gives the size, which must be known before the pixel buffer can be allocated.
    if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &width, &height, &subsampling, &colorspace) ==
        0) {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
        // The pitch of 0 means tightly packed rows, as fromBgra() expects. TurboJPEG fills the
        // alpha byte with 255 in this format, which makes knownOpaque true.
        if (tjDecompress2(tj, bytes.data(), bytes.size(), pixels.data(), width, 0, height, TJPF_BGRA,
                          TJFLAG_ACCURATEDCT) == 0) {
            image = fromBgra(pixels.data(), width, height, true);
        }
    }
    // The error text is read through the handle, so this comes before tjDestroy().
    if (!image) std::fprintf(stderr, "image: cannot decode JPEG %s: %s\n", path.c_str(), tjGetErrorStr2(tj));
    tjDestroy(tj);
    return image;
}

// Straight-alpha rows of a premultiplied surface: RGB when every pixel is opaque (a quarter less to
// compress), RGBA otherwise.
struct StraightPixels {
    std::vector<unsigned char> bytes;
    int channels = 4;
};

StraightPixels straightPixels(const Image& image) {
    int width = image.width(), height = image.height();
    cairo_surface_flush(image.surface());
    const unsigned char* data = cairo_image_surface_get_data(image.surface());
    int stride = cairo_image_surface_get_stride(image.surface());
    auto row = [&](int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride); };
    bool opaque = true;
    // The whole picture is checked first because the channel count sets the size of the output;
    // the scan stops at the first pixel that is not opaque.
    for (int y = 0; y < height && opaque; ++y) {
        const std::uint32_t* src = row(y);
        for (int x = 0; x < width; ++x) {
            if ((src[x] >> 24) != 255) {
                opaque = false;
                break;
            }
        }
    }
    StraightPixels out;
    out.channels = opaque ? 3 : 4;
    out.bytes.resize(static_cast<std::size_t>(width) * height * out.channels);
    unsigned char* dst = out.bytes.data();
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = row(y);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = src[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                // Undoes the premultiplication, with rounding: 100 at alpha 128 gives (25500 + 64)
                // / 128 = 199, so a colour stored from 200 comes back one lower. Alpha 0 is
                // skipped, as it would divide by zero. A premultiplied colour is at most its
                // alpha, which keeps the result within 255.
                r = (r * 255 + a / 2) / a, g = (g * 255 + a / 2) / a, b = (b * 255 + a / 2) / a;
            }
            *dst++ = static_cast<unsigned char>(r);
            *dst++ = static_cast<unsigned char>(g);
            *dst++ = static_cast<unsigned char>(b);
            if (!opaque) *dst++ = static_cast<unsigned char>(a);
        }
    }
    return out;
}

void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the string that savePng() gave to png_set_write_fn(); libpng calls this many
    // times as it encodes.
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

std::string lowerExtension(const std::string& path) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    // A dot in a folder name does not count: "shots.v2/frame" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF.
    for (auto& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

std::shared_ptr<Image> loadImage(const std::string& path) {
    std::vector<unsigned char> bytes = readFileBytes(path);
    // The signature checks below read up to 8 bytes, so shorter files are turned away first.
    if (bytes.size() < 8) {
        std::fprintf(stderr, "image: cannot read %s\n", path.c_str());
        return nullptr;
    }
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (std::memcmp(bytes.data(), pngSignature, 8) == 0) return decodePng(bytes, path);
    if (bytes[0] == 0xff && bytes[1] == 0xd8) return decodeJpeg(bytes, path);
    std::fprintf(stderr, "image: %s is neither PNG nor JPEG\n", path.c_str());
    return nullptr;
}

namespace {
// Entries do not keep their pictures alive. One whose picture is gone stays in the map until it is
// loaded again or trimImageCache() removes it.
std::map<std::string, std::weak_ptr<const Image>>& imageCache() {
    static std::map<std::string, std::weak_ptr<const Image>> cache;
    return cache;
}
// Decodes kept for the rest of the run, by path.
std::map<std::string, ImagePtr>& keptImages() {
    static std::map<std::string, ImagePtr> kept;
    return kept;
}
// Decodes going on a slice at a time, by path; each becomes a kept cache entry when done.
std::map<std::string, std::shared_ptr<PngSlices>>& slicedDecodes() {
    static std::map<std::string, std::shared_ptr<PngSlices>> decodes;
    return decodes;
}

ImagePtr cachedImage(const std::string& path) {
    auto& cache = imageCache();
    auto it = cache.find(path);
    // Null means either no entry or one whose picture has been freed; callers treat both as not
    // cached.
    return it == cache.end() ? nullptr : it->second.lock();
}

// Takes what a sliced decode of `path` gave into the cache (and keeps it) once it has stopped.
ImagePtr settleSlicedDecode(const std::string& path, PngSlices& decode) {
    ImagePtr image = decode.image();
    // The entry goes even when the decode failed, so that a later request starts afresh instead of
    // meeting a finished decode.
    slicedDecodes().erase(path);
    // The strong reference is stored first, then the weak one that lookups read.
    if (image) imageCache()[path] = keptImages()[path] = image;
    return image;
}
}  // namespace

ImagePtr loadCachedImage(const std::string& name) {
    std::string path = resourcePath(name);
    if (ImagePtr image = cachedImage(path)) return image;
    // A decode going on in slices is finished now rather than started again.
    if (auto it = slicedDecodes().find(path); it != slicedDecodes().end()) {
        // This copy keeps the decode alive when settleSlicedDecode() erases the map's reference to
        // it.
        std::shared_ptr<PngSlices> decode = it->second;
        decode->finish();
        return settleSlicedDecode(path, *decode);
    }
    ImagePtr image = loadImage(path);
    // Only a weak entry is made, so the decode lasts as long as the caller or someone else holds
    // it. A failure is not remembered: the next call reads the file again.
    if (image) imageCache()[path] = image;
    return image;
}

bool keepCachedImage(const std::string& name) {
    ImagePtr image = loadCachedImage(name);
    if (!image) return false;
    // Stored under the same resolved path as the weak entry, which therefore cannot expire.
    keptImages()[resourcePath(name)] = std::move(image);
    return true;
}

std::function<bool()> keepCachedImageInSlices(const std::string& name, long pixelsPerSlice) {
    const std::string path = resourcePath(name);
    if (ImagePtr image = cachedImage(path)) {
        // The picture may have been cached only while someone held it; from here on it is kept.
        keptImages()[path] = std::move(image);
        return [] { return false; };
    }
    auto& decodes = slicedDecodes();
    // A decode already under way for this path is joined, not restarted, so steps returned to
    // several callers all advance the same one.
    if (!decodes.count(path)) decodes[path] = std::make_shared<PngSlices>(path);
    return [path, pixelsPerSlice] {
        // The step finds its decode by path on each call instead of holding it, so it notices when
        // another caller has completed it. Calling it again after the end just returns false.
        auto it = slicedDecodes().find(path);
        if (it == slicedDecodes().end()) return false;  // finished meanwhile by loadCachedImage
        std::shared_ptr<PngSlices> decode = it->second;
        if (decode->step(pixelsPerSlice) == PngSlices::Progress::More) return true;
        // Reached on success and failure alike: false says that no work remains, not that the
        // picture was decoded.
        settleSlicedDecode(path, *decode);
        return false;
    };
}

bool imageCached(const std::string& name) {
    // A sliced decode still under way does not count, nor does an entry whose picture has been
    // freed.
    return cachedImage(resourcePath(name)) != nullptr;
}

void trimImageCache() {
    // Kept pictures have a strong reference in keptImages(), so their entries never count as
    // expired.
    std::erase_if(imageCache(), [](const auto& e) { return e.second.expired(); });
}

bool savePng(const Image& image, const std::string& path, int compressionLevel) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One check covers both failures, since info is null as well when png could not be created.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::fprintf(stderr, "image: cannot start a PNG for %s\n", path.c_str());
        return false;
    }
    // The objects that own memory are made before setjmp(). libpng reports errors with longjmp(),
    // which must not skip the destructor of anything created after that point.
    std::string bytes;
    StraightPixels pixels = straightPixels(image);
    int width = image.width(), height = image.height();
    std::size_t rowBytes = static_cast<std::size_t>(width) * pixels.channels;
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    // The rows point into pixels.bytes, which must stay in place until png_write_png() has
    // finished.
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] = pixels.bytes.data() + y * rowBytes;
    // The first pass gets 0 and goes on; an error in a later libpng call returns here with another
    // value.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fprintf(stderr, "image: cannot encode PNG %s\n", path.c_str());
        return false;
    }
    png_set_write_fn(png, &bytes, appendPngBytes, nullptr);
    png_set_compression_level(png, compressionLevel);
    // At low levels, one cheap filter and run-length matching keep encoding fast; screens of flat colour and
    // gradients still come out small.
    if (compressionLevel <= 3) {
        png_set_filter(png, 0, PNG_FILTER_SUB);
        png_set_compression_strategy(png, Z_RLE);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 pixels.channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // The target path is first touched here, so a failed encode leaves an existing file as it was.
    return writeFileAtomically(path, bytes);
}

bool saveJpeg(const Image& image, const std::string& path, int quality, unsigned backgroundRgb) {
    int width = image.width(), height = image.height();
    cairo_surface_flush(image.surface());
    const unsigned char* data = cairo_image_surface_get_data(image.surface());
    int stride = cairo_image_surface_get_stride(image.surface());
    std::vector<unsigned char> bgrx(static_cast<std::size_t>(width) * height * 4);
    // The background comes as 0xRRGGBB: 0xff8000 splits into 255, 128 and 0.
    unsigned br = (backgroundRgb >> 16) & 255, bg = (backgroundRgb >> 8) & 255, bb = backgroundRgb & 255;
    for (int y = 0; y < height; ++y) {
        auto* src = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        auto* dst = reinterpret_cast<std::uint32_t*>(bgrx.data() + static_cast<std::size_t>(y) * width * 4);
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = src[x];
            unsigned a = p >> 24;
            if (a == 255) {
                dst[x] = p;
                continue;
            }
            // Premultiplied colour over the background.
            unsigned r = ((p >> 16) & 255) + (br * (255 - a) + 127) / 255;
            unsigned g = ((p >> 8) & 255) + (bg * (255 - a) + 127) / 255;
            unsigned b = (p & 255) + (bb * (255 - a) + 127) / 255;
            // The limits matter only for a colour larger than its alpha; without them the excess
            // would spill into the next channel.
            dst[x] = 0xff000000u | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
    }
    tjhandle tj = tjInitCompress();
    if (!tj) return false;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, TurboJPEG allocates the output itself. 4:2:0 stores colour at
    // half the resolution both ways, which makes smaller files but softens sharp colour edges.
    bool ok = tjCompress2(tj, bgrx.data(), width, 0, height, TJPF_BGRX, &jpeg, &size, TJSAMP_420, quality,
                          TJFLAG_FASTDCT) == 0;
    if (!ok) std::fprintf(stderr, "image: cannot encode JPEG %s: %s\n", path.c_str(), tjGetErrorStr2(tj));
    // The bytes are copied out because the buffer belongs to TurboJPEG and is freed next.
    std::string bytes = ok ? std::string(reinterpret_cast<char*>(jpeg), size) : std::string();
    tjFree(jpeg);
    tjDestroy(tj);
    return ok && writeFileAtomically(path, bytes);
}

bool saveImage(const Image& image, const std::string& path) {
    // The extension comes back in lower case, so "shot.PNG" is saved as PNG too. Level and quality
    // are the defaults of savePng() and saveJpeg().
    std::string ext = lowerExtension(path);
    if (ext == "png") return savePng(image, path);
    if (ext == "jpg" || ext == "jpeg") return saveJpeg(image, path);
    std::fprintf(stderr, "image: cannot save %s: the extension is neither .png nor .jpg/.jpeg\n",
                 path.c_str());
    return false;
}

}  // namespace engine

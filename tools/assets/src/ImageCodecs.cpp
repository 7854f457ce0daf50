/*
 * Converts between picture files and pixels in memory. Decoding picks a codec by file extension
 * and ends in tightly packed 8-bit RGB for all formats, with transparency blended onto black since
 * the result has no alpha channel. Encoding returns the finished file as a string and leaves
 * writing it to the caller. Failures come back as an empty optional, and the picture decoder also
 * reports them on the console.
 */
#include "ImageCodecs.h"

#include <cstring>
#include <iostream>

#include <png.h>
#include <turbojpeg.h>
#include <webp/decode.h>

#include "AtomicWrite.h"

namespace assets {
namespace {

// Only the text is lowered, so the suffix must be given in lower case: "A.PNG" matches ".png".
bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    }
    return true;
}

std::optional<Image8> decodePng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Asks libpng to convert whatever the file holds to 8-bit RGB. It must be set before
    // PNG_IMAGE_SIZE, which depends on it: 100 by 50 pixels need 15000 bytes.
    image.format = PNG_FORMAT_RGB;
    Image8 out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&image, &black, out.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

std::optional<Image8> decodeWebp(const std::string& bytes) {
    int w = 0, h = 0;
    uint8_t* data = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &w, &h);
    if (!data) return std::nullopt;
    // Widening w before the multiplication keeps the byte count from overflowing an int.
    Image8 out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        const unsigned a = data[i * 4 + 3];
        // Blends onto black by scaling with alpha; adding 127 rounds to nearest: value 10 at alpha
        // 200 gives 2127 / 255 = 8, where plain division gives 7.
        for (int c = 0; c < 3; ++c)
            out.rgb[i * 3 + c] = static_cast<uint8_t>((data[i * 4 + c] * a + 127) / 255);
    }
    WebPFree(data);
    return out;
}

}  // namespace

std::optional<Image8> decodeJpeg(const std::string& bytes) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return std::nullopt;
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::optional<Image8> result;
    // The header is read first because the output buffer needs the picture's size. The result
    // stays empty unless the pixels decode too.
    if (tjDecompressHeader3(tj, data, bytes.size(), &w, &h, &subsampling, &colourspace) == 0) {
        Image8 out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
        if (tjDecompress2(tj, data, bytes.size(), out.rgb.data(), w, 0, h, TJPF_RGB, TJFLAG_ACCURATEDCT) ==
            0) {
            result = std::move(out);
        }
    }
    tjDestroy(tj);
    return result;
}

std::optional<Image8> decodePicture(const std::string& path) {
    std::optional<Image8> image;
    if (endsWith(path, ".png")) {
        image = decodePng(path);
    } else {
        std::string bytes;
        if (readWholeFile(path, bytes)) {
            // Any extension other than .png and .webp is treated as JPEG.
            image = endsWith(path, ".webp") ? decodeWebp(bytes) : decodeJpeg(bytes);
        }
    }
    if (!image) std::cerr << "assets: cannot decode " << path << "\n";
    return image;
}

std::optional<std::string> encodeJpeg(const Raster& raster, int quality) {
    const std::vector<uint8_t> bytes = toBytes(raster);
    tjhandle tj = tjInitCompress();
    if (!tj) return std::nullopt;
    // With a null buffer TurboJPEG allocates the output itself, so it is copied into the result
    // and released with tjFree.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::optional<std::string> result;
    if (tjCompress2(tj, bytes.data(), raster.width, 0, raster.height, TJPF_RGB, &out, &size, TJSAMP_420,
                    quality, TJFLAG_ACCURATEDCT) == 0) {
        result = std::string(reinterpret_cast<const char*>(out), size);
    }
    tjFree(out);
    tjDestroy(tj);
    return result;
}

std::optional<std::string> encodePng(cairo_surface_t* surface) {
    std::string bytes;
    // Cairo hands the PNG over in pieces, and closure carries the string they are appended to.
    // Without captures the lambda converts to the plain function pointer cairo expects.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) -> cairo_status_t {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_flush(surface);
    if (cairo_surface_write_to_png_stream(surface, append, &bytes) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return bytes;
}

}  // namespace assets

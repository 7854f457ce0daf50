#include "engine/image/PngSlices.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/image/ImageDecoding.h"

namespace engine {

namespace {
// The gAMA value of an sRGB file (1 / 2.2, fixed point), which the whole decode takes as no change.
constexpr png_fixed_point kSrgbFileGamma = 45455;
}  // namespace

// libpng reports errors by a long jump back into the function that set it up; every call into libpng that
// can fail is made from a function that sets the jump first and owns nothing that needs destroying.
struct PngSlices::Reader {
    std::string path;
    Progress progress = Progress::More;
    bool started = false;
    std::vector<unsigned char> bytes;
    std::size_t at = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string error;
    std::shared_ptr<Image> image;  // being filled; handed out once Done
    std::vector<unsigned char> row;
    int width = 0, height = 0, next = 0;
    bool opaque = true;

    ~Reader() { closePng(); }

    void closePng() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        png = nullptr, info = nullptr;
    }

    Progress fail(const char* what) {
        std::fprintf(stderr, "image: cannot %s PNG %s: %s\n", what, path.c_str(), error.c_str());
        closePng();
        image.reset();
        bytes = {};
        return progress = Progress::Failed;
    }

    // Anything but a plain PNG of 8-bit RGB(A) rows is decoded whole, the way a loadImage call would.
    Progress decodeWhole() {
        closePng();
        bytes = {};
        image = loadImage(path);
        return progress = image ? Progress::Done : Progress::Failed;
    }

    static void onError(png_structp png, png_const_charp message) {
        static_cast<Reader*>(png_get_error_ptr(png))->error = message ? message : "";
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}

    static void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
        auto* r = static_cast<Reader*>(png_get_io_ptr(png));
        if (length > r->bytes.size() - r->at) png_error(png, "the file ends early");
        std::memcpy(out, r->bytes.data() + r->at, length);
        r->at += length;
    }

    // Whether libpng's row reader, with the BGR and filler transforms, gives the same bytes as the
    // simplified reader loadImage uses: 8-bit colour with or without alpha, no interlace, no gamma to apply,
    // no transparent colour.
    bool rowsMatchWholeDecode() const {
        const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
        if (depth != 8 || (colour != PNG_COLOR_TYPE_RGB && colour != PNG_COLOR_TYPE_RGB_ALPHA)) return false;
        if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
        // A transparent colour (tRNS) becomes alpha in the whole decode; ICC profiles are applied there.
        if (png_get_valid(png, info, PNG_INFO_tRNS | PNG_INFO_iCCP)) return false;
        png_fixed_point gamma = 0;
        if (png_get_gAMA_fixed(png, info, &gamma) && gamma != kSrgbFileGamma) return false;
        return true;
    }

    Progress start() {
        started = true;
        bytes = readFileBytes(path);
        static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
        if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return decodeWhole();
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, onError, onWarning);
        info = png ? png_create_info_struct(png) : nullptr;
        if (!info) {
            error = "out of memory";
            return fail("read");
        }
        if (setjmp(png_jmpbuf(png))) return fail("read");
        png_set_read_fn(png, this, readFromMemory);
        png_read_info(png, info);
        if (!rowsMatchWholeDecode()) return decodeWhole();
        png_set_bgr(png);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        png_read_update_info(png, info);
        width = static_cast<int>(png_get_image_width(png, info));
        height = static_cast<int>(png_get_image_height(png, info));
        if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) return decodeWhole();
        image = std::make_shared<Image>(width, height);
        if (cairo_surface_status(image->surface()) != CAIRO_STATUS_SUCCESS) {
            error = "no room for the picture";
            return fail("decode");
        }
        cairo_surface_flush(image->surface());
        row.resize(static_cast<std::size_t>(width) * 4);
        return Progress::More;
    }

    Progress readRows(int rows) {
        if (setjmp(png_jmpbuf(png))) return fail("decode");
        unsigned char* data = cairo_image_surface_get_data(image->surface());
        const int stride = cairo_image_surface_get_stride(image->surface());
        for (const int end = next + rows; next < end; ++next) {
            png_read_row(png, row.data(), nullptr);
            auto* dst = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(next) * stride);
            opaque = storeStraightBgraRow(row.data(), dst, width) && opaque;
        }
        if (next < height) return Progress::More;
        cairo_surface_mark_dirty(image->surface());
        image->setOpaque(opaque);
        closePng();
        bytes = {};
        row = {};
        return progress = Progress::Done;
    }
};

PngSlices::PngSlices(std::string path) : reader_(std::make_unique<Reader>()) {
    reader_->path = std::move(path);
}

PngSlices::~PngSlices() = default;

PngSlices::Progress PngSlices::step(long pixels) {
    Reader& r = *reader_;
    if (r.progress != Progress::More) return r.progress;
    // The first step reads the file and its header only: with a slice of rows it would be the longest.
    if (!r.started) return r.start();
    const long rows = std::clamp<long>(pixels / std::max(1, r.width), 1, r.height - r.next);
    return r.readRows(static_cast<int>(rows));
}

PngSlices::Progress PngSlices::finish() {
    // Not started yet, the first step reads only the header: the rows take one more.
    const Progress p = step(std::numeric_limits<long>::max());
    return p == Progress::More ? step(std::numeric_limits<long>::max()) : p;
}

PngSlices::Progress PngSlices::progress() const {
    return reader_->progress;
}

std::shared_ptr<Image> PngSlices::image() const {
    return reader_->progress == Progress::Done ? reader_->image : nullptr;
}

}  // namespace engine

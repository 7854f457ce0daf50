#include "engine/render/Blend.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x * m / 255, rounded as pixman rounds it (exact for every x and m of 8 bits).
inline unsigned mulUn8(unsigned x, unsigned m) {
    const unsigned t = x * m + 0x80;
    return (t + (t >> 8)) >> 8;
}

// `s` over `d` through a mask of strength m, channel by channel: OVER with saturation, as pixman does.
inline std::uint32_t overPixel(std::uint32_t d, std::uint32_t s, unsigned m) {
    const unsigned f = 255 - mulUn8(s >> 24, m);
    std::uint32_t out = 0;
    for (int c = 0; c < 32; c += 8) {
        const unsigned v = mulUn8((s >> c) & 0xff, m) + mulUn8((d >> c) & 0xff, f);
        out |= std::min(v, 255u) << c;
    }
    return out;
}

struct Source {
    const std::uint32_t* row0;  // the picture's pixel that lies on the area's top-left pixel
    std::ptrdiff_t stride;      // in pixels
    unsigned m;
    std::span<const std::uint8_t> opaqueRows;  // of the picture, from the area's top row; or empty
};

// Pixels [x, x + n) of a row, one by one.
void blendPixels(std::uint32_t* row, int x, int n, std::optional<std::uint32_t> base,
                 const std::vector<Source>& sources) {
    for (int i = x; i < x + n; ++i) {
        std::uint32_t d = base ? *base : row[i];
        for (const Source& s : sources)
            d = overPixel(d, s.row0[i], s.m);
        row[i] = d;
    }
}

// Whether all of n pixels are opaque.
bool opaqueRow(const std::uint32_t* p, int n) {
    std::uint32_t all[4] = {~0u, ~0u, ~0u, ~0u};
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        for (int k = 0; k < 4; ++k)
            all[k] &= p[i + k];
    }
    for (; i < n; ++i)
        all[0] &= p[i];
    return (all[0] & all[1] & all[2] & all[3]) >= 0xff000000u;
}

bool argbImage(cairo_surface_t* s) {
    return s && cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE &&
           cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 && cairo_image_surface_get_data(s) &&
           cairo_image_surface_get_stride(s) % 4 == 0;
}

#if defined(__GNUC__)
// Two pixels, a channel a lane, in memory order; four pixels as two of them.
typedef std::uint16_t Lanes8 __attribute__((vector_size(16)));
struct Lanes4 {
    Lanes8 lo, hi;
};
inline Lanes4 operator+(const Lanes4& a, const Lanes4& b) {
    return {a.lo + b.lo, a.hi + b.hi};
}

#if defined(__SSE2__)
inline Lanes4 load4(const std::uint32_t* p) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), zero = _mm_setzero_si128();
    return {reinterpret_cast<Lanes8>(_mm_unpacklo_epi8(b, zero)),
            reinterpret_cast<Lanes8>(_mm_unpackhi_epi8(b, zero))};
}
inline void store4(std::uint32_t* p, const Lanes4& v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p),
                     _mm_packus_epi16(reinterpret_cast<__m128i>(v.lo), reinterpret_cast<__m128i>(v.hi)));
}
// t / 255 for t = x * m + 0x80, as (t + (t >> 8)) >> 8, which is (t * 257) >> 16 for every such t.
inline Lanes8 divide255(Lanes8 t) {
    return reinterpret_cast<Lanes8>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(t), _mm_set1_epi16(0x0101)));
}
#else
typedef std::uint8_t Bytes8 __attribute__((vector_size(8)));
inline Lanes4 load4(const std::uint32_t* p) {
    Bytes8 lo, hi;
    std::memcpy(&lo, p, sizeof lo);
    std::memcpy(&hi, p + 2, sizeof hi);
    return {__builtin_convertvector(lo, Lanes8), __builtin_convertvector(hi, Lanes8)};
}
inline void store4(std::uint32_t* p, const Lanes4& v) {
    const Bytes8 lo = __builtin_convertvector(v.lo, Bytes8), hi = __builtin_convertvector(v.hi, Bytes8);
    std::memcpy(p, &lo, sizeof lo);
    std::memcpy(p + 2, &hi, sizeof hi);
}
inline Lanes8 divide255(Lanes8 t) {
    return (t + (t >> 8)) >> 8;
}
#endif

// x * m / 255 lane by lane, rounded as mulUn8 above.
inline Lanes4 scale4(const Lanes4& x, std::uint16_t m) {
    return {divide255(x.lo * m + 0x80), divide255(x.hi * m + 0x80)};
}

// Pixels [x, x + 4) of a row, each source in turn: four opaque source pixels fade with one strength for
// all their channels, so the lanes go together; four transparent ones change nothing; others go one by one.
void blendFour(std::uint32_t* row, int x, const std::uint32_t* base, const std::vector<Source>& sources) {
    std::uint32_t d[4];
    if (base) {
        d[0] = d[1] = d[2] = d[3] = *base;
    } else {
        std::memcpy(d, row + x, sizeof d);
    }
    for (const Source& src : sources) {
        const std::uint32_t* s = src.row0 + x;
        if ((s[0] & s[1] & s[2] & s[3]) >= 0xff000000u) {
            store4(d, scale4(load4(s), static_cast<std::uint16_t>(src.m)) +
                          scale4(load4(d), static_cast<std::uint16_t>(255 - src.m)));
        } else if ((s[0] | s[1] | s[2] | s[3]) != 0) {
            for (int i = 0; i < 4; ++i)
                d[i] = overPixel(d[i], s[i], src.m);
        }
    }
    std::memcpy(row + x, d, sizeof d);
}

// A row where both of two sources are opaque (a cross-fade): the first over the base (whose faded part,
// `under`, is the same at every pixel) or, without one, over the row, then the second; returns the pixels
// laid, a multiple of four.
int fadeOpaquePair(std::uint32_t* row, int n, const std::uint32_t* a, const std::uint32_t* b,
                   std::uint16_t ma, std::uint16_t mb, const std::uint32_t* under) {
    const std::uint16_t ra = static_cast<std::uint16_t>(255 - ma), rb = static_cast<std::uint16_t>(255 - mb);
    int x = 0;
    if (under) {
        const std::uint32_t four[4] = {*under, *under, *under, *under};
        const Lanes4 underLanes = load4(four);
        for (; x + 4 <= n; x += 4)
            store4(row + x, scale4(load4(b + x), mb) + scale4(scale4(load4(a + x), ma) + underLanes, rb));
    } else {
        for (; x + 4 <= n; x += 4) {
            const Lanes4 d = scale4(load4(a + x), ma) + scale4(load4(row + x), ra);
            store4(row + x, scale4(load4(b + x), mb) + scale4(d, rb));
        }
    }
    return x;
}

#endif

}  // namespace

std::vector<std::uint8_t> opaqueRows(const Image& image) {
    cairo_surface_t* s = image.surface();
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(std::max(0, image.height())), 0);
    if (!argbImage(s)) return rows;
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.height(); ++y)
        rows[static_cast<std::size_t>(y)] =
            opaqueRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride),
                      image.width());
    return rows;
}

std::uint8_t fadeStrength(double alpha) {
    const double a = std::clamp(alpha, 0.0, 1.0);
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(a * 65535.0 + 0.5) >> 8);
}

std::uint32_t storedPixel(double r, double g, double b, double a) {
    cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(one);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(one);
    std::uint32_t px = 0;
    if (const unsigned char* data = cairo_image_surface_get_data(one)) std::memcpy(&px, data, sizeof px);
    cairo_surface_destroy(one);
    return px;
}

bool blendPictures(cairo_surface_t* target, const BlendArea& area, std::optional<std::uint32_t> base,
                   std::span<const BlendPicture> pictures) {
    if (!argbImage(target)) return false;
    if (area.empty()) return true;
    if (area.x < 0 || area.y < 0 || area.x + area.width > cairo_image_surface_get_width(target) ||
        area.y + area.height > cairo_image_surface_get_height(target)) {
        return false;
    }
    std::vector<Source> sources;
    sources.reserve(pictures.size());
    for (const BlendPicture& p : pictures) {
        cairo_surface_t* s = p.image ? p.image->surface() : nullptr;
        if (!argbImage(s) || p.x > area.x || p.y > area.y ||
            p.x + cairo_image_surface_get_width(s) < area.x + area.width ||
            p.y + cairo_image_surface_get_height(s) < area.y + area.height) {
            return false;
        }
        const unsigned m = fadeStrength(p.alpha);
        if (m == 0) continue;  // lays nothing on
        cairo_surface_flush(s);
        const std::ptrdiff_t stride = cairo_image_surface_get_stride(s) / 4;
        const auto* data = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
        std::span<const std::uint8_t> rows;
        if (p.opaqueRows.size() == static_cast<std::size_t>(cairo_image_surface_get_height(s)))
            rows = p.opaqueRows.subspan(static_cast<std::size_t>(area.y - p.y));
        sources.push_back({data + (area.y - p.y) * stride + (area.x - p.x), stride, m, rows});
    }
    if (!base && sources.empty()) return true;
    cairo_surface_flush(target);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(target) / 4;
    auto* row =
        reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)) + area.y * stride + area.x;
    // The sources' rows at the row being laid.
    std::vector<Source> here = sources;
    for (int y = 0; y < area.height; ++y, row += stride) {
        for (std::size_t k = 0; k < sources.size(); ++k)
            here[k].row0 = sources[k].row0 + y * sources[k].stride;
        int x = 0;
#if defined(__GNUC__)
        auto rowOpaque = [&](const Source& src) {
            return src.opaqueRows.empty() ? opaqueRow(src.row0, area.width)
                                          : src.opaqueRows[static_cast<std::size_t>(y)] != 0;
        };
        if (here.size() == 2 && rowOpaque(here[0]) && rowOpaque(here[1])) {
            const auto ma = static_cast<std::uint16_t>(here[0].m), mb = static_cast<std::uint16_t>(here[1].m);
            const std::uint32_t under = base ? overPixel(0, *base, 255 - here[0].m) : 0;
            x = fadeOpaquePair(row, area.width, here[0].row0, here[1].row0, ma, mb, base ? &under : nullptr);
        }
        for (; x + 4 <= area.width; x += 4)
            blendFour(row, x, base ? &*base : nullptr, here);
#endif
        blendPixels(row, x, area.width - x, base, here);
    }
    cairo_surface_mark_dirty_rectangle(target, area.x, area.y, area.width, area.height);
    return true;
}

}  // namespace engine

// Compares two screenshots: prints how many pixels differ and the largest difference of one colour
// channel. Exit status 0 when the pictures have one size and at most TOLERANCE pixels differ.
//   brioluz-png-diff A.png B.png [TOLERANCE]

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/image/Image.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: brioluz-png-diff A.png B.png [TOLERANCE]\n");
        return 2;
    }
    long tolerance = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
    auto a = engine::loadImage(argv[1]);
    auto b = engine::loadImage(argv[2]);
    if (!a || !b) {
        std::fprintf(stderr, "png-diff: cannot read %s\n", !a ? argv[1] : argv[2]);
        return 2;
    }
    if (a->width() != b->width() || a->height() != b->height()) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a->width(), a->height(), b->width(), b->height());
        return 1;
    }
    long differing = 0;
    unsigned largest = 0;
    for (int y = 0; y < a->height(); ++y) {
        for (int x = 0; x < a->width(); ++x) {
            unsigned p = a->pixel(x, y), q = b->pixel(x, y);
            if (p == q) continue;
            ++differing;
            for (int shift = 0; shift < 32; shift += 8) {
                int d = static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff);
                largest = std::max(largest, static_cast<unsigned>(std::abs(d)));
            }
        }
    }
    std::printf("%ld of %d pixels differ, by at most %u in a channel\n", differing, a->width() * a->height(),
                largest);
    return differing <= tolerance ? 0 : 1;
}

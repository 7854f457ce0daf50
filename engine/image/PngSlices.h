#pragma once
// A picture file decoded a few rows at a time, so that a large PNG can be decoded in the gaps between frames
// instead of in one long frame. The finished picture is the one loadImage gives for the same file, byte for
// byte, and a file loadImage cannot decode fails here too. PNGs of 8-bit RGB or RGBA rows, not interlaced, in
// sRGB and without a transparent colour, are read row by row; any other file is decoded whole by loadImage
// at the first step.

#include <memory>
#include <string>

#include "engine/image/Image.h"

namespace engine {

class PngSlices {
  public:
    explicit PngSlices(std::string path);
    ~PngSlices();
    PngSlices(const PngSlices&) = delete;
    PngSlices& operator=(const PngSlices&) = delete;

    enum class Progress { More, Done, Failed };
    // The first step reads the file and its header (or decodes a file it cannot slice whole); each step after
    // decodes whole rows, about `pixels` of them (at least one row).
    // Failed comes with one console line; once Done or Failed, further steps change nothing.
    Progress step(long pixels);
    // Decodes every row left.
    Progress finish();
    Progress progress() const;
    // The picture once Done; nullptr before and after a failure.
    std::shared_ptr<Image> image() const;

  private:
    struct Reader;
    std::unique_ptr<Reader> reader_;
};

}  // namespace engine

#pragma once
// Pictures from files, shown at a given size, and frames of picture sheets.

#include <string>
#include <vector>

#include "engine/display/Node.h"
#include "engine/image/Image.h"

namespace engine {

class Picture : public Node {
public:
    NodeKind kind() const override { return NodeKind::Picture; }
    ImagePtr image;
    std::string path;  // the name it was loaded from (informative)
    Property<double> width = 0, height = 0;
    Size size() const override { return {width, height}; }
    void releaseResources() override;
};

// A pixel rectangle of a sheet.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

// A picture sheet: one picture and the pixel rectangles of its frames.
struct ImageSheet {
    ImagePtr image;
    std::vector<FrameRect> frames;
    // Frames of `frameWidth` by `frameHeight` cut row by row; a grid helper for regular sheets.
    static std::vector<FrameRect> grid(int frameWidth, int frameHeight, int columns, int count, int left = 0,
                                       int top = 0, int pitchX = 0, int pitchY = 0);
};

using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

// Loads a sheet; nullptr (one console line) when the picture cannot be read.
ImageSheetPtr loadImageSheet(const std::string& name, std::vector<FrameRect> frames);

class SheetFrame : public Node {
public:
    NodeKind kind() const override { return NodeKind::SheetFrame; }
    ImageSheetPtr sheet;
    Property<int> frame = 1;  // 1-based, as the spec numbers frames
    Property<double> width = 0, height = 0;
    Size size() const override { return {width, height}; }
    void releaseResources() override;
};

}  // namespace engine

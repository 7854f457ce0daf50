#pragma once
// Pictures shown at a given size, and frames of picture sheets.

#include <string>
#include <vector>

#include "engine/display/Shapes.h"
#include "engine/image/Image.h"

namespace engine {

class Picture : public SizedShape {
  public:
    NodeKind kind() const override { return NodeKind::Picture; }
    const ImagePtr& image() const { return image_; }
    void setImage(ImagePtr image);
    // The name it was loaded from ("" for a picture made in memory).
    const std::string& path() const { return path_; }
    void setPath(std::string p) { path_ = std::move(p); }
    void releaseResources() override;

  private:
    ImagePtr image_;
    std::string path_;
};

// A pixel rectangle of a sheet.
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

// A picture sheet: one picture and the pixel rectangles of its frames. A sheet made on demand keeps only the
// picture's name until a frame of it is first drawn.
struct ImageSheet {
    mutable ImagePtr image{};
    std::vector<FrameRect> frames{};
    mutable std::string path{};  // what `image` is decoded from on demand ("" when given, or tried)
    // The picture, decoded now when it was not yet (nullptr, with one console line, when unreadable).
    const ImagePtr& picture() const;
    // `count` frames of `frameWidth` by `frameHeight`, row by row over `columns` columns, the first at
    // (left, top), one every pitchX, pitchY pixels (0: the frame's size).
    static std::vector<FrameRect> grid(int frameWidth, int frameHeight, int columns, int count, int left = 0,
                                       int top = 0, int pitchX = 0, int pitchY = 0);
};

using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

// nullptr, with one console line, when the picture cannot be read.
ImageSheetPtr loadImageSheet(const std::string& name, std::vector<FrameRect> frames);
// The same sheet, its picture decoded when a frame is first drawn; nullptr (one console line) when the
// file is missing.
ImageSheetPtr imageSheetOnDemand(const std::string& name, std::vector<FrameRect> frames);

class SheetFrame : public SizedShape {
  public:
    NodeKind kind() const override { return NodeKind::SheetFrame; }
    const ImageSheetPtr& sheet() const { return sheet_; }
    void setSheet(ImageSheetPtr s);
    // 1-based.
    int frame() const { return frame_; }
    void setFrame(int f) { assign(frame_, f); }
    void releaseResources() override;

  private:
    ImageSheetPtr sheet_;
    int frame_ = 1;
};

}  // namespace engine

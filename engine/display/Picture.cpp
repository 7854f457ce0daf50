#include "engine/display/Picture.h"

#include <cstdio>

namespace engine {

void Picture::setImage(ImagePtr image) {
    if (image_ == image) return;
    willChange();
    image_ = std::move(image);
    setCache(nullptr);
}

void Picture::releaseResources() {
    image_.reset();
    SizedShape::releaseResources();
}

std::vector<FrameRect> ImageSheet::grid(int frameWidth, int frameHeight, int columns, int count, int left,
                                        int top, int pitchX, int pitchY) {
    if (pitchX <= 0) pitchX = frameWidth;
    if (pitchY <= 0) pitchY = frameHeight;
    std::vector<FrameRect> frames;
    for (int i = 0; i < count && columns > 0; ++i) {
        frames.push_back(
            {left + (i % columns) * pitchX, top + (i / columns) * pitchY, frameWidth, frameHeight});
    }
    return frames;
}

ImageSheetPtr loadImageSheet(const std::string& name, std::vector<FrameRect> frames) {
    ImagePtr image = loadCachedImage(name);
    if (!image) return nullptr;
    auto sheet = std::make_shared<ImageSheet>();
    sheet->image = std::move(image);
    sheet->frames = std::move(frames);
    return sheet;
}

void SheetFrame::setSheet(ImageSheetPtr s) {
    if (sheet_ == s) return;
    willChange();
    sheet_ = std::move(s);
    setCache(nullptr);
}

void SheetFrame::releaseResources() {
    sheet_.reset();
    SizedShape::releaseResources();
}

}  // namespace engine

/*
 * Manages the images behind pictures and sheet frames. Swapping an image or sheet notes the old
 * place first and then drops the renderer's cache, which was built from the old pixels. A sheet is
 * either decoded at once, or holds a name that picture() decodes at the first request.
 */
#include "engine/display/Picture.h"

#include <cstdio>
#include <filesystem>

#include "engine/image/Resources.h"

namespace engine {

void Picture::setImage(ImagePtr image) {
    // This compares pointers, so another image object with equal pixels still counts as a change.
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
    // Zero or negative columns give an empty list and avoid dividing by zero. With 4 columns,
    // pitch 34 and left and top 2, frame index 5 is column 1, row 1, at (36, 36).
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

const ImagePtr& ImageSheet::picture() const {
    if (!image && !path.empty()) {
        image = loadCachedImage(path);
        if (!image)
            std::fprintf(stderr, "picture: the sheet %s cannot be read; its frames stay empty\n",
                         path.c_str());
        // Clearing the name stops a failed decode from being repeated, with its console line, at
        // every draw.
        path.clear();  // tried once
    }
    return image;
}

ImageSheetPtr imageSheetOnDemand(const std::string& name, std::vector<FrameRect> frames) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(resourcePath(name), ec)) {
        std::fprintf(stderr, "picture: no sheet %s\n", name.c_str());
        return nullptr;
    }
    auto sheet = std::make_shared<ImageSheet>();
    sheet->path = name;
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
    // Only this frame's reference goes; other frames may share the sheet.
    sheet_.reset();
    SizedShape::releaseResources();
}

}  // namespace engine

#pragma once
// Where each background picture's thumbnail lies in the three thumbnail sheets. The asset pipeline draws
// the sheets from this layout and the picture picker cuts its tiles with it, so the two always agree.

#include <array>
#include <optional>
#include <string_view>

namespace brioluz {

inline constexpr int kThumbSide = 150;   // side of one thumbnail
inline constexpr int kThumbPitch = 152;  // cell to cell: 1-pixel margin, 2 pixels between cells

struct ThumbSheet {
    std::string_view file;  // relative to the resource directory
    int firstItem, lastItem;
    int width, height, columns;
};

// The sheets in order: items 1-59, 60-94, 95-134.
const std::array<ThumbSheet, 3>& thumbSheets();

struct ThumbFrame {
    int sheet;  // index into thumbSheets()
    int frame;  // 1-based frame number within the sheet: item - firstItem + 1
    int cell;   // row-major cell index, from 0
    int x, y;   // top-left corner of the 150 x 150 frame in the sheet, in pixels
};

// The frame of a background picture, or nothing for a number outside 1-134. Cells are filled in the order
// of the sheet's item numbers written in decimal and sorted as text (1, 10, 11 ... 19, 2, 20 ...).
std::optional<ThumbFrame> thumbFrame(int item);

}  // namespace brioluz

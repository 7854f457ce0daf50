/*
 * Describes the three thumbnail sheets and computes where an item's thumbnail lies, by ranking its
 * number as text within its sheet.
 */
#include "content/ThumbSheets.h"

#include <string>

namespace brioluz {

const std::array<ThumbSheet, 3>& thumbSheets() {
    static const std::array<ThumbSheet, 3> sheets{{
        {"assets/thumbSheet.png", 1, 59, 1216, 1216, 8},
        {"assets/thumbSheet2.png", 60, 94, 1064, 760, 7},
        {"assets/thumbSheet3.png", 95, 134, 1064, 912, 7},
    }};
    return sheets;
}

std::optional<ThumbFrame> thumbFrame(int item) {
    const auto& sheets = thumbSheets();
    for (int s = 0; s < static_cast<int>(sheets.size()); ++s) {
        const ThumbSheet& sheet = sheets[s];
        if (item < sheet.firstItem || item > sheet.lastItem) continue;
        // The cell is the rank of the item's text among the sheet's item texts.
        const std::string text = std::to_string(item);
        // Item 2 comes after "1" and "10" to "19", so its rank is 11. With 8 columns that is
        // column 3, row 1, and the corner is at 1 + 3 * 152 = 457 across and 153 down.
        int rank = 0;
        for (int other = sheet.firstItem; other <= sheet.lastItem; ++other) {
            if (std::to_string(other) < text) ++rank;
        }
        const int column = rank % sheet.columns;
        const int row = rank / sheet.columns;
        return ThumbFrame{s, item - sheet.firstItem + 1, rank, 1 + column * kThumbPitch,
                          1 + row * kThumbPitch};
    }
    return std::nullopt;
}

}  // namespace brioluz

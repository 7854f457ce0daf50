#pragma once
// Making display objects. Each maker inserts the new object into `parent` (when not null) at the top,
// and places it at x, y with the anchor at its centre.

#include <string>
#include <vector>

#include "engine/display/Node.h"
#include "engine/display/Picture.h"
#include "engine/display/Text.h"

namespace engine {

GroupPtr newGroup(Group* parent = nullptr);
std::shared_ptr<Rectangle> newRect(Group* parent, double x, double y, double width, double height);
std::shared_ptr<RoundedRectangle> newRoundedRect(Group* parent, double x, double y, double width, double height,
                                                 double cornerRadius);
std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double radius);
// A line from (x1, y1) to (x2, y2) in parent coordinates; its x, y is the first point.
std::shared_ptr<Line> newLine(Group* parent, double x1, double y1, double x2, double y2);
// A picture from the resource directory at width by height; nullptr (one console line) if it cannot be read.
std::shared_ptr<Picture> newPicture(Group* parent, const std::string& name, double x, double y, double width,
                                    double height);
// A picture from memory.
std::shared_ptr<Picture> newPicture(Group* parent, ImagePtr image, double x, double y, double width, double height);
std::shared_ptr<SheetFrame> newSheetFrame(Group* parent, ImageSheetPtr sheet, int frame, double x, double y,
                                          double width, double height);

struct TextOptions {
    std::string text;
    double x = 0, y = 0;
    double width = 0;  // wrap width; 0 = single line
    std::string font = "Roboto-Regular.ttf";
    double fontSize = 16;
    TextAlign align = TextAlign::Left;
    Color color{1};
};
std::shared_ptr<Text> newText(Group* parent, const TextOptions& options);

}  // namespace engine

#pragma once
// Making display objects. Each maker inserts the new object on top of `parent` (when not null) and places it
// at x, y with its anchor at the centre.

#include <string>

#include "engine/display/Group.h"
#include "engine/display/Picture.h"
#include "engine/display/Shapes.h"
#include "engine/display/Text.h"

namespace engine {

GroupPtr newGroup(Group* parent = nullptr);
std::shared_ptr<RectShape> newRect(Group* parent, double x, double y, double width, double height);
std::shared_ptr<RoundedRect> newRoundedRect(Group* parent, double x, double y, double width, double height,
                                            double cornerRadius);
std::shared_ptr<Circle> newCircle(Group* parent, double x, double y, double radius);
// From (x1, y1) to (x2, y2) in the parent's coordinates; the line's x, y is the first point.
std::shared_ptr<Line> newLine(Group* parent, double x1, double y1, double x2, double y2);
// A picture of the resource directory shown at width by height; nullptr (one console line) when unreadable.
std::shared_ptr<Picture> newPicture(Group* parent, const std::string& name, double x, double y, double width,
                                    double height);
std::shared_ptr<Picture> newPicture(Group* parent, ImagePtr image, double x, double y, double width,
                                    double height);
std::shared_ptr<SheetFrame> newSheetFrame(Group* parent, ImageSheetPtr sheet, int frame, double x, double y,
                                          double width, double height);

struct TextOptions {
    std::string text{};
    double x = 0, y = 0;
    double width = 0;  // wrap width; 0: one line
    std::string font = "Roboto-Regular.ttf";
    double fontSize = 16;
    TextAlign align = TextAlign::Left;
    Color color{1};
};
std::shared_ptr<Text> newText(Group* parent, const TextOptions& options);

}  // namespace engine

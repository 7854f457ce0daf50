/*
 * Computes the boxes and hit areas of shapes and lines, and routes named numbers to their setters.
 * Names a kind does not know fall through to its base class, down to the custom numbers of Node.
 */
#include "engine/display/Shapes.h"

#include <cmath>

namespace engine {

namespace {
Rect widened(Rect r, double by) {
    // Both sides grow, hence twice the amount on width and height.
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}
}  // namespace

void Shape::setFill(Paint p) {
    if (fill_ == p) return;
    willChange();
    fill_ = std::move(p);
}

Rect Shape::drawnBounds() const {
    // The stroke is centred on the edge, so a width of 4 reaches 2 beyond the box.
    return widened(localBounds(), stroke_.width / 2);
}

double SizedShape::property(std::string_view name) const {
    if (name == "width") return width_;
    if (name == "height") return height_;
    return Shape::property(name);
}

void SizedShape::setProperty(std::string_view name, double value) {
    if (name == "width") return setWidth(value);
    if (name == "height") return setHeight(value);
    Shape::setProperty(name, value);
}

bool Circle::containsContentPoint(Point p) const {
    Matrix m = contentTransform();
    if (m.determinant() == 0) return false;
    Point q = m.inverted().apply(p);
    Rect b = localBounds();
    double dx = q.x - b.centerX(), dy = q.y - b.centerY();
    // The distance is measured in local coordinates, so a scaled circle is hit as the ellipse it
    // shows. With radius 10 and xScale 2, a point 15 to the right of the centre becomes 7.5 and
    // hits.
    return dx * dx + dy * dy <= radius_ * radius_;
}

double Circle::property(std::string_view name) const {
    if (name == "radius") return radius_;
    return Shape::property(name);
}

void Circle::setProperty(std::string_view name, double value) {
    if (name == "radius") return setRadius(value);
    // A circle's width and height are its diameter.
    if (name == "width" || name == "height") return setRadius(value / 2);
    Shape::setProperty(name, value);
}

void Line::append(Point p) {
    // Called before the push, so the damage gets the box without the new point.
    willChange();
    points_.push_back(p);
}

Rect Line::localBounds() const {
    if (points_.empty()) return {0, 0, 0, 0};
    // Starting from the first point keeps the origin out of the box: (5, 5) and (-3, 8) give x -3
    // to 5 and y 5 to 8.
    double x0 = points_[0].x, y0 = points_[0].y, x1 = x0, y1 = y0;
    for (auto& p : points_) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect::fromEdges(x0, y0, x1, y1);
}

Size Line::size() const {
    Rect r = localBounds();
    return {r.width, r.height};
}

Rect Line::drawnBounds() const {
    return widened(localBounds(), strokeWidth_ / 2);
}

}  // namespace engine

#pragma once
// Rectangles, rounded rectangles, circles (filled, with an optional stroke) and lines.

#include <vector>

#include "engine/display/Node.h"
#include "engine/display/Paint.h"

namespace engine {

// A filled shape with an optional stroke; the default fill is white.
class Shape : public Node {
  public:
    const Paint& fill() const { return fill_; }
    void setFill(Paint p);
    void setFillColor(Color c) { setFill(Paint{c}); }
    const Stroke& stroke() const { return stroke_; }
    void setStroke(Stroke s) { assign(stroke_, s); }
    void setStrokeColor(Color c) { setStroke({stroke_.width, c}); }
    void setStrokeWidth(double w) { setStroke({w, stroke_.color}); }
    Rect drawnBounds() const override;

  private:
    Paint fill_ = Color{1};
    Stroke stroke_;
};

// Width and height are settable by name too ("width", "height").
class SizedShape : public Shape {
  public:
    void setSize(double w, double h) { assign(width_, w), assign(height_, h); }
    void setWidth(double w) { assign(width_, w); }
    void setHeight(double h) { assign(height_, h); }
    Size size() const override { return {width_, height_}; }
    double property(std::string_view name) const override;
    void setProperty(std::string_view name, double value) override;

  private:
    double width_ = 0, height_ = 0;
};

class RectShape : public SizedShape {
  public:
    NodeKind kind() const override { return NodeKind::Rect; }
};

class RoundedRect : public SizedShape {
  public:
    NodeKind kind() const override { return NodeKind::RoundedRect; }
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double r) { assign(cornerRadius_, r); }

  private:
    double cornerRadius_ = 0;
};

class Circle : public Shape {
  public:
    NodeKind kind() const override { return NodeKind::Circle; }
    double radius() const { return radius_; }
    void setRadius(double r) { assign(radius_, r); }
    Size size() const override { return {2 * radius_, 2 * radius_}; }
    bool containsContentPoint(Point p) const override;
    double property(std::string_view name) const override;
    void setProperty(std::string_view name, double value) override;

  private:
    double radius_ = 0;
};

// A polyline through points given relative to the line's x, y (the first point is usually 0, 0). The anchor
// is not used: the points are where they are.
class Line : public Node {
  public:
    NodeKind kind() const override { return NodeKind::Line; }
    const std::vector<Point>& points() const { return points_; }
    void setPoints(std::vector<Point> p) { assign(points_, p); }
    void append(Point p);
    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double w) { assign(strokeWidth_, w); }
    const Color& color() const { return color_; }
    void setColor(Color c) { assign(color_, c); }
    void setStrokeColor(Color c) { setColor(c); }
    Size size() const override;
    Rect localBounds() const override;
    Rect drawnBounds() const override;

  private:
    std::vector<Point> points_;
    double strokeWidth_ = 1;
    Color color_{1};
};

}  // namespace engine

#pragma once
// Points, rectangles, colours and 2-D affine transforms, in content units.

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle: top-left corner and size.
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;

    double xMin() const { return x; }
    double yMin() const { return y; }
    double xMax() const { return x + width; }
    double yMax() const { return y + height; }
    double centerX() const { return x + width / 2; }
    double centerY() const { return y + height / 2; }
    bool empty() const { return !(width > 0 && height > 0); }
    bool contains(Point p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    static Rect fromEdges(double xMin, double yMin, double xMax, double yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    // The smallest rectangle holding both; an empty rectangle counts as nothing.
    Rect united(const Rect& o) const {
        if (o.width < 0 || o.height < 0) return *this;
        if (width < 0 || height < 0) return o;
        return fromEdges(std::min(x, o.x), std::min(y, o.y), std::max(xMax(), o.xMax()),
                         std::max(yMax(), o.yMax()));
    }
    // The common part; width or height 0 when they do not meet.
    Rect intersected(const Rect& o) const {
        double x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        double x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    }
    // No area at all, which united() skips.
    static Rect nothing() { return {0, 0, -1, -1}; }
};

// Red, green, blue and opacity from 0 to 1.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    // One number is a grey of that level.
    constexpr Color(double grey, double alpha = 1) : r(grey), g(grey), b(grey), a(alpha) {}  // NOLINT
    constexpr Color(double red, double green, double blue, double alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color(double red, double green, double blue) : r(red), g(green), b(blue), a(1) {}
    // Components in 255ths.
    static constexpr Color from255(double red, double green, double blue, double alpha = 1) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty (cairo's layout).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Matrix&) const = default;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The rectangle holding the transformed rectangle.
    Rect apply(const Rect& r) const {
        Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.xMax(), r.y}), apply(Point{r.x, r.yMax()}),
                      apply(Point{r.xMax(), r.yMax()})};
        double x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        return Rect::fromEdges(x0, y0, x1, y1);
    }
    // this * o: o applies first, then this.
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    Matrix inverted() const {
        double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool axisAligned() const { return b == 0 && c == 0; }

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Degrees, clockwise on screen (y grows downwards).
    static Matrix rotation(double degrees) {
        if (degrees == 0) return {};
        double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine

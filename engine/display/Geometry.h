#pragma once
// Points, boxes and 2-D affine transforms in content units.

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// An axis-aligned box; the field names are the ones the app's Parts use for content bounds.
struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    bool operator==(const Bounds&) const = default;

    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    bool empty() const { return !(xMax > xMin && yMax > yMin); }
    bool contains(Point p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    static Bounds none() {
        constexpr double inf = std::numeric_limits<double>::infinity();
        return {inf, inf, -inf, -inf};
    }
    Bounds united(const Bounds& o) const {
        return {std::min(xMin, o.xMin), std::min(yMin, o.yMin), std::max(xMax, o.xMax), std::max(yMax, o.yMax)};
    }
    Bounds intersected(const Bounds& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax), std::min(yMax, o.yMax)};
    }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty (cairo's layout).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const Affine&) const = default;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: apply o first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    double determinant() const { return a * d - b * c; }
    Affine inverted() const {
        double det = determinant();
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The box that holds the transformed box.
    Bounds apply(const Bounds& r) const {
        Point p[4] = {apply(Point{r.xMin, r.yMin}), apply(Point{r.xMax, r.yMin}), apply(Point{r.xMin, r.yMax}),
                      apply(Point{r.xMax, r.yMax})};
        Bounds out = Bounds::none();
        for (auto& q : p) out = out.united({q.x, q.y, q.x, q.y});
        return out;
    }
    bool axisAligned() const { return b == 0 && c == 0; }

    static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Degrees, clockwise on screen (y grows downwards).
    static Affine rotation(double degrees) {
        if (degrees == 0) return {};
        double r = degrees * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine

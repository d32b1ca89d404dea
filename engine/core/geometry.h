#pragma once
// Plain value types shared by every engine service: points, sizes, boxes and 2D affine transforms.
#include <cmath>
#include <limits>

namespace engine {

struct Point {
    float x = 0, y = 0;
    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(Point o) const { return x == o.x && y == o.y; }
    bool operator!=(Point o) const { return !(*this == o); }
};

struct Extent {
    float width = 0, height = 0;
    Extent() = default;
    Extent(float w, float h) : width(w), height(h) {}
    bool operator==(Extent o) const { return width == o.width && height == o.height; }
};

// Axis-aligned box: origin is the bottom-left corner.
struct Box {
    float x = 0, y = 0, width = 0, height = 0;
    Box() = default;
    Box(float bx, float by, float w, float h) : x(bx), y(by), width(w), height(h) {}
    float right() const { return x + width; }
    float top() const { return y + height; }
    bool contains(Point p) const { return p.x >= x && p.x <= right() && p.y >= y && p.y <= top(); }
    // Edges count as inside, as in contains: boxes that merely touch, such as x 0..10 and x
    // 10..20, intersect.
    bool intersects(const Box& o) const {
        return !(right() < o.x || o.right() < x || top() < o.y || o.top() < y);
    }
};

// Affine transform mapping (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine identity() { return {}; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& o) const;   // o after this: o.apply(this.apply(p))
    Affine inverse() const;               // without an inverse: every point to one at infinity
    Box applyToBox(const Box& box) const; // bounding box of the transformed corners
};

// Order matters. Scaling by 2 and then shifting x by 10 gives a = 2, tx = 10, so x = 3 lands on
// 16; shifting first gives tx = 20 and 26.
inline Affine Affine::then(const Affine& o) const {
    Affine r;
    r.a = o.a * a + o.c * b;
    r.b = o.b * a + o.d * b;
    r.c = o.a * c + o.c * d;
    r.d = o.b * c + o.d * d;
    r.tx = o.a * tx + o.c * ty + o.tx;
    r.ty = o.b * tx + o.d * ty + o.ty;
    return r;
}

inline Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A transform flattened to a line or a point has no inverse: nothing maps back into it, so
    // the point sent where no box reaches (and the result's own determinant is 0).
    if (det == 0) {
        const float far = std::numeric_limits<float>::infinity();
        return {.a = 0, .b = 0, .c = 0, .d = 0, .tx = far, .ty = far};
    }
    float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

inline Box Affine::applyToBox(const Box& box) const {
    // All four corners are needed, since a rotation can make any of them the extreme. A quarter
    // turn (b = 1, c = -1, a = d = 0) takes the box 0, 0, 4, 2 to -2, 0, 2, 4.
    Point p[4] = {apply({box.x, box.y}), apply({box.right(), box.y}), apply({box.x, box.top()}),
                  apply({box.right(), box.top()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (auto& q : p) {
        minX = std::fmin(minX, q.x);
        maxX = std::fmax(maxX, q.x);
        minY = std::fmin(minY, q.y);
        maxY = std::fmax(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine

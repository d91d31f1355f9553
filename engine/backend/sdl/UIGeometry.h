// UIGeometry: the flat geometry the interface renderer draws, free of GL so it can be checked
// on its own. An element is placed on the screen by an Affine2 (layout, then rotations about
// pivots); an image is a shape named by its sprite ("Star", "Circle", "Rounded", "Triangle",
// anything else a rectangle), cut down to its fill, as triangles in the unit square of its
// rectangle (y up).
//
//   Vector2 out[kMaxShapeVertices];
//   const int n = ShapeTriangles(ShapeForSprite("Star"), {90, 90}, {FillKind::Radial360, 0, 0.5f},
//                                out);           // half a star, clockwise from the bottom
//   const Affine2 toScreen = UnitSquareToScreen(ElementMap(parentMap, frame, 8.0f), frame);
//
// Fills follow the usual image conventions: horizontal from the left (origin 0) or right (1),
// vertical from the bottom (0) or top (1), radial ones clockwise about a corner (90: 0 bottom
// left, 1 top left, 2 top right, 3 bottom right), an edge's middle (180: 0 bottom, 1 left, 2 top,
// 3 right) or the centre (360: starting at 0 bottom, 1 right, 2 top, 3 left).
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <span>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/ui/UITransform.h"

namespace engine::sdl {

// p -> origin + x * p.x + y * p.y.
struct Affine2 {
    Vector2 x{1.0f, 0.0f};
    Vector2 y{0.0f, 1.0f};
    Vector2 origin{0.0f, 0.0f};

    Vector2 Apply(Vector2 p) const { return origin + x * p.x + y * p.y; }
    Vector2 ApplyVector(Vector2 v) const { return x * v.x + y * v.y; }
    // This map after `inner`.
    Affine2 operator*(const Affine2& inner) const {
        return {ApplyVector(inner.x), ApplyVector(inner.y), Apply(inner.origin)};
    }
    // Anticlockwise by `degrees` (y up) about `centre`.
    static Affine2 RotationAbout(Vector2 centre, float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.0f;
        const Vector2 ax{std::cos(r), std::sin(r)}, ay{-ax.y, ax.x};
        return {ax, ay, centre - ax * centre.x - ay * centre.y};
    }
};

// The turn about z of a rotation, in degrees anticlockwise: where it takes the x axis in the
// x-y plane (other turns are ignored).
inline float ZTurnDegrees(const Quaternion& q) {
    const Vector3 x = q * kRight;
    if (std::abs(x.x) < 1e-6f && std::abs(x.y) < 1e-6f) return 0.0f;
    return std::atan2(x.y, x.x) * 180.0f / std::numbers::pi_v<float>;
}

// The map for an element's graphics and children: its parent's map after the element's own
// turn about its pivot. Children are laid out unturned, then turned with it.
inline Affine2 ElementMap(const Affine2& parentMap, const UITransform::Frame& frame,
                          float turnDegrees) {
    if (turnDegrees == 0.0f) return parentMap;
    return parentMap * Affine2::RotationAbout(frame.origin, turnDegrees);
}

// The unit square of an element's rectangle onto the screen.
inline Affine2 UnitSquareToScreen(const Affine2& map, const UITransform::Frame& frame) {
    const Rect& r = frame.rect;
    return map * Affine2{{frame.scale.x * r.width, 0.0f},
                         {0.0f, frame.scale.y * r.height},
                         frame.ToWorld(r.Min())};
}

enum class UIShape { Rect, Rounded, Circle, Star, Triangle };
enum class FillKind { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

struct UIFill {
    FillKind kind = FillKind::None;
    int origin = 0;
    float amount = 1.0f;
};

inline UIShape ShapeForSprite(std::string_view sprite) {
    auto has = [sprite](std::string_view word) {
        return std::search(sprite.begin(), sprite.end(), word.begin(), word.end(),
                           [](char a, char b) {
                               return std::tolower(static_cast<unsigned char>(a)) == b;
                           }) != sprite.end();
    };
    if (has("star")) return UIShape::Star;
    if (has("circle") || has("disc")) return UIShape::Circle;
    if (has("round")) return UIShape::Rounded;
    if (has("triangle") || has("arrow")) return UIShape::Triangle;
    return UIShape::Rect;
}

// Enough for any shape with any fill.
inline constexpr int kMaxShapeVertices = 1024;

namespace detail {

constexpr int kCircleSegments = 40;
constexpr int kCornerSegments = 8;
constexpr int kMaxOutline = kCircleSegments;

inline Vector2 Direction(float degrees) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(r), std::sin(r)};
}

inline float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// The outline, anticlockwise, in the unit square; every shape is star-shaped about the centre.
inline int Outline(UIShape shape, Vector2 size, std::array<Vector2, kMaxOutline>& out) {
    const Vector2 c{0.5f, 0.5f};
    int n = 0;
    switch (shape) {
        case UIShape::Rect:
            out[0] = {0, 0};
            out[1] = {1, 0};
            out[2] = {1, 1};
            out[3] = {0, 1};
            return 4;
        case UIShape::Triangle:  // pointing up
            out[0] = {0, 0};
            out[1] = {1, 0};
            out[2] = {0.5f, 1};
            return 3;
        case UIShape::Circle:
            for (; n < kCircleSegments; ++n)
                out[static_cast<size_t>(n)] =
                    c + 0.5f * Direction(-90.0f + 360.0f * static_cast<float>(n) /
                                                      static_cast<float>(kCircleSegments));
            return n;
        case UIShape::Star:  // five points, the top one up
            for (; n < 10; ++n) {
                const float radius = n % 2 == 0 ? 0.5f : 0.5f * 0.42f;
                out[static_cast<size_t>(n)] =
                    c + radius * Direction(90.0f + 36.0f * static_cast<float>(n));
            }
            return n;
        case UIShape::Rounded: {
            // Corners of a fifth of the shorter side, at most 28 pixels, round whatever the
            // aspect.
            const float r = std::min(0.2f * std::min(size.x, size.y), 28.0f);
            const Vector2 radius{size.x > 0 ? r / size.x : 0.0f, size.y > 0 ? r / size.y : 0.0f};
            const Vector2 centres[4] = {{1 - radius.x, radius.y},
                                        {1 - radius.x, 1 - radius.y},
                                        {radius.x, 1 - radius.y},
                                        {radius.x, radius.y}};
            constexpr int kPerCorner = kMaxOutline / 4 - 1;
            for (int corner = 0; corner < 4; ++corner) {
                for (int i = 0; i <= kPerCorner; ++i) {
                    const float a = -90.0f + 90.0f * static_cast<float>(corner) +
                                    90.0f * static_cast<float>(i) / kPerCorner;
                    const Vector2 d = Direction(a);
                    out[static_cast<size_t>(n++)] = centres[corner] + radius * d;
                }
            }
            return n;
        }
    }
    return 0;
}

// A convex polygon of at most kMax points, clipped in place by the half-plane
// dot(normal, p - through) >= 0.
struct Polygon {
    static constexpr int kMax = 8;
    std::array<Vector2, kMax> p{};
    int n = 0;

    void Clip(Vector2 through, Vector2 normal) {
        std::array<Vector2, kMax> out{};
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Vector2 a = p[static_cast<size_t>(i)], b = p[static_cast<size_t>((i + 1) % n)];
            const float da = glm::dot(normal, a - through), db = glm::dot(normal, b - through);
            if (da >= 0 && m < kMax) out[static_cast<size_t>(m++)] = a;
            if ((da >= 0) != (db >= 0) && m < kMax)
                out[static_cast<size_t>(m++)] = a + (b - a) * (da / (da - db));
        }
        p = out;
        n = m;
    }
};

// Writes `poly` as a triangle fan; returns the vertices written.
inline int EmitFan(const Polygon& poly, std::span<Vector2> out, int at) {
    for (int i = 1; i + 1 < poly.n; ++i) {
        if (at + 3 > static_cast<int>(out.size())) return at;
        out[static_cast<size_t>(at++)] = poly.p[0];
        out[static_cast<size_t>(at++)] = poly.p[static_cast<size_t>(i)];
        out[static_cast<size_t>(at++)] = poly.p[static_cast<size_t>(i + 1)];
    }
    return at;
}

// The pie of a radial fill: its apex and the angles it covers, [from, from + sweep].
struct Pie {
    Vector2 apex;
    float from, sweep;
};

inline Pie PieOf(const UIFill& fill) {
    const int o = ((fill.origin % 4) + 4) % 4;
    const float f = static_cast<float>(o);
    float start = 0, turn = 360, apexX = 0.5f, apexY = 0.5f;
    switch (fill.kind) {
        case FillKind::Radial90: {
            constexpr float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            apexX = kCorners[o][0], apexY = kCorners[o][1];
            start = 90.0f - 90.0f * f, turn = 90;
            break;
        }
        case FillKind::Radial180: {
            constexpr float kEdges[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            apexX = kEdges[o][0], apexY = kEdges[o][1];
            start = 180.0f - 90.0f * f, turn = 180;
            break;
        }
        default:
            start = -90.0f + 90.0f * f;
            break;
    }
    const float sweep = turn * fill.amount;
    return {{apexX, apexY}, start - sweep, sweep};  // clockwise from `start`
}

}  // namespace detail

// The triangles of `shape` over a rectangle of `size` pixels, in the rectangle's unit square,
// cut to `fill`; returns the number of vertices written (three a triangle).
inline int ShapeTriangles(UIShape shape, Vector2 size, const UIFill& fill, std::span<Vector2> out) {
    using detail::Polygon;
    std::array<Vector2, detail::kMaxOutline> outline{};
    const int n = detail::Outline(shape, size, outline);
    const float amount = std::isnan(fill.amount) ? 0.0f : std::clamp(fill.amount, 0.0f, 1.0f);
    if (fill.kind != FillKind::None && amount <= 0.0f) return 0;
    const bool radial = fill.kind == FillKind::Radial90 || fill.kind == FillKind::Radial180 ||
                        fill.kind == FillKind::Radial360;
    UIFill f = fill;
    f.amount = amount;
    const detail::Pie pie = detail::PieOf(f);
    // A sweep over half a turn is not convex: cut it into two halves that are.
    const int pieces = radial ? (pie.sweep > 180.0f ? 2 : 1) : 1;

    int written = 0;
    const Vector2 centre{0.5f, 0.5f};
    for (int i = 0; i < n; ++i) {
        for (int piece = 0; piece < pieces; ++piece) {
            Polygon tri;
            tri.n = 3;
            tri.p[0] = centre;
            tri.p[1] = outline[static_cast<size_t>(i)];
            tri.p[2] = outline[static_cast<size_t>((i + 1) % n)];
            if (fill.kind == FillKind::Horizontal) {
                if (fill.origin % 2 == 0) {
                    tri.Clip({amount, 0}, {-1, 0});
                } else {
                    tri.Clip({1 - amount, 0}, {1, 0});
                }
            } else if (fill.kind == FillKind::Vertical) {
                if (fill.origin % 2 == 0) {
                    tri.Clip({0, amount}, {0, -1});
                } else {
                    tri.Clip({0, 1 - amount}, {0, 1});
                }
            } else if (radial && amount < 1.0f) {
                const float half = pie.sweep / static_cast<float>(pieces);
                const float a0 = pie.from + half * static_cast<float>(piece), a1 = a0 + half;
                const Vector2 d0 = detail::Direction(a0), d1 = detail::Direction(a1);
                tri.Clip(pie.apex, {-d0.y, d0.x});  // anticlockwise of a0
                tri.Clip(pie.apex, {d1.y, -d1.x});  // clockwise of a1
            } else if (piece > 0) {
                continue;
            }
            written = detail::EmitFan(tri, out, written);
        }
    }
    return written;
}

}  // namespace engine::sdl

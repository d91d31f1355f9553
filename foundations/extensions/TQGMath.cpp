/*
 * Reduces each closest-point query to one parameter t, the projection of the point along a..b, and
 * varies only how t is limited: lines leave it free, segments clamp it to 0..1 and rays cut it off
 * below 0. The 2D forms lift their inputs to z = 0 to share that computation. Circle intersection
 * stands apart and works from the distance between the centers.
 */
#include "foundations/extensions/TQGMath.h"

#include <algorithm>
#include <cmath>

namespace Thornquill {

using engine::Vector2;
using engine::Vector3;

float TQGMath::GetClosestPointNormalizedDistance(Vector3 a, Vector3 b, Vector3 point) {
    const Vector3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A zero-length line is the point a; dividing would give NaN.
    if (lengthSquared == 0.0f) return 0.0f;
    // Dividing by the squared length makes the result a fraction of ab, whatever its length: a =
    // (0, 0, 0), b = (4, 0, 0) and point = (1, 5, 0) give 4 / 16 = 0.25.
    return glm::dot(point - a, ab) / lengthSquared;
}

namespace {
Vector3 Lift(Vector2 v) {
    return {v.x, v.y, 0.0f};
}
}  // namespace

Vector2 TQGMath::ClosestPointOnLineUnclamped(Vector2 a, Vector2 b, Vector2 point) {
    return a + (b - a) * GetClosestPointNormalizedDistance(Lift(a), Lift(b), Lift(point));
}

Vector3 TQGMath::ClosestPointOnLineUnclamped(Vector3 a, Vector3 b, Vector3 point) {
    return a + (b - a) * GetClosestPointNormalizedDistance(a, b, point);
}

Vector2 TQGMath::ClosestPointOnLine(Vector2 a, Vector2 b, Vector2 point) {
    const float t = GetClosestPointNormalizedDistance(Lift(a), Lift(b), Lift(point));
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vector3 TQGMath::ClosestPointOnLine(Vector3 a, Vector3 b, Vector3 point) {
    const float t = GetClosestPointNormalizedDistance(a, b, point);
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

Vector2 TQGMath::ClosestPointOnRay(Vector2 origin, Vector2 direction, Vector2 point) {
    // t counts in multiples of direction, which therefore need not be normalized; a zero direction
    // gives t = 0 and so the origin.
    const float t =
        GetClosestPointNormalizedDistance(Lift(origin), Lift(origin + direction), Lift(point));
    return origin + direction * std::max(t, 0.0f);
}

Vector3 TQGMath::ClosestPointOnRay(Vector3 origin, Vector3 direction, Vector3 point) {
    const float t = GetClosestPointNormalizedDistance(origin, origin + direction, point);
    return origin + direction * std::max(t, 0.0f);
}

Vector3 TQGMath::ClosestPointOnRay(const engine::Ray& ray, Vector3 point) {
    return ClosestPointOnRay(ray.origin, ray.direction, point);
}

std::vector<Vector2> TQGMath::GetCircleIntersectionPoints(Vector2 center1, float radius1,
                                                          Vector2 center2, float radius2) {
    const float d = glm::distance(center1, center2);
    // Circles too far apart, one inside the other, or identical. The last two tests also rule out
    // d = 0, by which the lines below divide.
    if (d > radius1 + radius2 || d < std::abs(radius1 - radius2) ||
        (radius1 == radius2 && d == 0.0f)) {
        return {};
    }
    // a is the signed distance from center1 along the line of centers to m, the middle of the
    // chord joining both points, and h is half that chord. Two radii of 5 with centers 6 apart
    // give a = 36 / 12 = 3 and h = 4.
    const float a = (radius1 * radius1 - radius2 * radius2 + d * d) / (2 * d);
    const Vector2 m = center1 + (center2 - center1) * a / d;
    // At contact a rounds to a hair above radius1; the points then coincide instead of
    // becoming NaN.
    const float h = std::sqrt(std::max(radius1 * radius1 - a * a, 0.0f));
    const Vector2 p1{m.x + h * (center2.y - center1.y) / d, m.y - h * (center2.x - center1.x) / d};
    const Vector2 p2{m.x - h * (center2.y - center1.y) / d, m.y + h * (center2.x - center1.x) / d};
    if (d == radius1 + radius2) return {p1};
    return {p1, p2};
}

}  // namespace Thornquill

// Math types of the engine: vectors, quaternions, colours, rectangles and boxes.
//
// Coordinates are x right, y up, z forward (left-handed); angles are in degrees. Euler angles
// are applied z, then x, then y, so a positive yaw turns +z towards +x (to the right).
//
//   engine::Quaternion q = engine::Euler({0, 30, 0});   // yaw 30 degrees right
//   engine::Vector3 fwd = q * engine::kForward;
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Vector2Int = glm::ivec2;
using Vector3Int = glm::ivec3;

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};
inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Axis-aligned box given by centre and size.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    Vector3 Extents() const { return size * 0.5f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Euler angles in degrees (applied z, then x, then y) to a rotation.
Quaternion Euler(Vector3 degrees);
// The Euler angles of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// An angle in degrees brought into (-180, 180].
float SignedAngle(float degrees);

}  // namespace engine

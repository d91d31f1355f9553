// TrailRenderer: a fading ribbon behind its object. While `emitting` it records the object's
// world position into a fixed ring of points (a new point once the object has moved
// `minVertexDistance` from the previous one; the newest point follows the object). A point is
// dropped `time` seconds of scaled time after it was recorded, so the ribbon outlasts the end of
// emission by up to `time`. Drawn flat on the ground plane, `width` across, in the material's
// colour, fading to transparent with age.
//
//   auto& trail = object.AddComponent<engine::TrailRenderer>();
//   trail.material = &oil;  trail.emitting = true;
//   trail.AppendRibbon(engine::Time::Now(), vertices, strips);   // the renderer's geometry
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Assets.h"

namespace engine {

class TrailRenderer : public Component {
    ENGINE_COMPONENT(TrailRenderer)
public:
    static constexpr int kCapacity = 128;  // points; the oldest go first when it is full

    bool emitting = true;
    float time = 5;  // seconds a point lasts
    Ref<Material> material;
    float width = 0.25f;
    float minVertexDistance = 1.0f;  // so that 128 points hold a few seconds at driving speed

    struct Point {
        Vector3 position{0.0f};
        double time = 0;           // Time::Now() when recorded
        bool startsStrip = false;  // first point of an emission: not joined to the one before
    };
    int pointCount() const { return count_; }
    // i in [0, pointCount()), 0 the oldest.
    const Point& PointAt(int i) const {
        return points_[static_cast<size_t>((first_ + i) % kCapacity)];
    }
    void Clear();

    // The ribbon as triangle strips: two vertices per point (left, then right of the path, as
    // seen travelling along it), a strip per unbroken run of two or more points.
    struct RibbonVertex {
        Vector3 position{0.0f};
        Color color;
    };
    struct RibbonStrip {
        int first = 0, count = 0;  // in the vertices appended
    };
    void AppendRibbon(double now, std::vector<RibbonVertex>& vertices,
                      std::vector<RibbonStrip>& strips) const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnDisable() override { recording_ = false; }
    void OnLateFrame() override;

private:
    Point& Newest() { return points_[static_cast<size_t>((first_ + count_ - 1) % kCapacity)]; }
    void Push(const Point& p);
    void Record(Vector3 at, double now);

    std::array<Point, kCapacity> points_{};
    int first_ = 0, count_ = 0;
    bool recording_ = false;  // the newest point belongs to the emission going on
};

}  // namespace engine

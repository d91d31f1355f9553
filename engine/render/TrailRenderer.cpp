/*
 * Records an object's path as timed points in a ring buffer and turns them into ribbon geometry.
 * Each late frame first drops expired points from the old end and then, while emitting, moves the
 * newest point or pushes another. AppendRibbon only reads the ring, cutting it wherever a point
 * starts a new strip.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::Fields(FieldVisitor& v) {
    Visit(v, "emitting", emitting);
    Visit(v, "time", time);
    Visit(v, "material", material);
    Visit(v, "width", width);
    Visit(v, "minVertexDistance", minVertexDistance);
}

void TrailRenderer::Clear() {
    first_ = count_ = 0;
    recording_ = false;
}

void TrailRenderer::Push(const Point& p) {
    if (count_ == kCapacity) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    // The count goes up first because Newest() finds its slot from it.
    ++count_;
    Newest() = p;
}

void TrailRenderer::OnLateFrame() {
    const double now = Time::Now();
    while (count_ > 0 && now - PointAt(0).time >= time) {
        first_ = (first_ + 1) % kCapacity;
        --count_;
    }
    // With no points left there is no head for Record to compare with, so the next one must start
    // a strip.
    if (count_ == 0) recording_ = false;
    if (emitting) {
        Record(sceneObject().Position(), now);
    } else {
        recording_ = false;
    }
}

void TrailRenderer::Record(Vector3 at, double now) {
    if (!recording_) {
        Push({at, now, true});
        recording_ = true;
        return;
    }
    // With a step of 1, a previous point at 0 and the head at 0.9, an object at 1.2 leaves the
    // head there and pushes a new point. A strip's first point is never moved, so the ribbon stays
    // anchored where emission began.
    Point& head = Newest();
    // The head follows the object until it is a full step from the point before it.
    if (count_ >= 2 && !head.startsStrip &&
        glm::distance(PointAt(count_ - 2).position, at) < minVertexDistance) {
        head.position = at;
        head.time = now;
    } else if (at != head.position) {
        Push({at, now, false});
    }
}

void TrailRenderer::AppendRibbon(double now, std::vector<RibbonVertex>& vertices,
                                 std::vector<RibbonStrip>& strips) const {
    const Color base = material ? material->color : Color{1, 1, 1, 1};
    const float half = width * 0.5f;
    int begin = 0;
    while (begin < count_) {
        int end = begin + 1;
        while (end < count_ && !PointAt(end).startsStrip)
            ++end;
        if (end - begin >= 2) {
            RibbonStrip strip{static_cast<int>(vertices.size()), 2 * (end - begin)};
            Vector3 side = kRight;  // kept from the last point whose path had a direction
            for (int i = begin; i < end; ++i) {
                const Point& p = PointAt(i);
                // The direction spans both neighbours, clamped to this strip so that its end
                // points use just one.
                Vector3 along = PointAt(std::min(i + 1, end - 1)).position -
                                PointAt(std::max(i - 1, begin)).position;
                along.y = 0;
                // A path without ground movement, such as a purely vertical one, has no direction
                // to divide by and keeps the previous side. Travel along +z gives a side of +x.
                if (const float length = glm::length(along); length > 1e-6f)
                    side = Vector3{along.z, 0, -along.x} / length;
                Color c = base;
                const float age = static_cast<float>(now - p.time);
                // With a time of 5, a point 2 seconds old keeps 0.6 of the base alpha.
                c.a *= time > 0.0f ? std::clamp(1.0f - age / time, 0.0f, 1.0f) : 0.0f;
                vertices.push_back({p.position - side * half, c});
                vertices.push_back({p.position + side * half, c});
            }
            strips.push_back(strip);
        }
        begin = end;
    }
}

}  // namespace engine

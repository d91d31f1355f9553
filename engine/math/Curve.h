// Curve: a key-framed curve, a time-ordered list of key frames evaluated by cubic Hermite
// interpolation. Before the first key it holds the first key's value, after the last key the
// last key's value; a curve of one key is constant and an empty curve evaluates to 0.
//
//   engine::Curve ease{{0, 0, 0, 0}, {1, 1, 0, 0}};   // (time, value, in-, out-tangent)
//   float progress = ease.Evaluate(0.25f);             // 0.15625, a smooth step
//
// Each interval uses only its left key's out-tangent and its right key's in-tangent, so a key
// whose two tangents differ makes a corner.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

class FieldVisitor;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key, value units per time unit
    float outTangent = 0;  // slope leaving the key

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
    Curve(std::initializer_list<Keyframe> keys);
    explicit Curve(std::vector<Keyframe> keys);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    const Keyframe& operator[](size_t i) const { return keys_[i]; }

    // Inserts the key after any keys of equal or lower time; returns its index.
    size_t AddKey(const Keyframe& key);
    void RemoveKey(size_t index);

    float Evaluate(float time) const;

    // Reflection lists the keys from its own side (engine/reflect/MathFields.h).
    friend void RecordFields(FieldVisitor& v, Curve& curve);

    friend bool operator==(const Curve&, const Curve&) = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

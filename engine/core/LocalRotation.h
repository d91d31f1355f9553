// LocalRotation: a scene object's local rotation. It reads and writes as a quaternion, and it can
// hold turns not applied yet: DeferTurn(t) stands for `q = normalize(t * q)`, and the deferred
// turns are applied, in order and with the same float operations, when the value is next read.
// So an object spun every physics step that nothing reads in between (a coin ahead of the car,
// headless) costs a count per step, and every reader still sees the bits of turning each step.
//
//   o.SetLocalRotation(engine::Euler({0, 30, 0}));   // a write drops the deferred turns
//   o.DeferLocalTurn(turn);                           // once per step
//   engine::Quaternion q = o.localRotation();         // applies them first
//
// Every read goes through the conversion (or Get()), so none sees a value behind its turns.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/math/Math.h"

namespace engine {

class LocalRotation {
public:
    // How far from unit length (squared) a rotation may be and still count as a pure turn.
    static constexpr float kUnitTolerance = 1e-4f;

    LocalRotation() = default;
    LocalRotation(const Quaternion& q) : value_(q) {}  // NOLINT: reads and writes as a quaternion
    LocalRotation(const LocalRotation& other) : value_(other.Get()) {}
    LocalRotation& operator=(const LocalRotation& other) { return *this = other.Get(); }
    LocalRotation& operator=(const Quaternion& q) {
        value_ = q;
        pending_ = 0;
        return *this;
    }

    operator const Quaternion&() const { return Get(); }  // NOLINT: as above
    const Quaternion& Get() const {
        if (pending_ != 0) Settle();
        return value_;
    }

    // Turns by `turn` from the left and renormalises, when next read. A different turn applies
    // the ones deferred before it first, so the order stays.
    void DeferTurn(const Quaternion& turn);
    bool HasDeferredTurns() const { return pending_ != 0; }
    // The value when no turns wait, else null: for a check that must make no call.
    const Quaternion* IfSettled() const { return pending_ == 0 ? &value_ : nullptr; }
    // Whether the value is of unit length within kUnitTolerance; with turns deferred, answered
    // without applying them when the value they start from and the turn are both of unit length
    // (each turn renormalises, so every value after them is too).
    bool IsUnit() const;

private:
    static bool Unit(const Quaternion& q) {
        return std::abs(glm::dot(q, q) - 1.0f) <= kUnitTolerance;
    }
    void Settle() const;
    // DeferTurn past its common case: the first turn, or one that differs from those waiting.
    void DeferAnotherTurn(const Quaternion& turn);

    mutable Quaternion value_ = kIdentity;  // behind by pending_ turns
    Quaternion turn_ = kIdentity;
    mutable uint32_t pending_ = 0;
    bool unitTurns_ = false;  // value_ and turn_ were of unit length when the first was deferred
};

inline bool operator==(const LocalRotation& a, const Quaternion& b) {
    return a.Get() == b;
}
inline Quaternion operator*(const LocalRotation& a, const Quaternion& b) {
    return a.Get() * b;
}
inline Quaternion operator*(const Quaternion& a, const LocalRotation& b) {
    return a * b.Get();
}
inline Quaternion operator*(const LocalRotation& a, const LocalRotation& b) {
    return a.Get() * b.Get();
}
inline Vector3 operator*(const LocalRotation& a, const Vector3& v) {
    return a.Get() * v;
}

inline void LocalRotation::DeferTurn(const Quaternion& turn) {
    // Another of the same turn, as a rule: a count.
    if (pending_ != 0 && pending_ != UINT32_MAX &&
        std::memcmp(&turn, &turn_, sizeof(Quaternion)) == 0) {
        ++pending_;
        return;
    }
    DeferAnotherTurn(turn);
}

inline bool LocalRotation::IsUnit() const {
    if (pending_ != 0 && unitTurns_) return true;
    return Unit(Get());
}

}  // namespace engine

#include "engine/math/Curve.h"

#include <algorithm>

namespace engine {

namespace {
bool EarlierTime(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}
}  // namespace

Curve::Curve(std::initializer_list<Keyframe> keys) : Curve(std::vector<Keyframe>(keys)) {}

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), EarlierTime);
}

size_t Curve::AddKey(const Keyframe& key) {
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key, EarlierTime);
    // Insertion may reallocate: take begin() only after it.
    const auto inserted = keys_.insert(at, key);
    return static_cast<size_t>(inserted - keys_.begin());
}

void Curve::RemoveKey(size_t index) {
    if (index < keys_.size()) keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as negations so that a NaN time lands on the first key instead of indexing
    // past the end.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (!(time < keys_.back().time)) return keys_.back().value;

    // The interval [L, R) holding the time: L.time <= time < R.time, so its width is above 0
    // even where keys share a time. Curves hold a handful of keys, so a scan is quickest.
    size_t r = 1;
    while (!(time < keys_[r].time))
        ++r;
    const Keyframe& left = keys_[r - 1];
    const Keyframe& right = keys_[r];

    const float d = right.time - left.time;
    const float s = (time - left.time) / d;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * left.value + (s3 - 2 * s2 + s) * d * left.outTangent +
           (s3 - s2) * d * right.inTangent + (-2 * s3 + 3 * s2) * right.value;
}

}  // namespace engine

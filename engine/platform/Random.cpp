#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
}

// PCG32 (XSH-RR), seeded as in its reference implementation so published vectors apply.
void RandomGenerator::Seed(std::uint64_t seed, std::uint64_t stream) {
    state_ = 0;
    increment_ = (stream << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

void RandomGenerator::SetState(const StateData& s) {
    state_ = s.state;
    increment_ = s.increment | 1u;  // the increment must be odd for a full period
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span fits in 32 bits even for the full int range.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift with rejection of the short first zone (Lemire): exactly uniform.
    std::uint64_t product = static_cast<std::uint64_t>(NextUInt()) * span;
    auto low = static_cast<std::uint32_t>(product);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(product >> 32u));
}

float RandomGenerator::Value() {
    // The top 24 bits are exact in a float; the correctly rounded division by 2^24 - 1 gives
    // 0 and 1 themselves at the ends.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    // This form cannot overflow for far-apart bounds and gives each bound exactly at t = 0, 1.
    float value = (1.0f - t) * minInclusive + t * maxInclusive;
    float low = std::min(minInclusive, maxInclusive);
    float high = std::max(minInclusive, maxInclusive);
    return std::clamp(value, low, high);
}

RandomGenerator& Random::Generator() {
    static RandomGenerator shared;
    return shared;
}

}  // namespace engine

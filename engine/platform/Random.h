// Random numbers: the engine's one seeded generator, the same sequence for a seed on every
// platform (PCG32 with our own range mapping; no std distributions, whose output differs
// between standard libraries).
//
//   engine::Random::Seed(42);
//   int lane = engine::Random::Range(0, 3);            // 0, 1 or 2
//   float speed = engine::Random::Range(2.0f, 5.0f);   // both ends included
//
// `Random` is the shared generator used by game code; `RandomGenerator` is the same thing as an
// instance, for code that needs a stream of its own. Before any Seed() the shared generator
// starts from a fixed seed, so runs are repeatable unless the program seeds it.
#pragma once

#include <cstdint>

namespace engine {

class RandomGenerator {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t kDefaultStream = 0xda3e39cb94b95bdbULL;

    explicit RandomGenerator(std::uint64_t seed = kDefaultSeed,
                             std::uint64_t stream = kDefaultStream) {
        Seed(seed, stream);
    }

    void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);

    // The next raw 32-bit output.
    std::uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive), without modulo bias; minInclusive when
    // maxExclusive <= minInclusive. Every int range works, including the full one.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive]; the bounds may come in either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends included, in steps of 2^-24.
    float Value();

    // The whole generator state; SetState(State()) resumes the same sequence.
    struct StateData {
        std::uint64_t state;
        std::uint64_t increment;
        bool operator==(const StateData&) const = default;
    };
    StateData State() const { return {state_, increment_}; }
    void SetState(const StateData& s);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

class Random {
public:
    static void Seed(std::uint64_t seed) { Generator().Seed(seed); }
    static int Range(int minInclusive, int maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Generator().Value(); }
    static RandomGenerator::StateData State() { return Generator().State(); }
    static void SetState(const RandomGenerator::StateData& s) { Generator().SetState(s); }

    // The shared generator itself.
    static RandomGenerator& Generator();
};

}  // namespace engine

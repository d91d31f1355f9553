/*
 * Computes tiling coverage patterns by evaluating a formula at each texel centre and storing the
 * result as one byte; unknown names and sizes of zero or less give an empty vector.
 */
#include "engine/backend/sdl/UIPatterns.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::sdl {

std::vector<unsigned char> PatternPixels(std::string_view name, int size) {
    const bool stripes = name == "Stripes", dots = name == "Dots";
    if ((!stripes && !dots) || size <= 0) return {};
    std::vector<unsigned char> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    const float n = static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n,
                        v = (static_cast<float>(y) + 0.5f) / n;
            float cover = 0.0f;
            if (stripes) {
                // Two stripes across the tile, along the diagonal, so the tile repeats seamlessly.
                const float wave = std::sin(2.0f * std::numbers::pi_v<float> * 2.0f * (u + v));
                // The gain of 1.5 saturates the wave beyond a third either way, leaving flat
                // stripes with soft edges.
                cover = std::clamp(0.5f + wave * 1.5f, 0.0f, 1.0f);
            } else {
                // Four cells a side, measured from each cell's centre. Coverage is full within
                // about 0.217 of a cell and fades to nothing at 0.3.
                const float du = std::fmod(u * 4.0f, 1.0f) - 0.5f,
                            dv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
                cover = std::clamp((0.3f - std::sqrt(du * du + dv * dv)) * 12.0f, 0.0f, 1.0f);
            }
            px[static_cast<size_t>(y * size + x)] =
                static_cast<unsigned char>(cover * 255.0f + 0.5f);
        }
    }
    return px;
}

}  // namespace engine::sdl

/*
 * Shrinks an RGBA8 image to half its size by averaging each channel over 2 x 2 texels.
 */
#include "engine/render/Mipmap.h"

#include <algorithm>

namespace engine {

std::vector<uint8_t> HalfSize(std::span<const uint8_t> rgba, int width, int height) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // An empty or too short source gives a zero-filled image of the target size.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return out;
    const auto at = [&](int x, int y, int c) {
        // Clamping matters when a side is 1, where 2 * x + 1 would read past the edge. An odd side
        // of 5 gives 2 texels from columns 0 to 3.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return static_cast<unsigned>(
            rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                     4 +
                 static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                const unsigned sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) +
                                     at(2 * x, 2 * y + 1, c) + at(2 * x + 1, 2 * y + 1, c);
                // Adding 2 rounds to nearest: a sum of 6 gives 2, and the largest, 1020, gives
                // 255.
                out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 +
                    static_cast<size_t>(c)] = static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

}  // namespace engine

#include "engine/render/SurfacePattern.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// How much of [a, b) the interval [lo, hi) covers, as a fraction of b - a.
float Overlap(float a, float b, float lo, float hi) {
    return std::max(0.0f, std::min(b, hi) - std::max(a, lo)) / (b - a);
}

// How much of the texel row [a, b) along z a dashed stripe paints, the dashes repeating every
// `period` from `phase`; [a, b) is shorter than a period.
float DashCover(const PatternStripe& s, float a, float b) {
    if (s.dash <= 0.0f) return 1.0f;
    const float period = s.dash + std::max(0.0f, s.gap);
    const float start = s.phase + period * std::floor((a - s.phase) / period);
    float cover = 0.0f;
    for (float d = start - period; d < b; d += period)
        cover += Overlap(a, b, d, d + s.dash);
    return std::min(1.0f, cover);
}

// A fixed scatter of texel values in [-1, 1], the same on every machine.
float Grain(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x9E3779B1u ^ (y + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0xC2B2AE3Du;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<uint8_t> SurfacePattern::Rasterise(int across, int along) const {
    std::vector<uint8_t> texels(static_cast<size_t>(std::max(0, across) * std::max(0, along)) * 4);
    if (across <= 0 || along <= 0 || size.x <= 0.0f || size.y <= 0.0f) return texels;
    const float dx = size.x / static_cast<float>(across), dz = size.y / static_cast<float>(along);
    for (int j = 0; j < along; ++j) {
        const float z0 = static_cast<float>(j) * dz;
        for (int i = 0; i < across; ++i) {
            // Texel i spans x from -size.x / 2, so the centre line x = 0 falls mid-texture.
            const float x0 = static_cast<float>(i) * dx - 0.5f * size.x;
            // The grain first: a darker or lighter fleck of the bare surface.
            const float g = grain * Grain(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
            float r = g > 0.0f ? g : 0.0f, gr = r, b = r, a = std::abs(g);
            for (const PatternStripe& s : stripes) {
                const float half = 0.5f * s.width;
                // The stripe and its copies a pattern's width either side, so it wraps.
                float cover = 0.0f;
                for (float shift : {-size.x, 0.0f, size.x})
                    cover += Overlap(x0, x0 + dx, s.centre - half + shift, s.centre + half + shift);
                cover = std::min(1.0f, cover);
                if (cover <= 0.0f) continue;
                cover *= DashCover(s, z0, z0 + dz) * s.color.a;
                // Over what is there, premultiplied.
                r = s.color.r * cover + r * (1.0f - cover);
                gr = s.color.g * cover + gr * (1.0f - cover);
                b = s.color.b * cover + b * (1.0f - cover);
                a = cover + a * (1.0f - cover);
            }
            uint8_t* t = &texels[(static_cast<size_t>(j) * static_cast<size_t>(across) +
                                  static_cast<size_t>(i)) *
                                 4];
            t[0] = Byte(r);
            t[1] = Byte(gr);
            t[2] = Byte(b);
            t[3] = Byte(a);
        }
    }
    return texels;
}

}  // namespace engine

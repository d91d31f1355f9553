// Mipmap: the next smaller level of an RGBA8 image, each texel the mean of the 2 x 2 it covers,
// its sides halved and rounded down as GL sizes levels (a side of 1 stays 1, its texel counted
// twice), so a renderer can upload a whole chain made on the CPU. Driver-made mipmaps cost a
// software rasteriser a blit program built on first use, tens of milliseconds on the first
// frame.
// Averaging is right for premultiplied texels (SurfacePattern::Rasterise).
//
//   std::vector<uint8_t> next = HalfSize(texels, width, height);   // max(1, w/2) x max(1, h/2)
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

std::vector<uint8_t> HalfSize(std::span<const uint8_t> rgba, int width, int height);

}  // namespace engine

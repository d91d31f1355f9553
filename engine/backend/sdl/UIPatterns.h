// UIPatterns: the textures a raw image can name, made in code (the interface has no image
// files): single-channel, tiling, read as a coverage the image's colour is multiplied by.
//   "Stripes"  soft diagonal stripes
//   "Dots"     a grid of soft dots
// Any other name has no pattern (the raw image draws flat, in its colour).
//
//   std::vector<unsigned char> px = PatternPixels("Stripes", 64);  // 64 x 64, empty if unknown
#pragma once

#include <string_view>
#include <vector>

namespace engine::sdl {

std::vector<unsigned char> PatternPixels(std::string_view name, int size);

}  // namespace engine::sdl

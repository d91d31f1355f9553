// SurfacePattern: paint laid on the ground under a material's surfaces (a road's lane markings
// and edges): stripes running along z, each solid or dashed, over a fine grain, the whole
// repeating every `size` metres across x and along z. The renderer turns it into a mipmapped
// texture once, the first time it draws it, and maps it by world position, so the paint stays
// put on the ground while the track passes under the camera. No image file: the texels come from
// these fields (Rasterise), so a designer tunes the markings in data.
//
//   pattern.size = {12, 8};
//   pattern.stripes = {{.centre = 0, .width = 0.2f, .dash = 4, .color = white}};
//   material.pattern = &pattern;
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/math/Math.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

struct PatternStripe {
    float centre = 0.0f;  // metres across from x = 0
    float width = 0.1f;
    float dash = 0.0f;  // metres painted along, then `gap` bare; 0 paints it solid
    float gap = 0.0f;
    float phase = 0.0f;       // metres along z where the first dash begins
    Color color{1, 1, 1, 1};  // alpha is the paint's cover
    void Fields(FieldVisitor& v) {
        Visit(v, "centre", centre);
        Visit(v, "width", width);
        Visit(v, "dash", dash);
        Visit(v, "gap", gap);
        Visit(v, "phase", phase);
        Visit(v, "color", color);
    }
};

class SurfacePattern : public DataAsset {
    ENGINE_ASSET(SurfacePattern)
public:
    using DataAsset::DataAsset;
    Vector2 size{12.0f, 8.0f};  // metres across x and along z before the pattern repeats
    float grain = 0.0f;         // how far a texel's brightness strays, 0 to 1
    std::vector<PatternStripe> stripes;

    // The texture's texels, `across` by `along` (rows along z), premultiplied RGBA: the paint's
    // colour times its cover, and the cover in alpha, so the surface's own colour shows through
    // as colour * (1 - alpha) + paint, and mipmaps average it correctly. Each stripe's edges are
    // weighed by how much of a texel they cover, so a stripe narrower than a texel still shows.
    std::vector<uint8_t> Rasterise(int across, int along) const;

    void Fields(FieldVisitor& v) override {
        Visit(v, "size", size);
        Visit(v, "grain", grain);
        Visit(v, "stripes", stripes);
    }
};

}  // namespace engine

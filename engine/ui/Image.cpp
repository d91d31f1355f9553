/*
 * Exposes the sprite and fill settings to the field visitor and limits the fill amount set from
 * code.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/FieldVisitor.h"

namespace engine {

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    Visit(v, "sprite", sprite);
    Visit(v, "type", type);
    Visit(v, "fillMethod", fillMethod);
    Visit(v, "fillOrigin", fillOrigin);
    Visit(v, "fillAmount", fillAmount_);
    Visit(v, "preserveAspect", preserveAspect);
}

void Image::SetFillAmount(float amount) {
    // NaN is tested first because std::clamp's comparisons would both be false and let it through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine

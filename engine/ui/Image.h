// Image: an interface graphic that shows a sprite (by name). A filled image shows only part of
// its sprite, from 0 (nothing) to 1 (all), along its fill method, e.g. a progress bar.
//
//   auto& bar = obj.AddComponent<engine::Image>();
//   bar.sprite = "progress";
//   bar.type = engine::Image::Type::Filled;
//   bar.SetFillAmount(0.25f);            // clamped to 0..1
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type : int32_t { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod : int32_t {
        Horizontal = 0,
        Vertical = 1,
        Radial90 = 2,
        Radial180 = 3,
        Radial360 = 4
    };

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin = 0;
    bool preserveAspect = false;

    void Fields(FieldVisitor& v) override;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number empties the fill.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine

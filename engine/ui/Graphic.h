// Graphic: the base of every visible interface element (images, raw images, texts). It has a
// colour, a tint that selectables set to show their state, and whether the pointer can hit it.
// A graphic is drawn, and hit, only under a canvas and with a UITransform on its object.
//
//   auto& g = obj.AddComponent<engine::Image>();    // any Graphic
//   g.color = {1, 0, 0, 0.5f};
//   g.raycastTarget = false;                        // the pointer passes through
//   engine::Color shown = g.EffectiveColor();       // colour x tint, alpha x alpha groups
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class UITransform;
class Canvas;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // Multiplies the colour; set by a selectable's colour transition, not a designer field.
    Color tint{1, 1, 1, 1};

    void Fields(FieldVisitor& v) override;

    UITransform* Transform() const;
    Canvas* GetCanvas() const;
    // color x tint, with the alpha also multiplied by the alpha groups above, clamped to 0..1.
    Color EffectiveColor() const;
    // Whether the pointer at `screenPoint` hits this graphic, ignoring what lies above it.
    bool IsHitBy(Vector2 screenPoint) const;
};

}  // namespace engine

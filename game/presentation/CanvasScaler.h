// CanvasScaler: lets the interface be laid out once for a reference screen (portrait 540 x 960)
// and fit any other. Put on a full-screen element under the root canvas; every frame it scales
// that element by the smaller of the two safe-area-to-reference ratios and resizes it to cover
// the screen's safe area exactly in its own units, so what is anchored to an edge stays at that
// edge, clear of notches and system bars, and what is sized in reference pixels keeps its
// proportions. Where the display's density is known, one reference pixel is never larger than
// `maxReferencePixelInches`, so a large or low-density screen (a tablet, a monitor) shows the
// interface at a readable size instead of blowing it up; phones fit by their width.
//
//   auto& content = scene.CreateObject("Content", &canvas);
//   content.AddComponent<engine::UITransform>();   // anchors and size are set by the scaler
//   content.AddComponent<CanvasScaler>();
#pragma once

#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/math/RectInt.h"
#include "engine/ui/UITransform.h"

class CanvasScaler : public engine::Component {
    ENGINE_COMPONENT(CanvasScaler)
public:
    engine::Vector2 referenceSize{540.0f, 960.0f};
    // A desktop monitor's pixel (96 dpi): the 540 x 960 window's interface at its own size.
    float maxReferencePixelInches = 1.0f / 96.0f;

    // The scale for a safe area of `safe` pixels on a display of `dpi` (0: unknown).
    float ScaleFor(engine::Vector2 safe, float dpi) const;

    void Apply();
    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override { Apply(); }
    // Late in the frame, so a resize during the frame is caught before drawing; a frame whose
    // screen and settings are those of the last layout leaves it as it is.
    void OnLateFrame() override;

private:
    // What a layout was made from.
    struct Inputs {
        engine::Vector2 referenceSize{0.0f};
        float maxReferencePixelInches = 0.0f;
        int width = 0, height = 0;
        engine::RectInt safeArea;
        float dpi = 0.0f;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };
    Inputs CurrentInputs() const;

    Inputs applied_;
    engine::Ref<engine::UITransform> laidOut_;  // the element the last layout was written to
};

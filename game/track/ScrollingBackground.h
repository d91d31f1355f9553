// ScrollingBackground: scrolls an interface raw image's texture by moving its uv rectangle,
// scrollSpeed texture units per second of real time, so it goes on while the game is paused.
//
//   auto& s = panel.AddComponent<ScrollingBackground>();
//   s.image = &rawImage;
//   s.scrollSpeed = {0.05f, 0};
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/RawImage.h"

class ScrollingBackground : public engine::Component {
    ENGINE_COMPONENT(ScrollingBackground)
public:
    engine::Ref<engine::RawImage> image;
    engine::Vector2 scrollSpeed{0.0f};

    engine::Ref<engine::RawImage> Image() const { return image; }
    engine::Vector2 ScrollSpeed() const { return scrollSpeed; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFrame() override;
};

// RawImage: an interface graphic that shows a texture (by name) through a uv rectangle, the
// part of the texture drawn, in texture units. Moving the rectangle scrolls the texture.
//
//   auto& bg = obj.AddComponent<engine::RawImage>();
//   bg.texture = "clouds";
//   bg.uvRect.x += 0.1f * dt;             // scroll right to left
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
public:
    std::string texture;
    Rect uvRect{0, 0, 1, 1};

    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        Visit(v, "texture", texture);
        Visit(v, "uvRect", uvRect);
    }
};

}  // namespace engine

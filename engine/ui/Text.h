// Text: an interface graphic that shows a line or block of text in the graphic's colour.
//
//   auto& label = obj.AddComponent<engine::Text>();
//   label.text = "120 m";
//   label.fontSize = 48;
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    enum class Alignment : int32_t { Left = 0, Center = 1, Right = 2 };

    std::string text;
    std::string font;
    int32_t fontSize = 36;
    Alignment alignment = Alignment::Center;

    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        Visit(v, "text", text);
        Visit(v, "font", font);
        Visit(v, "fontSize", fontSize);
        Visit(v, "alignment", alignment);
    }
};

}  // namespace engine

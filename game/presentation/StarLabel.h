// StarLabel: the label under an end-screen star, reading the star's required score (written
// once, on the star) as "<score>m" whenever it is enabled.
//
//   auto& label = goal.AddComponent<StarLabel>();
//   label.star = &star;  label.text = &goalText;
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/presentation/StarBehaviour.h"

class StarLabel : public engine::Component {
    ENGINE_COMPONENT(StarLabel)
public:
    engine::Ref<StarBehaviour> star;
    engine::Ref<engine::Text> text;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "star", star);
        engine::Visit(v, "text", text);
    }

protected:
    void OnEnable() override {
        if (star && text) text->text = std::to_string(star->requiredScore) + "m";
    }
};

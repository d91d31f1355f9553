// InputWording: a text that names what the player presses, touch or keys, following the kind of
// their latest press (engine::InputSystem::LastPressKind): "Tap II to resume" on a phone, the
// keys on a desktop. The texts are content; it rewrites its text only when the kind changes.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"

class InputWording : public engine::Component {
    ENGINE_COMPONENT(InputWording)
public:
    engine::Ref<engine::Text> text;
    std::string touchText;
    std::string keysText;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override { Word(true); }
    void OnFrame() override { Word(false); }

private:
    void Word(bool always);
    engine::InputKind shown_ = engine::InputKind::Keys;
};

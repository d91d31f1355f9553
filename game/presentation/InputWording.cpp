/*
 * Chooses between two wordings by the kind of the latest press, once on enable and then whenever
 * that kind changes.
 */
#include "game/presentation/InputWording.h"

#include "engine/reflect/FieldVisitor.h"

void InputWording::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "text", text);
    engine::Visit(v, "touchText", touchText);
    engine::Visit(v, "keysText", keysText);
}

void InputWording::Word(bool always) {
    const engine::InputKind kind = engine::InputSystem::LastPressKind();
    // On enable the write is forced, since shown_ starts at a default that says nothing about what
    // the text holds.
    if (!text || (!always && kind == shown_)) return;
    shown_ = kind;
    text->text = kind == engine::InputKind::Touch ? touchText : keysText;
}

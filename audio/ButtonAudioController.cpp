/*
 * Passes the sound of a pointer or selection event to the manager that is live at that moment,
 * keeping no reference to it.
 */
#include "audio/ButtonAudioController.h"

#include "audio/AudioManager.h"

namespace Thornquill {

void ButtonAudioController::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "onPointerDown", onPointerDown);
    engine::Visit(v, "onPointerUp", onPointerUp);
    engine::Visit(v, "onMove", onMove);
    engine::Visit(v, "onPointerExit", onPointerExit);
    engine::Visit(v, "onPointerEnter", onPointerEnter);
    engine::Visit(v, "onSelect", onSelect);
    engine::Visit(v, "onDeselect", onDeselect);
}

void ButtonAudioController::Play(const engine::Ref<SoundVariable>& sound) {
    // Tested before Live, so an empty field never triggers the missing-manager warning.
    if (!sound) return;
    if (AudioManager* audio = AudioManager::Live("ButtonAudioController")) {
        audio->PlayOneShot(*sound);
    }
}

}  // namespace Thornquill

/*
 * Reacts to GameManager's play and reset events by driving the button displays and the black
 * cover. A play event closes the buttons at once. A reset starts a routine that runs over many
 * frames and starts the fades as separate routines beside itself, so its own waits set the timing
 * and not the length of a fade.
 */
#include "game/presentation/UserInterfaceManager.h"

#include "engine/core/Singleton.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/run/GameManager.h"
#include "ui/UIDisplay.h"

namespace {
// Has to outlast the fade: at speed 2 the alpha goes from 0 to 1 in about 0.5 s, which leaves
// about 1.5 s of full black before the buttons return.
constexpr float kCoverSeconds = 2.0f;
constexpr int32_t kFadeSpeed = 2;

void OpenOrClose(const engine::Ref<engine::Image>& image, bool open) {
    // An unset image, or one whose object has no UIDisplay, is skipped, so one missing button does
    // not stop the other.
    if (!image) return;
    auto* display = image->sceneObject().GetComponent<Thornquill::UI::UIDisplay>();
    if (!display) return;
    if (open) {
        display->Open();
    } else {
        display->Close();
    }
}
}  // namespace

void UserInterfaceManager::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "InGameCanvas", InGameCanvas);
    engine::Visit(v, "MainMenuCanvas", MainMenuCanvas);
    engine::Visit(v, "Left", Left);
    engine::Visit(v, "Right", Right);
    engine::Visit(v, "Black", Black);
}

void UserInterfaceManager::OnCreate() {
    engine::ClaimInstance(Instance, *this, engine::Duplicate::StaysAlive);
}

void UserInterfaceManager::OnEnable() {
    subscriptions.Add<&UserInterfaceManager::FadeButtons>(GameManager::OnGamePlay, this);
    subscriptions.Add<&UserInterfaceManager::Reset>(GameManager::OnGameReset, this);
}

void UserInterfaceManager::FadeButtons() {
    OpenOrClose(Right, false);
    OpenOrClose(Left, false);
}

void UserInterfaceManager::RevealButtons() {
    OpenOrClose(Right, true);
    OpenOrClose(Left, true);
}

void UserInterfaceManager::Reset() {
    StartRoutine(GameReset());
}

engine::Routine UserInterfaceManager::GameReset() {
    StartRoutine(FadeToBlack(Black, true, kFadeSpeed));
    co_await engine::Seconds{kCoverSeconds};
    // Buttons and listeners change here because the cover is opaque by now; done earlier, the
    // change would show on screen.
    RevealButtons();
    OnFadeComplete.Raise();
    StartRoutine(FadeToBlack(Black, false, kFadeSpeed));
    co_await engine::Seconds{kCoverSeconds};
}

engine::Routine UserInterfaceManager::FadeToBlack(engine::Ref<engine::Image> obj, bool fade,
                                                  int32_t fadeSpeed) {
    // Only the alpha changes, and it is not clamped: the next fade starts where this one ended.
    const float speed = static_cast<float>(fadeSpeed);
    if (fade) {
        // The reference is tested again after each frame, so the loop ends if the image goes away
        // while the routine waits. At 60 frames a second each step adds about 0.033.
        while (obj && obj->color.a < 1.0f) {
            obj->color.a += engine::Time::DeltaTime() * speed;
            co_await engine::NextFrame{};
        }
    } else {
        while (obj && obj->color.a > 0.0f) {
            obj->color.a -= engine::Time::DeltaTime() * speed;
            co_await engine::NextFrame{};
        }
    }
    co_await engine::NextFrame{};
}

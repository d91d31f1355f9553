// FirstRunLesson: teaches the steering on a first launch. While the lesson is pending (the
// settings store has no "lessonDone"), the track starts with the script's open stretch; when a
// run starts the overlay shows "hold to turn" on both halves, and once the car has turned, the
// way to straighten on the half opposite its heading. When the heading is straight again the
// lesson is stored as done and the normal track follows the stretch already laid. A crash
// before that keeps it pending for the next run. ShowAgain (the settings panel) makes it pending
// again.
//
//   lesson.SetPending(false);   // machine modes: play as a returning player
#pragma once

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/PlayerController.h"
#include "game/run/LessonScript.h"
#include "game/track/SectionManager.h"

class FirstRunLesson : public engine::Component {
    ENGINE_COMPONENT(FirstRunLesson)
public:
    enum class Step { Off, Turn, Straighten, Done };
    static constexpr const char* kStoreKey = "lessonDone";
    static inline engine::Ref<FirstRunLesson> Instance;

    engine::Ref<LessonScript> script;
    engine::Ref<PlayerController> car;
    engine::Ref<SectionManager> track;
    engine::Ref<engine::SceneObject> overlay;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> leftText;
    engine::Ref<engine::Text> rightText;
    engine::Ref<engine::Image> leftHalf;
    engine::Ref<engine::Image> rightHalf;
    engine::Color hintColor{1, 1, 1, 0.35f};  // the half to press
    engine::Color idleColor{1, 1, 1, 0.08f};

    bool pending() const { return pending_; }
    Step step() const { return step_; }
    // The half the overlay asks for while straightening: -1 left, +1 right; 0 otherwise.
    int hintedSide() const { return step_ == Step::Straighten ? side_ : 0; }

    // Whether the next run teaches; between runs the track is laid again to match.
    void SetPending(bool pending);
    void ShowAgain() { SetPending(true); }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnRunStarts();
    void OnRunEnds();
    void Show(Step step, int side);
    void Finish();

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
    bool pending_ = false;
    bool laid_ = false;  // the first frame has come, so the track follows SetPending at once
    bool driving_ = false;
    Step step_ = Step::Off;
    int side_ = 0;
    double doneUntil_ = 0.0;
};

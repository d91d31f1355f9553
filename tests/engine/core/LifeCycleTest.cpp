/*
 * Components write their hook calls into a journal, and the tests compare it after loading,
 * frames, activation and destruction. Creation and enabling happen at once or at the end of a
 * load, first-frame calls wait for the next frame, and destroyed objects are freed when a frame
 * ends. Other tests cover routines, references, exceptions, delayed destruction and components
 * that override only some hooks. The time scale is shared between scenes, so a test that changes
 * it must put it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "tests/support/Recorder.h"

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using test::CountOf;
using test::Journal;
using test::Recorder;

namespace {

// The journal is set only after AddComponent returns, so create and enable calls made inside it
// are not recorded. Tests that want to see them add the recorder during a load or to an inactive
// object.
Recorder& AddRecorder(SceneObject& o, Journal& j, std::string label) {
    auto& r = o.AddComponent<Recorder>();
    r.journal = &j;
    r.label = std::move(label);
    return r;
}

// One frame of 0.02 s runs exactly one physics step with the default fixed step.
constexpr float kStep = 0.02f;

}  // namespace

TEST(LifeCycle, HooksComeInTheDocumentedOrder) {
    Journal j;
    {
        Scene scene;
        scene.BeginLoad();
        SceneObject& o = scene.CreateObject("A");
        AddRecorder(o, j, "a");
        EXPECT_TRUE(j.empty()) << "no calls while loading";
        scene.EndLoad();
        EXPECT_EQ(j, (Journal{"a.create", "a.enable"}));
        j.clear();

        scene.RunFrame(kStep);
        // First frame comes before the first physics step and the first frame call.
        EXPECT_EQ(j, (Journal{"a.first", "a.step", "a.frame", "a.late"}));
        j.clear();
        scene.RunFrame(kStep);
        EXPECT_EQ(j, (Journal{"a.step", "a.frame", "a.late"}));
        j.clear();

        scene.Destroy(o);
        EXPECT_TRUE(j.empty()) << "destroy is deferred to the end of the frame";
        scene.RunFrame(kStep);
        // No step or frame call appears: an object waiting to be freed is left out of the frame
        // that frees it.
        EXPECT_EQ(j, (Journal{"a.disable", "a.destroy"}));
    }
}

TEST(LifeCycle, InactiveObjectsGetNoCallsUntilActivated) {
    Journal j;
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    parent.SetActive(false);
    SceneObject& child = scene.CreateObject("C", &parent);
    AddRecorder(child, j, "c");
    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    EXPECT_TRUE(j.empty());

    parent.SetActive(true);
    // Creation was held back too, not just enabling, and both happen inside SetActive without
    // waiting for a frame.
    EXPECT_EQ(j, (Journal{"c.create", "c.enable"}));
    j.clear();
    scene.RunFrame(kStep);
    EXPECT_EQ(j.front(), "c.first");
}

TEST(LifeCycle, DeactivatingDisablesAndStopsRoutines) {
    Journal j;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    Recorder& r = AddRecorder(o, j, "o");
    int ticks = 0;
    // Takes the count as a parameter because a coroutine keeps its parameters in its own frame,
    // while captures stay in the lambda object.
    auto counter = [](int& n) -> engine::Routine {
        for (;;) {
            ++n;
            co_await engine::NextFrame{};
        }
    };
    const engine::RoutineHandle h = r.StartRoutine(counter(ticks));
    scene.RunFrame(kStep);
    // StartRoutine runs the body up to its first wait, which counts 1, and the frame resumes it
    // once for 2.
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(h.Running());

    j.clear();
    o.SetActive(false);
    EXPECT_EQ(j, (Journal{"o.disable"}));
    EXPECT_FALSE(h.Running());
    scene.RunFrame(kStep);
    EXPECT_EQ(ticks, 2);

    // Re-activation enables again without a second creation or first-frame call.
    j.clear();
    o.SetActive(true);
    scene.RunFrame(kStep);
    EXPECT_EQ(j, (Journal{"o.enable", "o.step", "o.frame", "o.late"}));
}

TEST(LifeCycle, DisabledComponentIsCreatedButNotEnabled) {
    Journal j;
    Scene scene;
    scene.BeginLoad();
    SceneObject& o = scene.CreateObject("O");
    Recorder& r = AddRecorder(o, j, "o");
    // Done before EndLoad, so the component is already disabled when creation takes place.
    r.SetEnabled(false);
    scene.EndLoad();
    scene.RunFrame(kStep);
    EXPECT_EQ(j, (Journal{"o.create"}));
    r.SetEnabled(true);
    scene.RunFrame(kStep);
    // The first-frame call was not used up by the frame spent disabled; it comes after the first
    // enable.
    EXPECT_EQ(j, (Journal{"o.create", "o.enable", "o.first", "o.step", "o.frame", "o.late"}));
}

TEST(LifeCycle, RefsReadAbsentOnceTheObjectIsFreed) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("P");
    SceneObject& child = scene.CreateObject("C", &parent);
    auto& comp = child.AddComponent<Recorder>();
    // One reference each to the parent, a child and the child's component, to show that destroying
    // the parent reaches all three.
    Ref<SceneObject> refParent(&parent), refChild(&child);
    Ref<Recorder> refComp(&comp);

    scene.Destroy(parent);
    EXPECT_TRUE(refParent) << "still answers until the end of the frame";
    EXPECT_TRUE(refParent->IsDestroyed());
    EXPECT_TRUE(refComp->IsDestroyed()) << "children are destroyed with their parent";
    scene.RunFrame(kStep);
    EXPECT_FALSE(refParent);
    EXPECT_FALSE(refChild);
    EXPECT_FALSE(refComp);
    EXPECT_TRUE(scene.Roots().empty());
}

TEST(LifeCycle, ComponentsAddedDuringAFrameStartNextFrame) {
    Journal j;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    struct Spawner : engine::Component {
        ENGINE_COMPONENT(Spawner)
    public:
        Journal* j = nullptr;
        bool done = false;

    protected:
        void OnFrame() override {
            // Adds one recorder only; without the flag the second frame would add another.
            if (done) return;
            done = true;
            auto& r = sceneObject().AddComponent<Recorder>();
            r.journal = j;
            r.label = "late";
        }
    };
    o.AddComponent<Spawner>().j = &j;
    scene.RunFrame(kStep);
    EXPECT_TRUE(j.empty()) << "created and enabled inside AddComponent, but not framed yet";
    scene.RunFrame(kStep);
    // Started at the top of the frame, so its first frame has a physics step too.
    EXPECT_EQ(j, (Journal{"late.first", "late.step", "late.frame", "late.late"}));
}

TEST(LifeCycle, LoadedComponentsStartBeforeTheFirstFramesInput) {
    // A key held while the game launches must not reach a handler before its owner's start.
    Journal j;
    Scene scene;
    scene.BeginLoad();
    AddRecorder(scene.CreateObject("A"), j, "a");
    scene.EndLoad();
    scene.SetInputStep([&] { j.push_back("input"); });
    // Drops the create and enable calls from EndLoad, so the list starts with the frame.
    j.clear();
    scene.RunFrame(kStep);
    EXPECT_EQ(j, (Journal{"a.first", "input", "a.step", "a.frame", "a.late"}));
}

TEST(LifeCycle, ExceptionsInHooksAreLoggedAndContained) {
    struct Thrower : engine::Component {
        ENGINE_COMPONENT(Thrower)
    protected:
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    Journal j;
    Scene scene;
    SceneObject& o = scene.CreateObject("O");
    // Added before the recorder, so its exception comes first in each frame and would cut off the
    // recorder's call if it escaped.
    o.AddComponent<Thrower>();
    AddRecorder(o, j, "r");
    engine::LogCapture log;
    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    EXPECT_TRUE(log.ContainsText("boom"));
    EXPECT_EQ(CountOf(j, "r.frame"), 2) << "the next component still runs";
}

TEST(LifeCycle, DelayedDestroyFollowsScaledTime) {
    Scene scene;
    SceneObject& o = scene.CreateObject("Text");
    Ref<SceneObject> ref(&o);
    // At 0.02 s a frame, 0.5 s takes 25 frames. The 24 frames below reach 0.48 s, the ten paused
    // ones add nothing, and one more at normal speed frees the object.
    scene.Destroy(o, 0.5f);
    for (int i = 0; i < 24; ++i)
        scene.RunFrame(kStep);
    EXPECT_TRUE(ref) << "0.48 s";
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i)
        scene.RunFrame(kStep);
    EXPECT_TRUE(ref) << "paused";
    // Also restores the shared scale for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
    scene.RunFrame(kStep);
    EXPECT_FALSE(ref);
}

// Destroying many siblings at once frees them all at the end of the frame, keeps the order of
// those that stay, and lets a destroy call destroy more.
TEST(LifeCycle, DestroyingManySiblingsKeepsTheOthersInOrder) {
    engine::Scene scene;
    engine::SceneObject& parent = scene.CreateObject("Parent");
    std::vector<engine::Ref<engine::SceneObject>> children;
    for (int i = 0; i < 10; ++i)
        children.emplace_back(&scene.CreateObject(std::to_string(i), &parent));
    for (int i = 0; i < 10; i += 2)
        scene.Destroy(*children[static_cast<size_t>(i)]);
    // The loop took 0, 2, 4, 6 and 8; with 3 gone as well, 1, 5, 7 and 9 remain.
    scene.Destroy(*children[3]);
    scene.Destroy(*children[3]);  // twice is once
    // An object and its parent in the same batch: freed once, with the parent.
    engine::SceneObject& nested = scene.CreateObject("Nested", children[0].Get());
    engine::Ref<engine::SceneObject> nestedRef(&nested);
    scene.Destroy(nested);
    scene.RunFrame(0.02f);
    EXPECT_FALSE(nestedRef);
    ASSERT_EQ(parent.ChildCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(parent.Child(i).Name(), std::to_string(std::array{1, 5, 7, 9}[i]));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(static_cast<bool>(children[static_cast<size_t>(i)]), i % 2 == 1 && i != 3);
}

// A type's components stay off the lists of hooks it does not override once one has shown it;
// a subclass that overrides one and does not declare itself is still called.
TEST(LifeCycle, HooksATypeLeavesOutAreLearnedPerDeclaredType) {
    struct Plain : engine::Component {
        ENGINE_COMPONENT(Plain)
    public:
        int* frames = nullptr;
    };
    // Has no ENGINE_COMPONENT of its own, so it goes under Plain's declared type although it
    // overrides two hooks that Plain leaves out.
    struct Framed : Plain {
    protected:
        void OnFrame() override { ++*frames; }
        void OnLateFrame() override { ++*frames; }
    };
    Scene scene;
    int frames = 0;
    // Runs alone for two frames, so what Plain leaves out is already known when B and C are added.
    scene.CreateObject("A").AddComponent<Plain>().frames = &frames;
    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    scene.CreateObject("B").AddComponent<Plain>().frames = &frames;
    scene.CreateObject("C").AddComponent<Framed>().frames = &frames;
    scene.RunFrame(kStep);
    scene.RunFrame(kStep);
    EXPECT_EQ(frames, 4) << "two frames of the subclass, two hooks each";
}

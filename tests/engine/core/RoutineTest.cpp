/*
 * Starts coroutines on a component and drives them with whole scene frames, checking when their
 * steps run, which clock a wait follows and what ends them. StartRoutine runs a body up to its
 * first wait, and RunFrame resumes it from there. The bodies write to a shared log or counter, so
 * the order of entries shows the order of resumption. Routines belong to the component that
 * started them and end with it, while their handles can still be asked. The last test checks how
 * the memory of ended routines is reused.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/time/Time.h"

using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;

namespace {

struct Host : engine::Component {
    ENGINE_COMPONENT(Host)
};

// The scene has to stay declared above host, whose initialiser creates an object in it.
struct RoutineTest : ::testing::Test {
    engine::Scene scene;
    Host& host = scene.CreateObject("Host").AddComponent<Host>();
    std::vector<std::string> log;

    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(dt);
    }
};

Routine Steps(std::vector<std::string>& log) {
    log.push_back("a");
    co_await NextFrame{};
    log.push_back("b");
    co_await engine::EndOfFrame{};
    log.push_back("c");
}

// The name is taken by value because the coroutine keeps its own copy across waits, where a
// reference to a temporary would dangle. The log is a reference and must outlive the routine.
Routine Wait(std::vector<std::string>& log, std::string name, float seconds, bool real) {
    if (real) {
        co_await engine::RealSeconds{seconds};
    } else {
        co_await engine::Seconds{seconds};
    }
    log.push_back(name);
}

// Counts entries into the loop: 1 after StartRoutine, then one more for each frame run.
Routine Forever(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStartThenFrameAndEndOfFrame) {
    const RoutineHandle h = host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(h.Running());
    host.StopRoutine(h);  // stopping an ended routine does nothing
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroButRealWaitsGoOn) {
    host.StartRoutine(Wait(log, "scaled", 0.25f, false));
    host.StartRoutine(Wait(log, "real", 0.25f, true));
    engine::Time::SetTimeScale(0.0f);
    // Five frames make 0.5 s of real time, enough for the 0.25 s wait, but add nothing to scaled
    // time.
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    engine::Time::SetTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"real"})) << "0.2 s of scaled time so far";
    // The third frame brings scaled time to 0.3 s, past the 0.25 s asked for.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, TimeScaleZeroStopsPhysicsSteps) {
    struct Stepper : engine::Component {
        ENGINE_COMPONENT(Stepper)
    public:
        int steps = 0;

    protected:
        void OnPhysicsStep() override { ++steps; }
    };
    auto& s = scene.CreateObject("S").AddComponent<Stepper>();
    Frames(4, 0.02f);
    EXPECT_EQ(s.steps, 4);
    engine::Time::SetTimeScale(0.0f);
    Frames(10, 0.02f);
    EXPECT_EQ(s.steps, 4);
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndStoppingByHandle) {
    int n = 0;
    const RoutineHandle inner = host.StartRoutine(Wait(log, "inner", 0.3f, false));
    // Takes what it needs as parameters, which are copied into the coroutine; a lambda's captures
    // would stay in the closure and need it to live on.
    auto outer = [](std::vector<std::string>& log, RoutineHandle h) -> Routine {
        co_await h;
        log.push_back("outer");
    };
    host.StartRoutine(outer(log, inner));
    const RoutineHandle loop = host.StartRoutine(Forever(n));
    Frames(2);
    EXPECT_TRUE(log.empty());
    // Scaled time reaches 0.3 s here, so inner ends, and the routine waiting for it goes on within
    // the same frame.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));

    host.StopRoutine(loop);
    const int before = n;
    Frames(3);
    EXPECT_EQ(n, before);
    EXPECT_FALSE(loop.Running());
}

TEST_F(RoutineTest, NoRoutineOutlivesItsOwner) {
    int n = 0;
    const RoutineHandle h = host.StartRoutine(Forever(n));
    scene.Destroy(host.sceneObject());
    Frames(1);
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    // Passed to the body by reference because the handle exists only once StartRoutine returns.
    // The body waits a frame before reading it, so by then it has been assigned.
    RoutineHandle self;
    auto body = [](Host& host, RoutineHandle& self, std::vector<std::string>& log) -> Routine {
        co_await NextFrame{};
        host.StopRoutine(self);
        log.push_back("after stop, until the step ends");
        co_await NextFrame{};
        log.push_back("never");
    };
    self = host.StartRoutine(body(host, self, log));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"after stop, until the step ends"}));
    EXPECT_FALSE(self.Running());
}

namespace {
Routine AfterAwaiting(std::vector<std::string>& log, RoutineHandle awaited, std::string name) {
    co_await awaited;
    log.push_back(name);
}
}  // namespace

TEST_F(RoutineTest, ARoutineWaitingForAnotherOfItsOwnerDoesNotResumeWhenTheOwnerStops) {
    // Deactivating and destroying both finish the awaited routine; the waiter must not take
    // that as its cue to go on.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "deactivated");
        auto& owner = scene.CreateObject("Owner").AddComponent<Host>();
        // Five seconds is far more than the 0.2 s run below, so the awaited routine can finish
        // only through its owner, and its own name must never reach the log.
        const RoutineHandle awaited = owner.StartRoutine(Wait(log, "awaited", 5.0f, false));
        owner.StartRoutine(AfterAwaiting(log, awaited, "waiter"));
        // A routine of another object waiting for the same one goes on: its owner is fine.
        host.StartRoutine(AfterAwaiting(log, awaited, "other owner"));
        if (destroy) {
            scene.Destroy(owner.sceneObject());
        } else {
            owner.sceneObject().SetActive(false);
        }
        Frames(2);
        EXPECT_EQ(log, (std::vector<std::string>{"other owner"}));
        log.clear();
    }
}

TEST_F(RoutineTest, ARoutineOfAnObjectDestroyedDuringTheFrameDoesNotResumeInIt) {
    struct Destroyer : engine::Component {
        ENGINE_COMPONENT(Destroyer)
    public:
        // Reads as absent once the object is gone, so a later frame would not destroy it twice.
        engine::Ref<engine::SceneObject> target;

    protected:
        void OnFrame() override {
            if (target) scene()->Destroy(*target);
        }
    };
    int n = 0;
    host.StartRoutine(Forever(n));
    Frames(1);
    // One count from StartRoutine and one from the frame; a third would mean the routine ran after
    // its owner was destroyed.
    ASSERT_EQ(n, 2);
    scene.CreateObject("Destroyer").AddComponent<Destroyer>().target = &host.sceneObject();
    Frames(1);  // destroyed in the frame calls, before the routines' slot
    EXPECT_EQ(n, 2);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

// A routine's frame goes back to its size class when it ends and the next routine of that size
// takes it (where frames are pooled: not under AddressSanitizer, which needs them on the heap).
TEST(RoutineFrames, AnEndedRoutinesFrameIsTakenByTheNextOfItsSize) {
    void* first = engine::RoutineFrames::Allocate(200);
    // Measured while the block is out, so that freeing it must raise the count by exactly one.
    const size_t kept = engine::RoutineFrames::Kept();
    engine::RoutineFrames::Free(first, 200);
    if (engine::RoutineFrames::Kept() == kept) GTEST_SKIP() << "frames are not pooled here";
    EXPECT_EQ(engine::RoutineFrames::Kept(), kept + 1);
    void* large = engine::RoutineFrames::Allocate(100000);  // too large to pool
    EXPECT_NE(large, first);
    engine::RoutineFrames::Free(large, 100000);
    // With classes 64 bytes wide, 200 and 250 both round up to 256, so the block freed above fits.
    EXPECT_EQ(engine::RoutineFrames::Allocate(250), first) << "the same 64-byte class";
    EXPECT_EQ(engine::RoutineFrames::Kept(), kept);
    engine::RoutineFrames::Free(first, 250);
}

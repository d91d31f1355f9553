/*
 * Exercises events whose calls are stored as data: a target, an operation name and the kind of
 * argument to pass. Operations are registered under a name at startup, an event gets calls and
 * code listeners, and Invoke looks up each operation and runs it. The receivers write to a
 * journal, which shows order and arguments in one list. The tests also cover freed targets, names
 * or argument kinds that don't match, and calls copied along with a template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/events/BoundEvent.h"
#include "engine/platform/Log.h"

namespace {

using Journal = std::vector<std::string>;

class Lamp : public engine::Component {
    ENGINE_COMPONENT(Lamp)
public:
    Journal* journal = nullptr;
    engine::BoundEvent<int, const std::string&> onSignal;

    // Only onSignal is visited, so a copy made from a template receives its calls, while journal
    // stays null in the copy.
    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "onSignal", onSignal); }
    void Note(const std::string& what) {
        // A lamp without a journal stays silent.
        if (journal) journal->push_back(sceneObject().Name() + "." + what);
    }
    void Toggle() { Note("toggle"); }
    void SetLevel(float level) { Note("level " + std::to_string(static_cast<int>(level))); }
    void Say(const std::string& text) { Note("say " + text); }
    void Signal(int n, const std::string& text) { Note("signal " + std::to_string(n) + text); }
};

// Runs during static initialization, before the tests. The && chain stops at the first
// registration that returns false, and the later names would then be missing.
const bool kLampOperations = engine::RegisterOperation<&Lamp::Toggle>("Toggle") &&
                             engine::RegisterOperation<&Lamp::SetLevel>("SetLevel") &&
                             engine::RegisterOperation<&Lamp::Say>("Say") &&
                             engine::RegisterOperation<&Lamp::Signal>("Signal");

}  // namespace

TEST(BoundEventTest, StoredCallsRunInOrderBeforeCodeListenersWithTheirArguments) {
    using Argument = engine::BoundCall::Argument;
    engine::Scene scene;
    Journal journal;
    auto& a = scene.CreateObject("A").AddComponent<Lamp>();
    auto& b = scene.CreateObject("B").AddComponent<Lamp>();
    // One journal for both lamps, so that the order between the two targets shows.
    a.journal = b.journal = &journal;

    engine::BoundEvent<int, const std::string&> event;
    event.AddCall(&b, "Signal");  // the event's own arguments
    event.AddCall(&a, "Toggle", Argument::None);
    // AddCall returns the stored call, and the constant it is to pass is filled in through that
    // reference at once.
    event.AddCall(&a, "SetLevel", Argument::Float).floatArgument = 3;
    event.AddCall(&b, "Say", Argument::String).stringArgument = "hi";
    event.AddCall(&b.sceneObject(), "SetActive", Argument::Bool).boolArgument = false;
    const auto token = event.AddListener(
        [&](int n, const std::string& s) { journal.push_back("code " + std::to_string(n) + s); });
    // Five stored calls and one code listener.
    EXPECT_EQ(6, event.ListenerCount());

    event.Invoke(7, "x");
    // Six calls leave five entries, because SetActive writes nothing; its effect is checked on the
    // next line.
    EXPECT_EQ((Journal{"B.signal 7x", "A.toggle", "A.level 3", "B.say hi", "code 7x"}), journal);
    EXPECT_FALSE(b.sceneObject().activeSelf());

    journal.clear();
    event.RemoveListener(token);
    scene.Destroy(a.sceneObject());
    scene.RunFrame(0.02f);  // A is freed
    event.Invoke(1, "y");
    // B is still inactive from the first Invoke and is called all the same: only a freed target is
    // passed over.
    EXPECT_EQ((Journal{"B.signal 1y", "B.say hi"}), journal) << "freed targets are skipped";
}

TEST(BoundEventTest, ACallWithNoMatchingOperationWarnsOnceAndIsSkipped) {
    using Argument = engine::BoundCall::Argument;
    engine::Scene scene;
    Journal journal;
    auto& a = scene.CreateObject("A").AddComponent<Lamp>();
    a.journal = &journal;
    engine::BoundEvent<> event;
    event.AddCall(&a, "Explode", Argument::None);
    event.AddCall(&a, "SetLevel", Argument::Int).intArgument = 2;  // wants a float
    event.AddCall(&a, "Toggle");  // the event's (no) arguments: fine
    engine::LogCapture log;
    event.Invoke();
    // The second Invoke shows that each warning comes once per call and not once per Invoke, while
    // the valid call runs both times.
    event.Invoke();
    EXPECT_EQ((Journal{"A.toggle", "A.toggle"}), journal);
    EXPECT_EQ(1, log.Count(engine::LogLevel::Warning, "BoundEvent: no operation 'Explode' on 'A'"));
    EXPECT_EQ(1,
              log.Count(engine::LogLevel::Warning, "BoundEvent: no operation 'SetLevel' on 'A'"));
}

TEST(BoundEventTest, CopiesOfATemplateCallIntoTheirOwnHierarchy) {
    engine::Scene scene;
    Journal journal;
    auto& outside = scene.CreateObject("Outside").AddComponent<Lamp>();
    outside.journal = &journal;

    engine::Template prefab("Switch");
    auto& source = prefab.Root().AddComponent<Lamp>();
    auto& bulb = prefab.AddObject("Bulb", &prefab.Root()).AddComponent<Lamp>();
    // One call aims inside the template and must be redirected in the copy; the next aims at a
    // scene object and must keep its target.
    source.onSignal.AddCall(&bulb, "Signal");
    source.onSignal.AddCall(&outside, "Say", engine::BoundCall::Argument::String).stringArgument =
        "ok";

    engine::SceneObject& copy = scene.Instantiate(prefab);
    auto* copySource = copy.GetComponent<Lamp>();
    auto* copyBulb = copy.Find("Bulb")->GetComponent<Lamp>();
    // Has to be set by hand, or the copied bulb would be called without leaving a trace.
    copyBulb->journal = &journal;
    ASSERT_EQ(2u, copySource->onSignal.Calls().size());
    EXPECT_EQ(copyBulb, copySource->onSignal.Calls()[0].target.Get());

    copySource->onSignal.Invoke(2, "!");
    EXPECT_EQ((Journal{"Bulb.signal 2!", "Outside.say ok"}), journal);
}

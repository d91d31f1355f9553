// Test support: a component that writes every hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"

namespace test {

using Journal = std::vector<std::string>;

// Each hook override only calls Note, so journal order is the order in which the hooks arrive.
// Recorders given the same journal show their order relative to each other as well.
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    // Not owned. Null turns recording off; a set journal has to outlive the component, because
    // OnDestroy writes to it too.
    Journal* journal = nullptr;
    std::string label = "r";
    engine::Ref<engine::SceneObject> target;
    engine::Ref<Recorder> peer;
    int count = 0;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "label", label);
        engine::Visit(v, "target", target);
        engine::Visit(v, "peer", peer);
        engine::Visit(v, "count", count);
    }
    // With label "r", OnFrame appends "r.frame".
    void Note(const std::string& what) {
        if (journal) journal->push_back(label + "." + what);
    }

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnLateFrame() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }
};

// Counts whole-string matches: "r.frame" does not count "r2.frame".
inline int CountOf(const Journal& j, const std::string& entry) {
    int n = 0;
    for (const auto& e : j)
        n += e == entry ? 1 : 0;
    return n;
}

}  // namespace test

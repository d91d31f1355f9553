/*
 * Finds components by an interface they implement rather than by their component type, over a
 * small scene built afresh for each test. The results are references that can outlive their
 * targets, so Labels turns each into text and marks those whose target has gone. Comparing label
 * lists then checks membership, order and lifetime together.
 */
#include "foundations/extensions/TQGObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using Thornquill::TQGObjects;

// The interface does not derive from engine::Component, so the search has to get from a component
// to an unrelated base class.
struct INamed {
    virtual ~INamed() = default;
    virtual std::string Label() const = 0;
};

class Named : public engine::Component, public INamed {
    ENGINE_COMPONENT(Named)
public:
    std::string label;
    std::string Label() const override { return label; }
};

// Shares an object with a Named in the fixture and must never turn up in the results, as it lacks
// the interface.
class Plain : public engine::Component {
    ENGINE_COMPONENT(Plain)
};

void AddNamed(SceneObject& o, std::string label) {
    o.AddComponent<Named>().label = std::move(label);
}

std::vector<std::string> Labels(const std::vector<Ref<INamed>>& found) {
    std::vector<std::string> labels;
    for (const auto& r : found)
        labels.push_back(r ? r->Label() : "<gone>");
    return labels;
}

// root1 (a, plain) > child (b) ; root2 inactive (c) > grandchild (d) ; root3 (e)
struct Fixture {
    Scene scene;
    SceneObject* root2 = nullptr;
    Fixture() {
        scene.BeginLoad();
        SceneObject& root1 = scene.CreateObject("root1");
        AddNamed(root1, "a");
        root1.AddComponent<Plain>();
        AddNamed(scene.CreateObject("child", &root1), "b");
        root2 = &scene.CreateObject("root2");
        AddNamed(*root2, "c");
        AddNamed(scene.CreateObject("grandchild", root2), "d");
        AddNamed(scene.CreateObject("root3"), "e");
        // Only root2 itself is switched off; its grandchild becomes inactive through its parent.
        root2->SetActive(false);
        scene.EndLoad();
    }
};

TEST(TQGObjectsTest, FindsImplementersInSceneOrder) {
    Fixture f;
    // By default "c" and "d" are left out, "d" only because of its inactive parent. Passing true
    // brings both in at their place in the hierarchy, with a child before the next root.
    EXPECT_EQ(Labels(TQGObjects<INamed>::FindObjectsWithInterface()),
              (std::vector<std::string>{"a", "b", "e"}));
    EXPECT_EQ(Labels(TQGObjects<INamed>::FindObjectsWithInterface(true)),
              (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST(TQGObjectsTest, AppendsToTheCallersList) {
    Fixture f;
    std::vector<Ref<INamed>> list = TQGObjects<INamed>::FindObjectsWithInterface();
    // This overload adds to the list without clearing it, so the first three results stay in front
    // and repeats are kept.
    TQGObjects<INamed>::FindObjectsWithInterface(list, true);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"a", "b", "e", "a", "b", "c", "d", "e"}));
}

TEST(TQGObjectsTest, KeptResultsReadAbsentOnceDestroyed) {
    Fixture f;
    const auto found = TQGObjects<INamed>::FindObjectsWithInterface();
    // Destroying root1 takes its child along, so both "a" and "b" read as gone once the frame has
    // run. The kept list still holds three entries, while a new search finds only "e".
    f.scene.Destroy(*f.scene.Find("root1"));
    f.scene.RunFrame(0.02f);
    EXPECT_EQ(Labels(found), (std::vector<std::string>{"<gone>", "<gone>", "e"}));
    EXPECT_EQ(Labels(TQGObjects<INamed>::FindObjectsWithInterface()),
              (std::vector<std::string>{"e"}));
}

}  // namespace

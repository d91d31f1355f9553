#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UITransform.h"
#include "game/presentation/StackChildren.h"

namespace {

// The cards' heights, top to bottom, as laid out by the last frame.
std::vector<float> Heights(const engine::SceneObject& stack) {
    std::vector<float> out;
    for (const auto& child : stack.Children()) {
        if (const auto* t = child->GetComponent<engine::UITransform>())
            out.push_back(t->anchoredPosition.y);
    }
    return out;
}

TEST(StackChildren, FollowsCardsThatComeAndGo) {
    engine::Scene scene;
    engine::SceneObject& stack = scene.CreateObject("Stack");
    stack.AddComponent<StackChildren>().step = 10.0f;
    const auto card = [&](const char* name) -> engine::SceneObject& {
        engine::SceneObject& c = scene.CreateObject(name, &stack);
        c.AddComponent<engine::UITransform>();
        return c;
    };
    card("A");
    engine::SceneObject& b = card("B");
    card("C");
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Heights(stack), (std::vector<float>{0, -10, -20}));

    scene.Destroy(b);
    scene.RunFrame(1.0f / 60.0f);  // B leaves at the end of this frame
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Heights(stack), (std::vector<float>{0, -10}));

    // A card without a layout still takes its place; one given a layout later is laid out.
    engine::SceneObject& bare = scene.CreateObject("Bare", &stack);
    card("D");
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Heights(stack), (std::vector<float>{0, -10, -30}));
    bare.AddComponent<engine::UITransform>().anchoredPosition = {0, 99};
    scene.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Heights(stack), (std::vector<float>{0, -10, -20, -30}));
}

}  // namespace

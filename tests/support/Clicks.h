// Test support: clicks on the game's interface by object path, through its event system, each
// followed by a frame (as a click in the window is).
//
//   test::Clicks clicks(scene);
//   clicks.On("Interface/Content/Terms/Card/Accept");
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"

namespace test {

class Clicks {
public:
    explicit Clicks(engine::Scene& scene)
        : scene_(scene), events_(scene.FindComponent<engine::UIEventSystem>()) {}

    // The point `across` the width (0 left, 1 right) of the object's rectangle, halfway up.
    engine::Vector2 Centre(const std::string& path, float across = 0.5f) const {
        engine::SceneObject* o = scene_.Find(path);
        EXPECT_NE(nullptr, o) << path;
        if (!o) return {};
        const engine::Rect r = o->GetComponent<engine::UITransform>()->WorldRect();
        return {r.x + r.width * across, r.y + r.height * 0.5f};
    }
    void At(engine::Vector2 at) {
        ASSERT_NE(nullptr, events_);
        events_->PointerDown(at);
        events_->PointerUp(at);
        scene_.RunFrame(1.0f / 60);
    }
    void On(const std::string& path, float across = 0.5f) { At(Centre(path, across)); }

private:
    engine::Scene& scene_;
    engine::UIEventSystem* events_;
};

}  // namespace test

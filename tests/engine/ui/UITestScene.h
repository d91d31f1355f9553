// Test support: a scene with a root canvas and an event system, and small builders for
// interface elements laid out in screen pixels.
#pragma once

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"

namespace test {

struct UITestScene {
    engine::Scene scene;
    engine::SceneObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::UIEventSystem* events = nullptr;

    // A 1080 x 1920 screen, the game's portrait default.
    UITestScene() {
        engine::Screen::SetSize(1080, 1920);
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<engine::Canvas>();
        events = &scene.CreateObject("EventSystem").AddComponent<engine::UIEventSystem>();
    }
    ~UITestScene() { engine::Screen::Reset(); }

    // An element with a UITransform centred on its parent: `center` is its anchored position
    // (the offset from the parent's centre), `size` its rectangle.
    engine::UITransform& Element(const std::string& name, engine::Vector2 center,
                                 engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = scene.CreateObject(name, parent ? parent : canvasObject);
        auto& t = o.AddComponent<engine::UITransform>();
        t.anchoredPosition = center;
        t.sizeDelta = size;
        return t;
    }
    // An element with an image, so the pointer can hit it.
    engine::SceneObject& Panel(const std::string& name, engine::Vector2 center,
                               engine::Vector2 size, engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = Element(name, center, size, parent).sceneObject();
        o.AddComponent<engine::Image>();
        return o;
    }
    // Screen point of an anchored position relative to the screen centre.
    static engine::Vector2 At(engine::Vector2 offset) { return engine::Vector2{540, 960} + offset; }

    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i)
            scene.RunFrame(dt);
    }
    void Click(engine::Vector2 p) {
        events->PointerDown(p);
        events->PointerUp(p);
    }
};

}  // namespace test

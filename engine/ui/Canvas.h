// Canvas: the root of a tree of interface elements. A canvas with no canvas above it is a root
// canvas: it covers the screen (engine::Screen) whatever its own layout says, and its sorting
// order ranks it against other root canvases for drawing and hit-testing (higher is on top).
// A canvas inside another is an ordinary laid-out element that groups its children.
//
//   auto& ui = scene.CreateObject("Canvas");
//   ui.AddComponent<engine::Canvas>();          // adds the UITransform it needs
//   auto& panel = scene.CreateObject("Panel", &ui);
//   panel.AddComponent<engine::UITransform>();
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class UITransform;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    int32_t sortingOrder = 0;

    void Fields(FieldVisitor& v) override;

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    // The top-level canvas this one belongs to (itself if it is a root).
    Canvas& RootCanvas();
    UITransform* Transform() const;
    // The nearest enabled canvas on `object` or above it; nullptr if there is none.
    static Canvas* Of(const SceneObject& object);
    // The size of a root canvas: the screen's.
    static Vector2 ScreenSize();
    // Every enabled canvas of every scene, in the order they were enabled.
    static const std::vector<Canvas*>& EnabledCanvases() { return enabled_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Canvas*> enabled_;  // each leaves before it is freed
};

}  // namespace engine

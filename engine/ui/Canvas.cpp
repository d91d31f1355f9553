/*
 * Keeps a shared list of enabled canvases and finds an object's canvas by following parent links,
 * passing over disabled ones. OnEnable and OnDisable must stay paired, or the list would keep a
 * pointer to a canvas that is gone.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/ui/UITransform.h"

namespace engine {

void Canvas::Fields(FieldVisitor& v) {
    Visit(v, "sortingOrder", sortingOrder);
}

void Canvas::OnCreate() {
    if (!sceneObject().GetComponent<UITransform>()) sceneObject().AddComponent<UITransform>();
}

void Canvas::OnEnable() {
    enabled_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(enabled_, this);
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = sceneObject().Parent();
    // The search starts at the parent, since from its own object an enabled canvas would find
    // itself.
    return !parent || !Of(*parent);
}

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (const SceneObject* o = sceneObject().Parent(); o; o = o->Parent()) {
        // Each match replaces the last, so the topmost enabled canvas wins.
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return *root;
}

UITransform* Canvas::Transform() const {
    return sceneObject().GetComponent<UITransform>();
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace engine

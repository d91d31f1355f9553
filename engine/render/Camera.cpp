/*
 * Builds a camera's view and projection matrices and finds the camera a scene is drawn through.
 * Cameras enter a static list shared by every scene when enabled and leave it when disabled, each
 * remembering its slot. Main filters that list by scene and walks the hierarchy only when the list
 * alone can't settle the choice.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void Camera::Fields(FieldVisitor& v) {
    Visit(v, "fieldOfView", fieldOfView);
    Visit(v, "nearClip", nearClip);
    Visit(v, "farClip", farClip);
    Visit(v, "background", background);
    Visit(v, "fogStart", fogStart);
    Visit(v, "fogEnd", fogEnd);
    Visit(v, "lightColor", lightColor);
}

Matrix4 Camera::ViewMatrix() const {
    const SceneObject& o = sceneObject();
    // Flip z: the engine looks down +z, the renderer's clip space down -z.
    const Matrix4 flip = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
    // Only position and rotation go in, so the object's scale never distorts the view. With an
    // unrotated camera at the origin, a point at z = 5 ends up at z = -5.
    Matrix4 world = glm::translate(Matrix4(1.0f), o.Position()) * glm::mat4_cast(o.Rotation());
    return flip * glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip);
}

namespace {
// Depth-first, without allocating: the renderer asks every frame.
Camera* FindMain(const SceneObject& o, Camera*& first) {
    if (!o.activeInHierarchy()) return nullptr;
    if (Camera* c = o.GetComponent<Camera>(); c && c->isActiveAndEnabled()) {
        if (o.CompareTag("MainCamera")) return c;
        // Kept only as the fallback; the walk goes on, since a tagged camera may come later.
        if (!first) first = c;
    }
    for (const auto& child : o.Children()) {
        if (Camera* found = FindMain(*child, first)) return found;
    }
    return nullptr;
}
}  // namespace

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;  // each leaves before it is freed
    return cameras;
}

void Camera::OnEnable() {
    listed_ = static_cast<int>(Enabled().size());
    Enabled().push_back(this);
}

void Camera::OnDisable() {
    std::vector<Camera*>& list = Enabled();
    if (listed_ < 0) return;
    // The last camera fills the gap, so removal needs no search or shifting: taking A from A, B, C
    // leaves C, B, with C's slot now 0. A camera that is itself last is written over itself, so
    // its slot is reset to -1 only afterwards.
    list[static_cast<size_t>(listed_)] = list.back();
    list[static_cast<size_t>(listed_)]->listed_ = listed_;
    list.pop_back();
    listed_ = -1;
}

Camera* Camera::Main(const Scene& scene) {
    Camera *tagged = nullptr, *any = nullptr;
    int taggedCount = 0, count = 0;
    for (Camera* c : Enabled()) {
        if (c->scene() != &scene || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        ++count;
        any = c;
        if (c->sceneObject().CompareTag("MainCamera")) {
            ++taggedCount;
            tagged = c;
        }
    }
    if (taggedCount == 1) return tagged;
    // Removal reorders the list, so its order can't break a tie. A sole candidate, or null for
    // none, is returned here.
    if (taggedCount == 0 && count <= 1) return any;
    // Several candidates: the first in the hierarchy, depth first, wins.
    Camera* first = nullptr;
    for (const auto& root : scene.Roots()) {
        if (Camera* found = FindMain(*root, first)) return found;
    }
    return first;
}

}  // namespace engine

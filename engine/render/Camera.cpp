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
}

Matrix4 Camera::ViewMatrix() const {
    const SceneObject& o = sceneObject();
    // Flip z: the engine looks down +z, the renderer's clip space down -z.
    const Matrix4 flip = glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f));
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
        if (!first) first = c;
    }
    for (const auto& child : o.Children()) {
        if (Camera* found = FindMain(*child, first)) return found;
    }
    return nullptr;
}
}  // namespace

Camera* Camera::Main(const Scene& scene) {
    Camera* first = nullptr;
    for (const auto& root : scene.Roots()) {
        if (Camera* found = FindMain(*root, first)) return found;
    }
    return first;
}

}  // namespace engine

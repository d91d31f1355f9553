// Camera: where the scene is seen from. The renderer draws through the main camera: the first
// enabled camera tagged "MainCamera", else the first enabled camera.
//
//   auto& cam = scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
//   cam.sceneObject().SetTag("MainCamera");
//   engine::Camera* main = engine::Camera::Main(scene);
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Scene;

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color background{0.45f, 0.7f, 0.95f, 1.0f};  // the sky, and the fog's colour
    float fogStart = 45.0f;  // distance from the camera where fog begins, and where it is whole
    float fogEnd = 140.0f;
    Color lightColor{1, 1, 1, 1};  // the sunlight's colour, tinting every lit surface

    // View and projection for an aspect ratio (width / height); the engine's left-handed frame
    // is turned into the renderer's right-handed one here.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;

    // Enabled cameras are listed as they enable, so with one candidate (the usual case) this
    // costs a look at that list; only several candidates send it through the hierarchy.
    static Camera* Main(const Scene& scene);

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static std::vector<Camera*>& Enabled();
    int listed_ = -1;
};

}  // namespace engine

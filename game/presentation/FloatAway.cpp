/*
 * Moves a text with the main camera along z while raising it; the distance is fixed on enable and
 * reused every frame.
 */
#include "game/presentation/FloatAway.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

void FloatAway::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "lift", lift);
    engine::Visit(v, "rise", rise);
}

float FloatAway::CameraZ() const {
    const engine::Camera* camera = engine::Camera::Main(*scene());
    // Without a main camera this is 0 on both uses, so the text keeps its own z.
    return camera ? camera->sceneObject().Position().z : 0.0f;
}

void FloatAway::OnEnable() {
    engine::SceneObject& o = sceneObject();
    o.SetPosition(o.Position() + engine::Vector3(0.0f, lift, 0.0f));
    // Measured from where the object stands now, so it must be placed before it is enabled. A text
    // at 12 with the camera at 5 stays 7 ahead, and is at 15 once the camera reaches 8.
    ahead_ = o.Position().z - CameraZ();
}

void FloatAway::OnFrame() {
    engine::SceneObject& o = sceneObject();
    engine::Vector3 p = o.Position();
    p.y += rise * engine::Time::DeltaTime();
    p.z = CameraZ() + ahead_;
    o.SetPosition(p);
}

// TestBoxMoveBehaviour: a box that drives along its own forward direction by itself and sets
// off the obstacles it collides with (solid contacts only), for trying sections out.
//
//   auto& box = scene.CreateObject("TestBox");
//   box.AddComponent<engine::BoxCollider>();
//   box.AddComponent<engine::RigidBody>().isKinematic = true;
//   box.AddComponent<TestBoxMoveBehaviour>().speed = 4;
#pragma once

#include "engine/core/Scene.h"

class TestBoxMoveBehaviour : public engine::Component {
    ENGINE_COMPONENT(TestBoxMoveBehaviour)
public:
    float speed = 2.0f;  // scene units per second

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnFrame() override;
    void OnCollisionBegin(const engine::Collision& collision) override;
};

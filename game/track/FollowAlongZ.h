// FollowAlongZ: keeps its object level with a target along z (x and y stay), so a finite ground
// plane lies under the car however far it drives.
//
//   ground.AddComponent<FollowAlongZ>().target = &car;
#pragma once

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"

class FollowAlongZ : public engine::Component {
    ENGINE_COMPONENT(FollowAlongZ)
public:
    engine::Ref<engine::SceneObject> target;
    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "target", target); }

protected:
    void OnLateFrame() override {
        if (!target) return;
        engine::SceneObject& o = sceneObject();
        const engine::Vector3 p = o.Position();
        o.SetPosition({p.x, p.y, target->Position().z});
    }
};

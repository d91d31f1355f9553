// GuidComponent: a component base that carries a UniqueId and registers itself under it whenever
// its stored state is written or read (engine::SerializationCallbacks). The engine's cloning has
// no serialization callbacks, so a component also registers when it is created: an instantiated
// copy, which carries its original's identifier, gets a fresh one then.
//
//   class Checkpoint : public Thornquill::GuidComponent {
//       ENGINE_COMPONENT(Checkpoint)
//   public:
//       void Fields(engine::FieldVisitor& v) override { GuidComponent::Fields(v); ... }
//   };
//
// A subclass that overrides OnCreate calls GuidComponent::OnCreate first.
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/JsonFields.h"
#include "foundations/UniqueId.h"

namespace Thornquill {

class GuidComponent : public engine::Component, public engine::SerializationCallbacks {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnBeforeSerialize() override { guid.TryRegisterObject(this); }
    void OnAfterDeserialize() override { guid.TryRegisterObject(this); }

protected:
    void OnCreate() override { guid.TryRegisterObject(this); }
    UniqueId guid;
};

}  // namespace Thornquill

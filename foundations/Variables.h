// The variable assets of the library, one per value type: BoolVariable, FloatVariable,
// IntVariable, StringVariable, MaterialVariable (a shared material) and TransformVariable (a
// scene object, whose transform it stands for). See GenericVariable.h.
//
//   Thornquill::IntVariable& lives = engine::Resources::CreateInstance<Thornquill::IntVariable>();
//   lives.SetValue(3);
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Assets.h"
#include "foundations/GenericVariable.h"

namespace Thornquill {

class BoolVariable : public GenericVariable<bool> {
    ENGINE_ASSET(BoolVariable)
};

class FloatVariable : public GenericVariable<float> {
    ENGINE_ASSET(FloatVariable)
};

class IntVariable : public GenericVariable<int32_t> {
    ENGINE_ASSET(IntVariable)
};

class StringVariable : public GenericVariable<std::string> {
    ENGINE_ASSET(StringVariable)
};

class MaterialVariable : public GenericVariable<engine::Ref<engine::Material>> {
    ENGINE_ASSET(MaterialVariable)
};

class TransformVariable : public GenericVariable<engine::Ref<engine::SceneObject>> {
    ENGINE_ASSET(TransformVariable)
};

}  // namespace Thornquill

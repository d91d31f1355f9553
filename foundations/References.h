// The reference types of the library, one per variable asset: BoolReference, FloatReference,
// IntReference, StringReference, MaterialReference and TransformReference. See
// GenericReference.h.
//
//   class Car : public engine::Component {
//       Thornquill::FloatReference maxSpeed;   // a constant or a shared FloatVariable
//       void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "maxSpeed", maxSpeed); }
//   };
#pragma once

#include "foundations/GenericReference.h"
#include "foundations/Variables.h"

namespace Thornquill {

class BoolReference final : public GenericReference<bool, BoolVariable> {};
class FloatReference final : public GenericReference<float, FloatVariable> {};
class IntReference final : public GenericReference<int32_t, IntVariable> {};
class StringReference final : public GenericReference<std::string, StringVariable> {};
class MaterialReference final
    : public GenericReference<engine::Ref<engine::Material>, MaterialVariable> {};
class TransformReference final
    : public GenericReference<engine::Ref<engine::SceneObject>, TransformVariable> {};

}  // namespace Thornquill

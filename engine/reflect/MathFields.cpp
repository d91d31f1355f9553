/*
 * Lists a keyframe's four values and a curve's key array, handing each to the FieldVisitor under a
 * fixed name.
 */
#include "engine/reflect/MathFields.h"

#include "engine/math/Curve.h"
#include "engine/reflect/FieldVisitor.h"

namespace engine {

void RecordFields(FieldVisitor& v, Keyframe& key) {
    Visit(v, "time", key.time);
    Visit(v, "value", key.value);
    Visit(v, "inTangent", key.inTangent);
    Visit(v, "outTangent", key.outTangent);
}

void RecordFields(FieldVisitor& v, Curve& curve) {
    Visit(v, "keys", curve.keys_);
}

}  // namespace engine

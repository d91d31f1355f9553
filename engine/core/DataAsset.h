// DataAsset: a shared, designer-edited object stored outside the scenes (an effect, a sound, a
// track catalogue). Every holder of a Ref sees the same object; assets are never freed while
// the game runs. A data asset lists its fields like a component does.
//
//   class Effect : public engine::DataAsset {
//       ENGINE_ASSET(Effect)
//   public:
//       float duration = 1;
//       void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "duration", duration); }
//   };
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

class FieldVisitor;

class DataAsset : public Object {
public:
    using Object::Object;
    virtual std::string_view TypeName() const = 0;
    virtual void Fields(FieldVisitor&) {}
    // A named part of the asset ("@Asset#part" in content files), e.g. a mixer's group.
    virtual Object* FindPart(std::string_view) const { return nullptr; }
};

}  // namespace engine

#define ENGINE_ASSET(Type) \
public:                    \
    ENGINE_TYPE_NAME(Type) \
                           \
private:

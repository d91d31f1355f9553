// GuidDataAsset: a data-asset base that carries a UniqueId and registers itself under it
// whenever its stored state is written or read (engine::SerializationCallbacks), e.g. when it is
// loaded through engine::Resources.
//
//   class Level : public Thornquill::GuidDataAsset {
//       ENGINE_ASSET(Level)
//   public:
//       void Fields(engine::FieldVisitor& v) override { GuidDataAsset::Fields(v); ... }
//   };
#pragma once

#include "engine/core/DataAsset.h"
#include "engine/reflect/JsonFields.h"
#include "foundations/UniqueId.h"

namespace Thornquill {

class GuidDataAsset : public engine::DataAsset, public engine::SerializationCallbacks {
public:
    using engine::DataAsset::DataAsset;
    void Fields(engine::FieldVisitor& v) override;
    void OnBeforeSerialize() override { guid.TryRegisterObject(this); }
    void OnAfterDeserialize() override { guid.TryRegisterObject(this); }

protected:
    UniqueId guid;
};

}  // namespace Thornquill

// AdvancedLogTypeData: the data asset that names AdvancedLog's message categories; a category's
// index is its position in `types`. Loaded from the resource "AdvancedLogTypeData" on first use
// and cached while it exists.
//
//   if (auto* data = Thornquill::AdvancedLogTypeData::Instance())
//       int32_t audio = data->GetTypeIndex("Audio");   // -1 when there is no such category
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataAsset.h"

namespace Thornquill {

class AdvancedLogTypeData : public engine::DataAsset {
    ENGINE_ASSET(AdvancedLogTypeData)
public:
    std::vector<std::string> types;

    // The first position of `type` (exact, case-sensitive), or -1.
    int32_t GetTypeIndex(std::string_view type) const;

    // nullptr while the resource is missing; tried again on the next call.
    static AdvancedLogTypeData* Instance();

    void Fields(engine::FieldVisitor& v) override;

private:
    static constexpr const char* ResourceName = "AdvancedLogTypeData";
};

}  // namespace Thornquill

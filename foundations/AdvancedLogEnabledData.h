// AdvancedLogEnabledData: the data asset with AdvancedLog's on/off flag per message category, by
// the category's index in AdvancedLogTypeData. A category without a flag is off. Loaded from the
// resource "AdvancedLogEnabledData" on first use and cached while it exists.
//
//   auto* flags = Thornquill::AdvancedLogEnabledData::Instance();
//   bool audioOn = flags && flags->IsEnabled(1);
#pragma once

#include <cstdint>
#include <deque>

#include "engine/core/DataAsset.h"

namespace Thornquill {

class AdvancedLogEnabledData : public engine::DataAsset {
    ENGINE_ASSET(AdvancedLogEnabledData)
public:
    static constexpr const char* ResourceName = "AdvancedLogEnabledData";

    // A deque rather than a vector: the field visitor needs the address of each flag, which
    // std::vector<bool> does not have.
    std::deque<bool> enabledTypes;

    // The flag of category `index`; false for an index without one.
    bool IsEnabled(int32_t index) const;

    // nullptr while the resource is missing; tried again on the next call.
    static AdvancedLogEnabledData* Instance();

    void Fields(engine::FieldVisitor& v) override;

private:
    // A per-user file for the flags; nothing at run time reads it.
    static constexpr const char* JsonPath = "UserSettings/AdvancedLogEnabledData.json";
};

}  // namespace Thornquill

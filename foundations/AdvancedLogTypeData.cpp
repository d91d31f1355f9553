/*
 * Turns category names into the indices that AdvancedLog filters by, from one cached asset.
 */
#include "foundations/AdvancedLogTypeData.h"

#include "engine/core/Ref.h"
#include "engine/platform/Resources.h"
#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

namespace {
engine::Ref<AdvancedLogTypeData> g_instance;
}  // namespace

int32_t AdvancedLogTypeData::GetTypeIndex(std::string_view type) const {
    for (size_t i = 0; i < types.size(); ++i) {
        // The first match wins, so a repeated name's later positions can be reached only by index.
        if (types[i] == type) return static_cast<int32_t>(i);
    }
    return -1;
}

AdvancedLogTypeData* AdvancedLogTypeData::Instance() {
    if (!g_instance) g_instance = engine::Resources::Load<AdvancedLogTypeData>(ResourceName);
    return g_instance.Get();
}

void AdvancedLogTypeData::Fields(engine::FieldVisitor& v) {
    // Order matters: moving an entry changes which flag it is paired with.
    engine::Visit(v, "types", types);
}

}  // namespace Thornquill

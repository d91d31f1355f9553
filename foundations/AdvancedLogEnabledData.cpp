/*
 * Looks up category flags by index and keeps the loaded asset in a file-local reference shared by
 * all callers.
 */
#include "foundations/AdvancedLogEnabledData.h"

#include "engine/core/Ref.h"
#include "engine/platform/Resources.h"
#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

namespace {
engine::Ref<AdvancedLogEnabledData> g_instance;

using Flags = std::deque<bool>;
}  // namespace

bool AdvancedLogEnabledData::IsEnabled(int32_t index) const {
    // The range is tested first because a deque's operator[] does not check it: with two flags,
    // index 2 gives false.
    return index >= 0 && static_cast<size_t>(index) < enabledTypes.size() &&
           enabledTypes[static_cast<size_t>(index)];
}

AdvancedLogEnabledData* AdvancedLogEnabledData::Instance() {
    if (!g_instance) g_instance = engine::Resources::Load<AdvancedLogEnabledData>(ResourceName);
    return g_instance.Get();
}

void AdvancedLogEnabledData::Fields(engine::FieldVisitor& v) {
    // The visitor works through these size, resize and element-address functions; flags added by
    // resize start as false.
    v.Field(
        "enabledTypes",
        engine::ListField{
            &enabledTypes, [](const void* p) { return static_cast<const Flags*>(p)->size(); },
            [](void* p, size_t n) { static_cast<Flags*>(p)->resize(n); },
            [](void* p, size_t i) -> engine::FieldPtr { return &(*static_cast<Flags*>(p))[i]; }});
}

}  // namespace Thornquill

/*
 * Holds the warning call shared by all GenericReference instantiations.
 */
#include "foundations/GenericReference.h"

#include "engine/platform/Log.h"

namespace Thornquill {

void BaseScriptableReference::WarnNoVariable() {
    engine::Log::Warning(kNoVariableWarning);
}

}  // namespace Thornquill

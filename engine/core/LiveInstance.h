// LiveInstance: the checked way for callers to reach a class's registered instance. It gives
// the instance while it is alive (not freed, not on its way out) and nullptr otherwise, with a
// warning the first time it is missing, so a caller never reaches a dead instance and the log
// is not flooded.
//
//   static AudioManager* Live() {
//       static bool warned = false;
//       return engine::LiveInstance(Instance, warned, [] { return std::string("none alive"); });
//   }
#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/platform/Log.h"

namespace engine {

template <class T, class MakeMessage>
T* LiveInstance(const Ref<T>& instance, bool& warned, MakeMessage&& message) {
    T* live = instance.Get();
    if (live && !live->IsDestroyed()) return live;
    if (!warned) {
        warned = true;
        Log::Warning(message());
    }
    return nullptr;
}

}  // namespace engine

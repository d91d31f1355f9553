/*
 * Keeps bool parameters as name and value pairs searched one by one; setting an unknown name adds
 * it, so names stay unique.
 */
#include "engine/render/Animator.h"

namespace engine {

void Animator::SetBool(std::string_view name, bool value) {
    for (auto& [key, v] : bools_) {
        if (key == name) {
            v = value;
            return;
        }
    }
    bools_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [key, v] : bools_) {
        if (key == name) return v;
    }
    return false;
}

}  // namespace engine

// Animator: plays an object's animation states from named parameters. The game drives it only
// through bool parameters (a star's "isFilled"); the renderer reads them to pick a state.
//
//   animator.SetBool("isFilled", true);
//   bool filled = animator.GetBool("isFilled");
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    void SetBool(std::string_view name, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const;

private:
    std::vector<std::pair<std::string, bool>> bools_;
};

}  // namespace engine

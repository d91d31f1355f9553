#include "engine/core/LocalRotation.h"

namespace engine {

void LocalRotation::Settle() const {
    // The same operations, in the same order, as turning at each step.
    for (; pending_ > 0; --pending_)
        value_ = glm::normalize(turn_ * value_);
}

}  // namespace engine

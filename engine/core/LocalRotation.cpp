#include "engine/core/LocalRotation.h"

namespace engine {

void LocalRotation::Settle() const {
    // The same operations, in the same order, as turning at each step.
    for (; pending_ > 0; --pending_)
        value_ = glm::normalize(turn_ * value_);
}

void LocalRotation::DeferAnotherTurn(const Quaternion& turn) {
    Settle();
    turn_ = turn;
    unitTurns_ = Unit(value_) && Unit(turn);
    pending_ = 1;
}

}  // namespace engine

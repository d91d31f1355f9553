#include "game/track/SpinAboutY.h"

void SpinAboutY::FindTurn(float degrees, bool parentAxis) {
    if (parentAxis) {
        const engine::Quaternion rotation = sceneObject().Parent()->Rotation();
        if (!parentAxisKnown_ || !SameBits(rotation, parentRotation_)) {
            parentAxis_ = glm::inverse(rotation) * engine::kUp;
            parentRotation_ = rotation;
            parentAxisKnown_ = true;
        }
    }
    turnDegrees_ = degrees;
    turnAboutParentAxis_ = parentAxis;
    turn_ = glm::angleAxis(glm::radians(degrees), parentAxis ? parentAxis_ : engine::kUp);
    turnKnown_ = true;
}

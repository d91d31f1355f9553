/*
 * Keeps one cached turn and hands it to the object, finding it again only when the angle, the
 * choice of axis or the parent's world rotation has changed.
 */
#include "game/track/SpinAboutY.h"

void SpinAboutY::Turn(float degrees) {
    engine::SceneObject& o = sceneObject();
    const bool parentAxis = world_ && o.Parent();
    if (!turnKnown_ || degrees != turnDegrees_ || parentAxis != turnAboutParentAxis_ ||
        (parentAxis && !SameBits(o.Parent()->Rotation(), parentRotation_))) {
        FindTurn(degrees, parentAxis);
    }
    o.DeferLocalTurn(turn_);
}

void SpinAboutY::FindTurn(float degrees, bool parentAxis) {
    if (parentAxis) {
        const engine::Quaternion rotation = sceneObject().Parent()->Rotation();
        // A new angle alone reuses the axis; the inverse is taken only when the parent's rotation
        // differs bitwise.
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

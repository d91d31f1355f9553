/*
 * Builds the "TouchControls" asset, keeps pointers to its map and two actions, and swaps the
 * receiver of their callbacks.
 */
#include "game/player/TouchControls.h"

#include "engine/input/InputActionAssetBuilder.h"

using engine::InputActionType;

// The asset has to exist before the lookups, and the map before its actions; the base class and
// the member order see to that. Renaming a map or action means changing both its builder call and
// its lookup.
TouchControls::TouchControls()
    : InputActionSet(engine::InputActionAssetBuilder("TouchControls")
                         .Map("Touch")
                         .Action("TouchPosition", InputActionType::PassThrough, "Vector2", false)
                         .Binding("<Touchscreen>/primaryTouch/position")
                         .Action("TouchPress", InputActionType::Button, "Button", false)
                         .Binding("<Touchscreen>/Press")
                         .Binding("<Keyboard>/space")
                         .Binding("<Keyboard>/enter")
                         .Build()),
      touch_(asset_->FindActionMap("Touch")),
      touchPosition_(touch_->FindAction("TouchPosition")),
      touchPress_(touch_->FindAction("TouchPress")) {}

void TouchControls::TouchActions::SetCallbacks(ITouchActions* instance) const {
    TouchControls& w = *wrapper_;
    Rebind<&ITouchActions::OnTouchPosition>(*w.touchPosition_, w.touchCallbacks_, instance);
    Rebind<&ITouchActions::OnTouchPress>(*w.touchPress_, w.touchCallbacks_, instance);
    // Updated only after both actions are rebound, since Rebind is given the old receiver too.
    w.touchCallbacks_ = instance;
}

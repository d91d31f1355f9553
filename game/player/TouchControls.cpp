#include "game/player/TouchControls.h"

#include "engine/input/InputActionAssetBuilder.h"

using engine::InputActionType;

TouchControls::TouchControls()
    : asset_(engine::InputActionAssetBuilder("TouchControls")
                 .Map("Touch")
                 .Action("TouchPosition", InputActionType::PassThrough, "Vector2", false)
                 .Binding("<Touchscreen>/primaryTouch/position")
                 .Action("TouchPress", InputActionType::Button, "Button", false)
                 .Binding("<Touchscreen>/Press")
                 .Build()),
      touch_(asset_->FindActionMap("Touch")),
      touchPosition_(touch_->FindAction("TouchPosition")),
      touchPress_(touch_->FindAction("TouchPress")) {}

void TouchControls::TouchActions::SetCallbacks(ITouchActions* instance) const {
    TouchControls& w = *wrapper_;
    engine::InputAction& position = *w.touchPosition_;
    engine::InputAction& press = *w.touchPress_;
    if (ITouchActions* old = w.touchCallbacks_) {
        for (engine::InputActionCallbacks* list :
             {&position.started, &position.performed, &position.canceled}) {
            list->Remove<&ITouchActions::OnTouchPosition>(old);
        }
        for (engine::InputActionCallbacks* list :
             {&press.started, &press.performed, &press.canceled}) {
            list->Remove<&ITouchActions::OnTouchPress>(old);
        }
    }
    w.touchCallbacks_ = instance;
    if (!instance) return;
    for (engine::InputActionCallbacks* list :
         {&position.started, &position.performed, &position.canceled}) {
        list->Add<&ITouchActions::OnTouchPosition>(instance);
    }
    for (engine::InputActionCallbacks* list : {&press.started, &press.performed, &press.canceled}) {
        list->Add<&ITouchActions::OnTouchPress>(instance);
    }
}

#include "game/player/PlayerInputActions.h"

#include "engine/input/InputActionAssetBuilder.h"

using engine::InputActionType;

PlayerInputActions::PlayerInputActions()
    : asset_(engine::InputActionAssetBuilder("Player Input")
                 .Map("Player")
                 .Action("Left", InputActionType::Button, "Button", false)
                 .Binding("<Keyboard>/a")
                 .Action("Right", InputActionType::Button, "Button", true)
                 .Binding("<Keyboard>/d")
                 .Build()),
      player_(asset_->FindActionMap("Player")),
      left_(player_->FindAction("Left")),
      right_(player_->FindAction("Right")) {}

void PlayerInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    PlayerInputActions& w = *wrapper_;
    engine::InputAction& left = *w.left_;
    engine::InputAction& right = *w.right_;
    if (IPlayerActions* old = w.playerCallbacks_) {
        for (engine::InputActionCallbacks* list :
             {&left.started, &left.performed, &left.canceled}) {
            list->Remove<&IPlayerActions::OnLeft>(old);
        }
        for (engine::InputActionCallbacks* list :
             {&right.started, &right.performed, &right.canceled}) {
            list->Remove<&IPlayerActions::OnRight>(old);
        }
    }
    w.playerCallbacks_ = instance;
    if (!instance) return;
    for (engine::InputActionCallbacks* list : {&left.started, &left.performed, &left.canceled}) {
        list->Add<&IPlayerActions::OnLeft>(instance);
    }
    for (engine::InputActionCallbacks* list : {&right.started, &right.performed, &right.canceled}) {
        list->Add<&IPlayerActions::OnRight>(instance);
    }
}

/*
 * Builds the "Player Input" asset, keeps pointers to its map and two actions, and swaps the
 * receiver of their callbacks.
 */
#include "game/player/PlayerInputActions.h"

#include "engine/input/InputActionAssetBuilder.h"

using engine::InputActionType;

// The base builds the asset first, then the members look up the map and, through it, the actions,
// so these lookup strings must match the names given to the builder.
PlayerInputActions::PlayerInputActions()
    : InputActionSet(engine::InputActionAssetBuilder("Player Input")
                         .Map("Player")
                         .Action("Left", InputActionType::Button, "Button", false)
                         .Binding("<Keyboard>/a")
                         .Binding("<Keyboard>/leftArrow")
                         .Action("Right", InputActionType::Button, "Button", true)
                         .Binding("<Keyboard>/d")
                         .Binding("<Keyboard>/rightArrow")
                         .Build()),
      player_(asset_->FindActionMap("Player")),
      left_(player_->FindAction("Left")),
      right_(player_->FindAction("Right")) {}

void PlayerInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    PlayerInputActions& w = *wrapper_;
    Rebind<&IPlayerActions::OnLeft>(*w.left_, w.playerCallbacks_, instance);
    Rebind<&IPlayerActions::OnRight>(*w.right_, w.playerCallbacks_, instance);
    // Stored last, because both Rebind calls above still need the previous receiver.
    w.playerCallbacks_ = instance;
}

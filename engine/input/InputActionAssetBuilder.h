// InputActionAssetBuilder: builds an input-action asset in code, map by map, action by action.
//
//   auto asset = engine::InputActionAssetBuilder("Player Input")
//                    .Map("Player")
//                    .Action("Left", engine::InputActionType::Button, "Button")
//                    .Binding("<Keyboard>/a")
//                    .Action("Right", engine::InputActionType::Button, "Button", true)
//                    .Binding("<Keyboard>/d")
//                    .Build();
//
// Action needs a Map before it and Binding an Action; a step out of order is logged as an error
// and skipped. Build hands the asset over; the builder is empty afterwards.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/InputActionAsset.h"

namespace engine {

class InputActionAssetBuilder {
public:
    explicit InputActionAssetBuilder(std::string assetName);

    InputActionAssetBuilder& Map(std::string name);
    InputActionAssetBuilder& Action(std::string name, InputActionType type,
                                    std::string expectedControlType = {},
                                    bool initialStateCheck = false);
    InputActionAssetBuilder& Binding(std::string_view path);
    std::unique_ptr<InputActionAsset> Build();

private:
    std::unique_ptr<InputActionAsset> asset_;
    InputActionMap* map_ = nullptr;
    InputAction* action_ = nullptr;
};

}  // namespace engine

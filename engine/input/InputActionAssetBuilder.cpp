/*
 * Builds an asset step by step through two cursors: the current map, which receives actions, and
 * the current action, which receives bindings. Both point into the asset still owned here, so they
 * are usable only until Build gives it away.
 */
#include "engine/input/InputActionAssetBuilder.h"

#include "engine/platform/Log.h"

namespace engine {

InputActionAssetBuilder::InputActionAssetBuilder(std::string assetName)
    : asset_(std::make_unique<InputActionAsset>(std::move(assetName))) {}

InputActionAssetBuilder& InputActionAssetBuilder::Map(std::string name) {
    if (!asset_) {
        Log::Error("InputActionAssetBuilder: Map after Build");
        return *this;
    }
    map_ = &asset_->AddActionMap(std::move(name));
    // Without this reset, a Binding right after Map would land on the last action of the previous
    // map.
    action_ = nullptr;
    return *this;
}

InputActionAssetBuilder& InputActionAssetBuilder::Action(std::string name, InputActionType type,
                                                         std::string expectedControlType,
                                                         bool initialStateCheck) {
    // Also refuses an Action after Build, which clears the cursor.
    if (!map_) {
        Log::Error("InputActionAssetBuilder: Action \"" + name + "\" before any Map");
        return *this;
    }
    action_ =
        &map_->AddAction(std::move(name), type, std::move(expectedControlType), initialStateCheck);
    return *this;
}

InputActionAssetBuilder& InputActionAssetBuilder::Binding(std::string_view path) {
    if (!action_) {
        Log::Error("InputActionAssetBuilder: Binding \"" + std::string(path) +
                   "\" before any Action");
        return *this;
    }
    action_->AddBinding(path);
    return *this;
}

std::unique_ptr<InputActionAsset> InputActionAssetBuilder::Build() {
    map_ = nullptr;
    action_ = nullptr;
    // The move leaves asset_ null, which is what Map tests for; a second Build returns null.
    return std::move(asset_);
}

}  // namespace engine

// Template: a stored scene-object hierarchy that is instantiated as independent copies.
// Its content lives outside every scene and receives no hooks.
//
//   engine::Template coin("Coin");
//   coin.Root().AddComponent<Coin>().bonus = 5;
//   engine::SceneObject& c = scene.Instantiate(coin, {0, 0, 10}, engine::kIdentity);
#pragma once

#include <memory>
#include <string>

#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Template : public DataAsset {
    ENGINE_ASSET(Template)
public:
    explicit Template(std::string name = "Template");
    // Takes a prepared prototype hierarchy (one whose scene is null).
    Template(std::string name, std::unique_ptr<SceneObject> root);

    SceneObject& Root() const { return *root_; }
    // A child of the content to build on, e.g. `AddObject("Body", &Root())`.
    SceneObject& AddObject(std::string name, SceneObject* parent = nullptr);

private:
    std::unique_ptr<SceneObject> root_;
};

}  // namespace engine

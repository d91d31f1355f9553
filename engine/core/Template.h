// Template: a stored scene-object hierarchy that is instantiated as independent copies.
// Its content lives outside every scene and receives no hooks.
//
//   engine::Template coin("Coin");
//   coin.Root().AddComponent<Coin>().bonus = 5;
//   engine::SceneObject& c = scene.Instantiate(coin, {0, 0, 10}, engine::kIdentity);
#pragma once

#include <memory>
#include <string>
#include <vector>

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

    // A pooled copy at a world pose (under `parent`, if given), or under `parent` with the
    // content's local values; its scale is the content's either way.
    SceneObject& Take(Scene& scene, Vector3 position, Quaternion rotation,
                      SceneObject* parent = nullptr);
    SceneObject& Take(Scene& scene, SceneObject* parent);

private:
    SceneObject* Retired(const Scene& scene, const SceneObject* parent);
    SceneObject& Pooled(SceneObject& copy);

    std::unique_ptr<SceneObject> root_;
    std::vector<Ref<SceneObject>> copies_;  // made by Take; absent once destroyed
};

// Marks a copy made by Template::Take.
class PooledCopy : public Component {
    ENGINE_COMPONENT(PooledCopy)
};

// Ends an object's turn: a pooled copy is deactivated for its template to reuse, any other
// object is destroyed.
void Retire(SceneObject& object);

}  // namespace engine

#include "engine/core/Template.h"

namespace engine {

Template::Template(std::string name)
    : DataAsset(name), root_(std::make_unique<SceneObject>(nullptr, std::move(name))) {}

Template::Template(std::string name, std::unique_ptr<SceneObject> root)
    : DataAsset(std::move(name)), root_(std::move(root)) {}

SceneObject& Template::AddObject(std::string name, SceneObject* parent) {
    SceneObject& p = parent ? *parent : *root_;
    auto child = std::make_unique<SceneObject>(nullptr, std::move(name));
    return p.AdoptChild(std::move(child));
}

}  // namespace engine

/*
 * Hands out copies of a stored prototype and reuses the ones that have been switched off. Take
 * looks for an idle copy in the same scene under the same parent and instantiates a new one only
 * if there is none. A copy's own active flag is the sole sign that it is idle, so deactivating it
 * by other means than Retire also frees it for reuse.
 */
#include "engine/core/Template.h"

#include "engine/core/Scene.h"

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

SceneObject* Template::Retired(const Scene& scene, const SceneObject* parent) {
    // Drops references to freed copies, so the loop below can dereference the rest.
    std::erase_if(copies_, [](const Ref<SceneObject>& c) { return !c; });
    for (const Ref<SceneObject>& c : copies_) {
        // Tests the copy's own flag, so one in use under an inactive parent is not taken.
        if (!c->activeSelf() && !c->IsDestroyed() && c->scene() == &scene && c->Parent() == parent)
            return c.Get();
    }
    return nullptr;
}

SceneObject& Template::Pooled(SceneObject& copy) {
    copy.AddComponent<PooledCopy>();
    copies_.emplace_back(&copy);
    return copy;
}

SceneObject& Template::Take(Scene& scene, Vector3 position, Quaternion rotation,
                            SceneObject* parent) {
    if (SceneObject* o = Retired(scene, parent)) {
        o->SetPositionAndRotation(position, rotation);
        o->localScale = root_->localScale;
        // Comes last, so the copy already has its new pose when the scene refreshes it.
        o->SetActive(true);
        return *o;
    }
    return Pooled(scene.Instantiate(*this, position, rotation, parent));
}

SceneObject& Template::Take(Scene& scene, SceneObject* parent) {
    if (SceneObject* o = Retired(scene, parent)) {
        o->localPosition = root_->localPosition;
        o->localRotation = root_->localRotation;
        o->localScale = root_->localScale;
        o->SetActive(true);
        return *o;
    }
    return Pooled(scene.Instantiate(*this, parent));
}

void Retire(SceneObject& object) {
    if (object.GetComponent<PooledCopy>()) {
        object.SetActive(false);
    } else if (Scene* scene = object.scene()) {
        scene->Destroy(object);
    }
}

}  // namespace engine

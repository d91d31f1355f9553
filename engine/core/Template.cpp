/*
 * Pools the copies of a stored hierarchy. A take scans the copies made so far for one that is
 * switched off in the right scene and under the right parent, and instantiates a new one only when
 * none is free. Claims are a count per scene rather than a hold on a particular copy: a take for
 * the scene root passes over that many retired copies.
 */
#include "engine/core/Template.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"

namespace engine {

// The base is initialised first, so it must copy the name that the root then moves from.
Template::Template(std::string name)
    : DataAsset(name), root_(std::make_unique<SceneObject>(nullptr, std::move(name))) {}

Template::Template(std::string name, std::unique_ptr<SceneObject> root)
    : DataAsset(std::move(name)), root_(std::move(root)) {}

SceneObject& Template::AddObject(std::string name, SceneObject* parent) {
    SceneObject& p = parent ? *parent : *root_;
    auto child = std::make_unique<SceneObject>(nullptr, std::move(name));
    return p.AdoptChild(std::move(child));
}

namespace {

// Retirement is read from the object itself: a copy that is off only because its parent is off
// still counts as in use.
bool IsRetiredIn(const SceneObject& c, const Scene& scene, const SceneObject* parent) {
    return !c.activeSelf() && !c.IsDestroyed() && c.scene() == &scene && c.Parent() == parent;
}

}  // namespace

// The first retired copy after the `skip` held back for claims.
SceneObject* Template::Retired(const Scene& scene, const SceneObject* parent, int skip) {
    // Freed copies go first, as the loop dereferences each entry.
    std::erase_if(copies_, [](const Ref<SceneObject>& c) { return !c; });
    for (const Ref<SceneObject>& c : copies_) {
        // Only a match uses up `skip`: with skip 1 and retired copies A and B, A is passed over
        // and B returned.
        if (IsRetiredIn(*c, scene, parent) && skip-- <= 0) return c.Get();
    }
    return nullptr;
}

int Template::RetiredRoots(const Scene& scene) const {
    int n = 0;
    for (const Ref<SceneObject>& c : copies_)
        n += c && IsRetiredIn(*c, scene, nullptr) ? 1 : 0;
    return n;
}

int& Template::ClaimsIn(const Scene& scene) {
    for (SceneClaims& c : claims_) {
        if (c.scene == &scene) return c.count;
    }
    return claims_.push_back({&scene, 0}), claims_.back().count;
}

int Template::HeldFor(const Scene& scene, const SceneObject* parent) const {
    // Claims cover root copies only.
    if (parent) return 0;
    for (const SceneClaims& c : claims_) {
        if (c.scene == &scene) return c.count;
    }
    return 0;
}

SceneObject& Template::Pooled(SceneObject& copy) {
    copy.AddComponent<PooledCopy>();
    copies_.emplace_back(&copy);
    return copy;
}

SceneObject& Template::Take(Scene& scene, Vector3 position, Quaternion rotation,
                            SceneObject* parent) {
    if (SceneObject* o = Retired(scene, parent, HeldFor(scene, parent))) {
        // The pose is set before activation, so activation hooks see the new one. Component fields
        // keep the values of the last use.
        o->SetPositionAndRotation(position, rotation);
        o->SetLocalScale(root_->localScale());
        o->SetActive(true);
        return *o;
    }
    return Pooled(scene.Instantiate(*this, position, rotation, parent));
}

SceneObject& Template::Take(Scene& scene, SceneObject* parent) {
    if (SceneObject* o = Retired(scene, parent, HeldFor(scene, parent))) {
        o->SetLocalPosition(root_->localPosition());
        o->SetLocalRotation(root_->localRotation());
        o->SetLocalScale(root_->localScale());
        o->SetActive(true);
        return *o;
    }
    return Pooled(scene.Instantiate(*this, parent));
}

Template::Claim Template::ClaimCopy(Scene& scene) {
    int& held = ClaimsIn(scene);
    // With 2 claims held, 2 retired roots mean one more is made, while 3 leave one spare.
    if (RetiredRoots(scene) <= held) {
        SceneObject& copy = Pooled(
            scene.Instantiate(*this, root_->localPosition(), root_->localRotation(), nullptr));
        copy.SetActive(false);
    }
    ++held;
    Claim claim;
    claim.owner_ = Ref<Template>(this);
    claim.scene_ = &scene;
    claim.held_ = true;
    return claim;
}

Template::Claim::Claim(Claim&& other) noexcept
    : owner_(other.owner_), scene_(other.scene_), held_(std::exchange(other.held_, false)) {}

Template::Claim& Template::Claim::operator=(Claim&& other) noexcept {
    if (this != &other) {
        // Gives back the claim held so far, or its count would stay raised.
        Release();
        owner_ = other.owner_;
        scene_ = other.scene_;
        held_ = std::exchange(other.held_, false);
    }
    return *this;
}

void Template::Claim::Release() {
    if (!std::exchange(held_, false)) return;
    Template* t = owner_.Get();
    if (!t) return;
    int& held = t->ClaimsIn(*scene_);
    held = std::max(held - 1, 0);
    std::erase_if(t->claims_, [](const SceneClaims& c) { return c.count == 0; });
}

SceneObject* Template::Claim::Take(Vector3 position, Quaternion rotation) {
    // Must precede the take: with one retired copy and this one claim, the take would otherwise
    // skip that copy and instantiate another.
    Release();
    Template* t = owner_.Get();
    return t && scene_ ? &t->Take(*scene_, position, rotation) : nullptr;
}

// A pooled copy keeps its parent, so only a take under that same parent finds it again.
void Retire(SceneObject& object) {
    if (object.GetComponent<PooledCopy>()) {
        object.SetActive(false);
    } else if (Scene* scene = object.scene()) {
        scene->Destroy(object);
    }
}

}  // namespace engine

// Template: a stored scene-object hierarchy that is instantiated as independent copies.
// Its content lives outside every scene and receives no hooks.
//
//   engine::Template coin("Coin");
//   coin.Root().AddComponent<Coin>().bonus = 5;
//   engine::SceneObject& c = scene.Instantiate(coin, {0, 0, 10}, engine::kIdentity);
//
// Pooled copies (Take, Retire) are reused once retired. A claim keeps one retired copy back for
// its holder, made when the claim is, so a take through it makes no copy:
//   engine::Template::Claim claim = burst.ClaimCopy(scene);    // when a section spawns
//   claim.Take(position, rotation);                            // later: no copy is made
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/RecycledBlocks.h"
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

    // One retired root copy held back for a later take. While a scene's claims are held, that
    // many of its retired root copies wait for them and other takes leave them alone. Released
    // when used or destroyed; one on a template that is gone holds nothing.
    class Claim {
    public:
        Claim() = default;
        Claim(Claim&& other) noexcept;
        Claim& operator=(Claim&& other) noexcept;
        ~Claim() { Release(); }

        bool Held() const { return held_ && owner_; }
        // Takes the copy held back (a plain Take once used) and releases the claim; null
        // when the template is gone or there never was a claim.
        SceneObject* Take(Vector3 position, Quaternion rotation);
        void Release();

    private:
        friend class Template;
        Ref<Template> owner_;
        Scene* scene_ = nullptr;
        bool held_ = false;
    };
    // Makes a retired root copy now if none is free: it is made active and retired at once, so
    // its components' creation (and the storage they reserve then) happens here, not at the
    // take. In a loading scene their creation waits, as for any object, until it is active.
    Claim ClaimCopy(Scene& scene);

private:
    struct SceneClaims {
        const Scene* scene;
        int count;
    };
    SceneObject* Retired(const Scene& scene, const SceneObject* parent, int skip);
    int RetiredRoots(const Scene& scene) const;
    int& ClaimsIn(const Scene& scene);
    int HeldFor(const Scene& scene, const SceneObject* parent) const;
    SceneObject& Pooled(SceneObject& copy);

    std::unique_ptr<SceneObject> root_;
    // Made by Take; absent once destroyed. Recycled storage: a pool's growth in play takes
    // blocks, not the heap.
    std::vector<Ref<SceneObject>, RecycledAllocator<Ref<SceneObject>>> copies_;
    std::vector<SceneClaims> claims_;  // claims held, by scene
};

// Marks a copy made by Template::Take.
class PooledCopy : public Component {
    ENGINE_COMPONENT(PooledCopy)
};

// Ends an object's turn: a pooled copy is deactivated for its template to reuse, any other
// object is destroyed.
void Retire(SceneObject& object);

}  // namespace engine

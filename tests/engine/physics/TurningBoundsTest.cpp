// A collider whose object has only turned since its pose was cached is bounded without building
// its shape; the bound must hold the shape's bounds whatever the turn, and is refused where it
// would not (another change, a parent that scales unevenly).
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace {

// Faces that coincide count as inside, and there is no tolerance: a bound that falls short by a
// single rounding step fails.
bool Inside(const engine::Aabb& inner, const engine::Aabb& outer) {
    return glm::all(glm::greaterThanEqual(inner.min, outer.min)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max));
}

struct Case {
    const char* what;
    engine::Vector3 parentScale;
    engine::Vector3 parentEuler;
    engine::Vector3 childScale;
    engine::Vector3 center;
};

}  // namespace

TEST(TurningBounds, HoldTheShapeOfEveryTurnUnderRoundParents) {
    const Case cases[] = {
        {"coin under a plain section", {1, 1, 1}, {0, 0, 0}, {0.9f, 0.9f, 0.15f}, {0, 0, 0}},
        {"mirrored section", {-1, 1, 1}, {0, 0, 0}, {0.9f, 0.9f, 0.15f}, {0, 0, 0}},
        {"turned, scaled parent", {2, 2, 2}, {10, 40, 0}, {1, 3, 0.5f}, {0.5f, 1, -2}},
    };
    for (const Case& c : cases) {
        engine::Scene scene;
        engine::SceneObject& parent = scene.CreateObject("Section");
        parent.SetLocalPosition({3, 0, 2000});
        parent.SetLocalScale(c.parentScale);
        parent.SetLocalEulerAngles(c.parentEuler);
        engine::SceneObject& coin = scene.CreateObject("Coin", &parent);
        coin.SetLocalPosition({-4.2f, 1, 23});
        coin.SetLocalScale(c.childScale);
        auto& box = coin.AddComponent<engine::BoxCollider>();
        box.SetCenter(c.center);
        // Caches the pose that later turns are measured from. Nothing has moved since, so the
        // first question below must be refused.
        box.CachedWorldShape();
        engine::Aabb bound;
        EXPECT_FALSE(box.TurningBounds(bound)) << c.what << ": nothing turned";
        for (int step = 1; step <= 36; ++step) {
            // The new turn is multiplied onto the current rotation, so the turns pile up and the
            // coin passes through many tilts about mixed axes. Normalizing keeps rounding from
            // stretching the quaternion over 36 products.
            coin.SetLocalRotation(glm::normalize(engine::Euler({step * 7.0f, step * 10.0f, 0}) *
                                                 coin.localRotation()));
            // The bound has to be asked for before the shape is cached again, while the cached
            // pose is still the one before this turn. CachedWorldShape then supplies the true
            // bounds to compare with, and its pose is the start of the next step.
            ASSERT_TRUE(box.TurningBounds(bound)) << c.what;
            box.CachedWorldShape();
            EXPECT_TRUE(Inside(box.CachedBounds(), bound)) << c.what << ", step " << step;
        }
    }
}

TEST(TurningBounds, RefusedWhenMoreThanTheTurnChangedOrTheParentScalesUnevenly) {
    engine::Scene scene;
    engine::SceneObject& parent = scene.CreateObject("Section");
    engine::SceneObject& coin = scene.CreateObject("Coin", &parent);
    auto& box = coin.AddComponent<engine::BoxCollider>();
    box.CachedWorldShape();
    engine::Aabb bound;
    coin.SetLocalEulerAngles({0, 30, 0});
    // Only x changes; y and z are written back as they were.
    coin.SetLocalPosition({1, coin.localPosition().y, coin.localPosition().z});
    EXPECT_FALSE(box.TurningBounds(bound)) << "moved as well";
    // Caching again drops the move above, so the next refusal can come only from the parent's new
    // position.
    box.CachedWorldShape();
    coin.SetLocalEulerAngles({0, 60, 0});
    parent.SetLocalPosition({parent.localPosition().x, parent.localPosition().y, 5});
    EXPECT_FALSE(box.TurningBounds(bound)) << "the parent moved";
    box.CachedWorldShape();
    parent.SetLocalScale({1, 2, 1});
    // The uneven scale is already part of the cached pose here. Only the coin turns afterwards, so
    // the refusal is owed to the scale itself and not to a change of scale.
    box.CachedWorldShape();
    coin.SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(box.TurningBounds(bound)) << "an uneven parent scale turns a box into another";
}

/*
 * Checks that the world pose kept by a scene object and the shape kept by a box collider stay
 * right when a value they depend on changes. Compile-time checks come first and rule out writing
 * through the getters. The tests then change values on the object itself or on a parent above it
 * and read the result at the lower end. Expected numbers build on the changes before them, so a
 * step cannot be moved or dropped alone.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

using engine::SceneObject;
using engine::Vector3;

namespace {
// Compares each axis by itself, with a tolerance of 1e-4, since poses that went through a rotation
// are not exact.
bool Near(Vector3 a, Vector3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
}  // namespace

// The local values are written only through the setters (which the physics step relies on to
// see every write): what the getters give cannot be written to.
static_assert(
    !std::is_assignable_v<decltype(std::declval<SceneObject&>().localPosition()), engine::Vector3>);
static_assert(
    !std::is_assignable_v<decltype(std::declval<SceneObject&>().localScale()), engine::Vector3>);
static_assert(!std::is_assignable_v<decltype(std::declval<SceneObject&>().localRotation()),
                                    engine::Quaternion>);
static_assert(
    !std::is_assignable_v<decltype(std::declval<engine::BoxCollider&>().size()), engine::Vector3>);

// The cached world pose follows every way a local value can be written, at any depth.
TEST(TransformCache, AChangeAboveReachesEveryDescendantOnTheNextRead) {
    engine::Scene scene;
    SceneObject& root = scene.CreateObject("Root");
    SceneObject& mid = scene.CreateObject("Mid", &root);
    SceneObject& leaf = scene.CreateObject("Leaf", &mid);
    mid.SetLocalPosition({0, 0, 10});
    leaf.SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(Near(leaf.Position(), {1, 0, 10}));
    const uint64_t stamp = leaf.WorldStamp();
    EXPECT_EQ(leaf.WorldStamp(), stamp) << "nothing changed";

    root.SetLocalPosition({5, root.localPosition().y, root.localPosition().z});  // one member
    EXPECT_TRUE(Near(leaf.Position(), {6, 0, 10}));
    EXPECT_NE(leaf.WorldStamp(), stamp);

    // Root stays at x 5 and only the leaf's offset flips: 5 + (-1 * 1) = 4.
    root.SetLocalScale({-1, root.localScale().y, root.localScale().z});  // a mirrored section
    EXPECT_TRUE(Near(leaf.Position(), {4, 0, 10}));
    EXPECT_TRUE(Near(leaf.LossyScale(), {-1, 1, 1}));

    // The quarter turn takes the leaf's offset (1, 0, 0) to (0, 0, -1), so from mid at (5, 0, 10)
    // it lands on z 9.
    mid.SetLocalEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(leaf.Position(), {5, 0, 9}));
    EXPECT_TRUE(Near(leaf.InverseTransformPoint(leaf.Position()), {0, 0, 0}));

    leaf.SetParent(nullptr);  // world pose kept, now from the roots
    EXPECT_TRUE(Near(leaf.Position(), {5, 0, 9}));
    root.SetLocalPosition({100, 0, 0});
    EXPECT_TRUE(Near(leaf.Position(), {5, 0, 9})) << "no longer under the root";
}

TEST(TransformCache, AColliderKeepsItsShapeUntilItsPoseOrValuesChange) {
    engine::Scene scene;
    SceneObject& section = scene.CreateObject("Section");
    SceneObject& wall = scene.CreateObject("Wall", &section);
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.SetSize({1, 2, 4});
    const engine::Aabb first = engine::AabbOf(box.CachedWorldShape());
    EXPECT_EQ(box.CachedBounds(), first);
    EXPECT_TRUE(Near(first.max, {0.5f, 1, 2}));

    // The far face lies half a size from the centre: 40 + 4 / 2 = 42, and 40 + 8 / 2 = 44 after
    // the resize below.
    section.SetLocalPosition({0, 0, 40});
    box.CachedWorldShape();
    EXPECT_TRUE(Near(box.CachedBounds().max, {0.5f, 1, 42})) << "the parent moved";

    box.SetSize({box.size().x, box.size().y, 8});
    box.CachedWorldShape();
    EXPECT_TRUE(Near(box.CachedBounds().max, {0.5f, 1, 44})) << "the collider's size changed";
    EXPECT_EQ(engine::AabbOf(box.WorldShapeNow()), box.CachedBounds());
}

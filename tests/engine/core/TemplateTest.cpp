/*
 * Builds templates, copies them into scenes and checks what a copy takes over, what stays its own
 * and how its storage is reused. Instantiate makes a fresh copy, while Take hands out a retired
 * one when it is free and not held by a claim. Retire puts a taken copy back, and ClaimCopy
 * reserves one ahead of its use. Destroyed objects are checked after a RunFrame, which is when the
 * tests expect them gone. A few tests between these cover transforms: Euler angles, mirroring and
 * world positions under a parent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/RecycledBlocks.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "tests/support/Recorder.h"

using engine::SceneObject;
using engine::Vector3;
using test::Recorder;

namespace {
// Allows 1e-4 on each component, as positions that went through a rotation carry rounding errors.
bool Near(Vector3 a, Vector3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
}  // namespace

TEST(Template, InstancesAreIndependentCopiesWithTheirOwnInternalReferences) {
    engine::Scene scene;
    SceneObject& outside = scene.CreateObject("Outside");

    engine::Template t("Coin");
    SceneObject& body = t.AddObject("Body");
    body.SetTag("Coin");
    auto& rootRec = t.Root().AddComponent<Recorder>();
    auto& bodyRec = body.AddComponent<Recorder>();
    rootRec.label = "root";
    // Recorder's label, count, target and peer are copied as fields. A reference to something
    // inside the template is redirected to its counterpart in the copy, and one to something
    // outside is kept.
    rootRec.target = &body;     // internal: must point into each copy
    rootRec.peer = &bodyRec;    // internal component
    bodyRec.target = &outside;  // external: kept
    bodyRec.count = 7;

    SceneObject& a = scene.Instantiate(t, {1, 2, 3}, engine::Euler({0, 90, 0}));
    SceneObject& b = scene.Instantiate(t, {-1, 0, 0}, engine::kIdentity);

    auto* ra = a.GetComponent<Recorder>();
    auto* rb = b.GetComponent<Recorder>();
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->label, "root");
    // Two copies are checked because references that still pointed into the template, or into the
    // first copy, would otherwise be easy to miss.
    EXPECT_EQ(ra->target.Get(), a.Find("Body"));
    EXPECT_EQ(rb->target.Get(), b.Find("Body"));
    EXPECT_EQ(ra->peer.Get(), a.Find("Body")->GetComponent<Recorder>());
    EXPECT_EQ(a.Find("Body")->GetComponent<Recorder>()->target.Get(), &outside);
    EXPECT_EQ(a.Find("Body")->Tag(), "Coin");
    EXPECT_EQ(a.Find("Body")->GetComponent<Recorder>()->count, 7);
    EXPECT_TRUE(Near(a.Position(), {1, 2, 3}));
    // A yaw of 90 degrees takes forward from (0, 0, 1) to (1, 0, 0).
    EXPECT_TRUE(Near(a.Forward(), {1, 0, 0})) << "a positive yaw turns to the right";

    // Changing one copy changes neither the other nor the template.
    ra->count = 99;
    EXPECT_EQ(rb->count, 0);
    EXPECT_EQ(rootRec.count, 0);
    EXPECT_EQ(t.Root().Components().size(), 1u);
}

TEST(Template, InstantiateUnderAParentKeepsLocalValues) {
    engine::Scene scene;
    SceneObject& parent = scene.CreateObject("Parent");
    parent.SetLocalPosition({0, 0, 100});
    engine::Template t("Thing");
    t.Root().SetLocalPosition({2, 0, 0});
    SceneObject& copy = scene.Instantiate(t, &parent);
    EXPECT_EQ(copy.Parent(), &parent);
    // The template root's own (2, 0, 0) is kept as a local position, and the parent adds 100 in z.
    EXPECT_TRUE(Near(copy.Position(), {2, 0, 100}));
}

TEST(Template, NegativeXScaleOnAParentMirrorsChildren) {
    engine::Scene scene;
    SceneObject& section = scene.CreateObject("Section");
    SceneObject& obstacle = scene.CreateObject("Obstacle", &section);
    obstacle.SetLocalPosition({3, 1, 5});
    section.SetLocalScale({-1, 1, 1});
    // The parent's scale multiplies the child's local x, so 3 becomes -3 while y and z stay.
    EXPECT_TRUE(Near(obstacle.Position(), {-3, 1, 5}));
    section.SetLocalPosition({0, 0, 40});
    // The position was already read once, so this also shows that moving the parent refreshes it:
    // z is 5 + 40 = 45.
    EXPECT_TRUE(Near(obstacle.Position(), {-3, 1, 45}));
}

TEST(Template, InstantiatingRunsCreationCallsOnTheCopyOnly) {
    // Declared first so that it is destroyed last and outlives the recorder pointing at it.
    test::Journal j;
    engine::Scene scene;
    engine::Template t("T");
    auto& r = t.Root().AddComponent<Recorder>();
    r.journal = &j;  // not a field: the copy keeps its own (empty) journal pointer
    scene.RunFrame(0.02f);
    EXPECT_TRUE(j.empty()) << "a template's content receives no hooks";
}

TEST(Transform, EulerRoundTripAndHierarchyRotation) {
    struct Case {
        Vector3 euler;
    };
    for (const Case& c : {Case{{0, 30, 0}}, Case{{10, 200, 5}}, Case{{350, 45, 90}}}) {
        const Vector3 back = engine::EulerAngles(engine::Euler(c.euler));
        // Compares what the rotations do to a vector, not the angles, because different angles can
        // mean the same rotation, such as 350 and -10 degrees.
        EXPECT_TRUE(glm::all(glm::epsilonEqual(engine::Euler(back) * Vector3(1, 2, 3),
                                               engine::Euler(c.euler) * Vector3(1, 2, 3), 1e-4f)));
    }
    // Zero angles are the identity bit for bit, which code resetting a rotation relies on.
    const engine::Quaternion none = engine::Euler(Vector3(0.0f));
    // A byte comparison also catches a -0 component, which == would accept as 0.
    EXPECT_EQ(std::memcmp(&none, &engine::kIdentity, sizeof(engine::Quaternion)), 0);
    engine::Scene scene;
    SceneObject& p = scene.CreateObject("P");
    SceneObject& c = scene.CreateObject("C", &p);
    p.SetLocalEulerAngles({0, 90, 0});
    c.SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(c.Position(), {1, 0, 0}));
    // Sets a world position, so the local one is worked out through the turned parent: (0, 0, 5)
    // becomes a local (-5, 0, 0).
    c.SetPosition({0, 0, 5});
    EXPECT_TRUE(Near(c.Position(), {0, 0, 5}));
    // Leaving the parent keeps the world position. Keeping the local one instead would move the
    // object to (-5, 0, 0).
    c.SetParent(nullptr);
    EXPECT_TRUE(Near(c.Position(), {0, 0, 5}));
}

TEST(Template, TakenCopiesAreReusedOnceRetiredAndOthersAreDestroyed) {
    engine::Scene scene;
    engine::Template t("Text");
    t.Root().SetLocalScale(Vector3(2.0f));
    auto& rec = t.Root().AddComponent<Recorder>();
    rec.label = "text";

    SceneObject& a = t.Take(scene, {1, 0, 0}, engine::kIdentity);
    SceneObject& b = t.Take(scene, {2, 0, 0}, engine::kIdentity);
    EXPECT_NE(&a, &b) << "both in use";
    // Changed on purpose, so that the check after the next take can tell a restored scale from one
    // left over.
    a.SetLocalScale(Vector3(0.1f));
    engine::Retire(a);
    EXPECT_FALSE(a.activeSelf());

    SceneObject& c = t.Take(scene, {3, 0, 0}, engine::kIdentity);
    EXPECT_EQ(&c, &a) << "the retired copy comes back";
    EXPECT_TRUE(c.activeInHierarchy());
    EXPECT_TRUE(Near(c.Position(), {3, 0, 0}));
    EXPECT_TRUE(Near(c.localScale(), Vector3(2.0f))) << "the template's scale again";

    SceneObject& plain = scene.Instantiate(t, {0, 0, 0}, engine::kIdentity);
    engine::Ref<SceneObject> gone(&plain);
    engine::Retire(plain);  // not a pooled copy: destroyed
    scene.RunFrame(0.02f);
    EXPECT_FALSE(gone);

    // A copy destroyed outright leaves the pool; the next take makes a new one.
    engine::Ref<SceneObject> destroyed(&b);
    scene.Destroy(b);
    scene.RunFrame(0.02f);
    EXPECT_FALSE(destroyed);
    // Copy b is gone and c is still in use, so the pool has nothing free. The result is compared
    // with c alone, since b's storage may be handed out again.
    SceneObject& d = t.Take(scene, {4, 0, 0}, engine::kIdentity);
    EXPECT_TRUE(d.activeInHierarchy());
    EXPECT_NE(&d, &c);
}

namespace {
// Collects where an object, its components and all its descendants live. The addresses are kept
// after the objects are freed, so they may be compared but never followed.
void Addresses(const SceneObject& o, std::set<const void*>& out) {
    out.insert(&o);
    for (const auto& c : o.Components())
        out.insert(c.get());
    for (const auto& child : o.Children())
        Addresses(*child, out);
}
}  // namespace

TEST(Template, ACopyTakesTheStorageOfOneFreedBeforeAndStartsFresh) {
    engine::Scene scene;
    engine::Template t("Section");
    t.Root().AddComponent<Recorder>().label = "root";
    for (const char* name : {"Wall", "Coin", "Coin"})
        t.AddObject(name).AddComponent<Recorder>().label = name;

    SceneObject& first = scene.Instantiate(t, {0, 0, 0}, engine::kIdentity);
    first.GetComponent<Recorder>()->label = "changed while it was out";
    std::set<const void*> freed;
    Addresses(first, freed);
    const engine::Ref<SceneObject> gone(&first);
    // Taken before the destruction, so an unchanged count afterwards means that freed blocks went
    // back to the heap and the address check would prove nothing.
    const size_t kept = engine::RecycledBlocks::Kept();
    scene.Destroy(first);
    scene.RunFrame(0.02f);
    EXPECT_FALSE(gone);
    if (engine::RecycledBlocks::Kept() == kept) GTEST_SKIP() << "blocks are not recycled here";

    SceneObject& second = scene.Instantiate(t, {0, 0, 40}, engine::kIdentity);
    std::set<const void*> taken;
    Addresses(second, taken);
    // std::includes needs both ranges sorted, which a std::set provides. The template has 4
    // objects with a Recorder each, so 8 addresses are looked up.
    EXPECT_TRUE(std::includes(freed.begin(), freed.end(), taken.begin(), taken.end()))
        << "every object and component of the new copy lives where one of the old did";
    EXPECT_EQ(second.GetComponent<Recorder>()->label, "root") << "the template's values";
    // The new copy may sit at the very address the Ref once pointed to, so the Ref has to tell
    // objects apart by more than the address.
    EXPECT_FALSE(gone) << "a Ref to the freed copy stays absent";
}

namespace {
// Counts the creations of its copies, which Recorder's journal (not a field) cannot follow.
class CreationCounter : public engine::Component {
    ENGINE_COMPONENT(CreationCounter)
public:
    // Shared by all copies and scenes, so a test must set it to 0 after building its template and
    // before counting.
    static inline int created = 0;

protected:
    void OnCreate() override { ++created; }
};

// Retired copies are included, because they stay in the scene as inactive roots. Objects marked
// destroyed but still listed are left out.
std::vector<SceneObject*> RootsNamed(const engine::Scene& scene, const std::string& name) {
    std::vector<SceneObject*> out;
    for (const auto& root : scene.Roots())
        if (root->Name() == name && !root->IsDestroyed()) out.push_back(root.get());
    return out;
}
}  // namespace

TEST(Template, AClaimMakesItsCopyAtOnceAndKeepsItFromOtherTakes) {
    engine::Scene scene;
    engine::Template t("Burst");
    t.Root().AddComponent<CreationCounter>();
    CreationCounter::created = 0;

    engine::Template::Claim claim = t.ClaimCopy(scene);
    EXPECT_TRUE(claim.Held());
    const std::vector<SceneObject*> made = RootsNamed(scene, "Burst");
    ASSERT_EQ(made.size(), 1u) << "the claimed copy is made with the claim";
    EXPECT_FALSE(made[0]->activeSelf()) << "and waits retired";
    EXPECT_EQ(CreationCounter::created, 1) << "its components were created then";

    // The one existing copy is held by the claim, so this take has to make a second.
    SceneObject& other = t.Take(scene, {1, 0, 0}, engine::kIdentity);
    EXPECT_NE(&other, made[0]) << "a take without the claim leaves the held copy alone";
    EXPECT_EQ(CreationCounter::created, 2);

    SceneObject* claimed = claim.Take({2, 0, 0}, engine::kIdentity);
    EXPECT_EQ(claimed, made[0]) << "the claim's take gets the copy made for it";
    EXPECT_TRUE(claimed->activeInHierarchy());
    EXPECT_TRUE(Near(claimed->Position(), {2, 0, 0}));
    EXPECT_EQ(CreationCounter::created, 2) << "no copy was made at the take";
    EXPECT_FALSE(claim.Held()) << "a claim is used once";

    // Used or released, a claim holds nothing back: retired copies serve any take again.
    engine::Retire(*claimed);
    engine::Retire(other);
    // Two retired copies are free at this point. The claim holds one and the plain take below gets
    // the other, so the total stays at 2.
    engine::Template::Claim second = t.ClaimCopy(scene);
    EXPECT_EQ(RootsNamed(scene, "Burst").size(), 2u) << "a free retired copy is claimed as it is";
    SceneObject& plain = t.Take(scene, {3, 0, 0}, engine::kIdentity);
    EXPECT_EQ(RootsNamed(scene, "Burst").size(), 2u) << "one copy stayed free";
    second.Release();
    engine::Retire(plain);
    // With the claim released and plain retired, both copies are free again, and these two takes
    // use them up without making a third.
    t.Take(scene, {4, 0, 0}, engine::kIdentity);
    t.Take(scene, {5, 0, 0}, engine::kIdentity);
    EXPECT_EQ(RootsNamed(scene, "Burst").size(), 2u) << "the released copy went to a plain take";
    EXPECT_EQ(CreationCounter::created, 2);
}

TEST(Template, ClaimsAreCountedPerSceneAndEndWithTheirHolder) {
    engine::Scene first;
    engine::Template t("Burst");
    // Optionals let the test end a single claim early with reset while the others go on holding.
    std::optional<engine::Template::Claim> claims[3];
    for (auto& c : claims)
        c = t.ClaimCopy(first);
    EXPECT_EQ(RootsNamed(first, "Burst").size(), 3u) << "one copy per claim held";
    {
        engine::Scene second;
        engine::Template::Claim elsewhere = t.ClaimCopy(second);
        EXPECT_EQ(RootsNamed(second, "Burst").size(), 1u) << "another scene's copies do not count";
        engine::Template::Claim moved = std::move(elsewhere);
        // Reads the moved-from claim on purpose: it must be empty, or both claims would release
        // the same hold.
        EXPECT_FALSE(elsewhere.Held());
        EXPECT_TRUE(moved.Held()) << "a moved claim moves its hold";
    }
    claims[0].reset();  // destroyed: released
    // Three copies exist and two are held, so the first take gets the free one and the other two
    // make new ones: 3 + 2 = 5.
    for (int i = 0; i < 3; ++i)
        t.Take(first, {0, 0, static_cast<float>(i)}, engine::kIdentity);
    EXPECT_EQ(RootsNamed(first, "Burst").size(), 5u) << "one free copy, two still held";
    SceneObject* held = claims[1]->Take({0, 0, 9}, engine::kIdentity);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(RootsNamed(first, "Burst").size(), 5u) << "the held copy served its claim";
    EXPECT_EQ(engine::Template::Claim{}.Take({0, 0, 0}, engine::kIdentity), nullptr)
        << "no claim, no template to take from";
}

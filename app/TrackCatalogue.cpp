/*
 * Builds in code the section templates that the track is laid from. The constructor asks
 * NewSection for each template, which comes back with road, walls, trees and end markers in place,
 * then adds obstacles, coins and patches through a SectionBuilder on that same template. Meshes
 * and materials are pointers into the shared GameAssets. The opening section goes to start_; the
 * others go to templates_ and are listed in sections_ by pointer, so the templates have to live as
 * long as the list.
 */
#include "app/TrackCatalogue.h"

#include <string>

#include "app/GameAssets.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshComponents.h"
#include "game/track/BoundaryCollisionBehaviour.h"
#include "game/track/CoinSpin.h"
#include "game/track/Collectable.h"
#include "game/track/CollectableCollisionBehavior.h"
#include "game/track/EffectCollissionBehaviour.h"
#include "game/track/EffectObject.h"
#include "game/track/Obstacle.h"
#include "game/track/ObstacleCollisionBehaviour.h"

namespace {

constexpr float kLength = static_cast<float>(TrackCatalogue::kSectionLength);
constexpr float kWallX = TrackCatalogue::kWallInnerX;

// Places the pieces of one section template. Positions are local to the section's root (its
// start edge); every piece is a scaled unit mesh with a matching unit collider.
class SectionBuilder {
public:
    explicit SectionBuilder(engine::Template& t) : t_(t), assets_(GameAssets::Shared()) {}

    engine::SceneObject& Piece(const char* name, Paint paint, MeshKind mesh, engine::Vector3 at,
                               engine::Vector3 size) {
        engine::SceneObject& o = t_.AddObject(name);
        o.localPosition = at;
        o.localScale = size;
        o.AddComponent<engine::MeshFilter>().sharedMesh = &assets_.MeshOf(mesh);
        o.AddComponent<engine::MeshRenderer>().material = &assets_.MaterialOf(paint);
        return o;
    }

    // Road, centre dashes and the two walls every section has.
    void Road() {
        // The slab is 0.1 thick and centred at y = -0.05, so its top lies at y = 0, the height the
        // other pieces are placed from.
        Piece("Road", Paint::Road, MeshKind::Cube, {0, -0.05f, kLength / 2},
              {2 * kWallX, 0.1f, kLength});
        // Dashes fall at z = 5, 15, 25 and 35. The next section's first dash is again 10 further
        // on, so the spacing runs on across the joint.
        for (float z = 5; z < kLength; z += 10) {
            Piece("Dash", Paint::RoadLine, MeshKind::Cube, {0, 0.005f, z}, {0.25f, 0.01f, 4});
        }
        // Each wall is 0.5 thick and centred 0.25 beyond kWallX, which puts its inner face exactly
        // at 6.
        for (float side : {-1.0f, 1.0f}) {
            engine::SceneObject& wall =
                Piece("Wall", Paint::Wall, MeshKind::Cube,
                      {side * (kWallX + 0.25f), 0.6f, kLength / 2}, {0.5f, 1.2f, kLength});
            wall.SetTag("Boundary");
            wall.AddComponent<engine::BoxCollider>();
            wall.AddComponent<BoundaryCollisionBehaviour>();
        }
    }

    // x and z give the centre on the road; y is half the height, so the piece stands on the
    // surface. The type also decides the tag, and the tag is what TrackForecast sorts pieces by.
    void Obstacle(ObstacleType type, float x, float z, engine::Vector3 size) {
        const bool large = type == ObstacleType::Large;
        engine::SceneObject& o =
            Piece(large ? "Block" : "Crate", large ? Paint::LargeObstacle : Paint::SmallObstacle,
                  MeshKind::Cube, {x, size.y / 2, z}, size);
        o.SetTag(large ? "Large Object" : "Small Object");
        o.AddComponent<engine::BoxCollider>();
        // The leading :: is needed because inside this class the plain name Obstacle means the
        // method above.
        auto& marker = o.AddComponent<::Obstacle>();
        marker.type = type;
        auto& behaviour = o.AddComponent<ObstacleCollisionBehaviour>();
        behaviour.obstacleComponent = &marker;
        behaviour.obstacleRenderer = o.GetComponent<engine::MeshRenderer>();
        behaviour.particleTemplate = &assets_.burstTemplate();
    }
    void Large(float x, float z, float width = 2.5f, float depth = 2.0f) {
        Obstacle(ObstacleType::Large, x, z, {width, 2.0f, depth});
    }
    void Small(float x, float z) { Obstacle(ObstacleType::Small, x, z, {0.9f, 0.9f, 0.9f}); }

    void Coin(float x, float z) {
        engine::SceneObject& o =
            Piece("Coin", Paint::Coin, MeshKind::Coin, {x, 1.0f, z}, {0.9f, 0.9f, 0.15f});
        o.SetTag("Collectable");
        o.AddComponent<engine::BoxCollider>().isTrigger = true;
        auto& marker = o.AddComponent<Collectable>();
        o.AddComponent<CollectableCollisionBehavior>().collectableComponent = &marker;
        o.AddComponent<CoinSpin>().rotationSpeed = 180.0f;
    }
    // Each coin moves on by step in z and by driftX in x. Coin Weave's row (-3, 4, 6, 3.0, 1.2)
    // runs from x = -3, z = 4 to x = 3, z = 19.
    void CoinRow(float x, float fromZ, int count, float step = 3.0f, float driftX = 0.0f) {
        for (int i = 0; i < count; ++i) {
            Coin(x + driftX * static_cast<float>(i), fromZ + step * static_cast<float>(i));
        }
    }

    // The effect is recognised by its address: the shared oil gives an oil patch, and any other
    // effect is dressed and typed as water.
    void Patch(Effect& effect, float x, float z, float width, float depth) {
        const bool oil = &effect == &GameAssets::Shared().oil();
        engine::SceneObject& o = Piece(oil ? "Oil" : "Water", oil ? Paint::Oil : Paint::Water,
                                       MeshKind::Cube, {x, 0.015f, z}, {width, 0.02f, depth});
        o.SetTag("Effect");
        // Taller than the film itself, so the car's trigger box meets it.
        auto& box = o.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        // The size is multiplied by the piece's scale: 25 times the film's 0.02 makes a box 0.5
        // high.
        box.size = {1.0f, 25.0f, 1.0f};
        o.AddComponent<::Obstacle>().type = oil ? ObstacleType::Oil : ObstacleType::Water;
        auto& marker = o.AddComponent<EffectObject>();
        marker.effect = &effect;
        o.AddComponent<EffectCollissionBehaviour>().effectComponent = &marker;
    }

    // Scenery beyond the walls.
    void Tree(float x, float z) {
        Piece("Trunk", Paint::Wheel, MeshKind::Cube, {x, 1.0f, z}, {0.4f, 2.0f, 0.4f});
        Piece("Crown", Paint::Decor, MeshKind::Sphere, {x, 2.8f, z}, {2.2f, 2.6f, 2.2f});
    }
    // Left trees stand at z = 6, 20 and 34, right ones 7 further on at 13, 27 and 41, so the sides
    // alternate. The last right tree reaches just past the section's end, which does no harm as
    // trees have no collider.
    void Trees() {
        for (float z = 6; z < kLength; z += 14) {
            Tree(-kWallX - 3.5f, z);
            Tree(kWallX + 4.5f, z + 7);
        }
    }

private:
    engine::Template& t_;
    GameAssets& assets_;
};

}  // namespace

TrackCatalogue& TrackCatalogue::Shared() {
    static TrackCatalogue catalogue;
    return catalogue;
}

TrackSection& TrackCatalogue::startingSection() const {
    return *start_->Root().GetComponent<TrackSection>();
}

// The template is owned by start_ or templates_ before the reference is returned. It lives on the
// heap behind a unique_ptr, so the reference stays good when templates_ grows.
engine::Template& TrackCatalogue::NewSection(const char* name, int difficulty, bool drawn) {
    auto t = std::make_unique<engine::Template>(name);
    auto& section = t->Root().AddComponent<TrackSection>();
    section.zLength = kSectionLength;
    section.difficulty = difficulty;
    section.start = &t->AddObject("Start");
    engine::SceneObject& end = t->AddObject("End");
    // The end marker sits at the same distance as zLength, 40; the two have to agree if the
    // section length changes.
    end.localPosition = {0, 0, kLength};
    section.end = &end;
    SectionBuilder(*t).Road();
    SectionBuilder(*t).Trees();
    // Taken before the move below, after which t is empty.
    engine::Template& made = *t;
    if (!drawn) {
        start_ = std::move(t);
    } else {
        sections_->sectionTemplates.emplace_back(&section);
        templates_.push_back(std::move(t));
    }
    return made;
}

// sections_ is made in the initialiser list because NewSection already adds to it while the body
// runs.
TrackCatalogue::TrackCatalogue() : sections_(std::make_unique<TrackSections>("Track")) {
    Effect& oil = GameAssets::Shared().oil();
    Effect& water = GameAssets::Shared().water();

    // The start: open road with a short row of coins to aim for; kept out of the catalogue so
    // that only a new run lays it.
    {
        SectionBuilder b(NewSection("Start", 1, false));
        b.CoinRow(0, 20, 5);
    }

    // Difficulty 1: one thing at a time.
    {
        SectionBuilder b(NewSection("Coin Weave", 1));
        b.CoinRow(-3, 4, 6, 3.0f, 1.2f);
        b.Small(3.5f, 30);
    }
    {
        SectionBuilder b(NewSection("Two Blocks", 1));
        // The coin rows pass each block on its free side: z = 8 to 14 at x = 3 beside the first
        // block, z = 26 to 32 at x = -3 beside the second.
        b.Large(-3, 12);
        b.Large(3, 30);
        b.CoinRow(3, 8, 3);
        b.CoinRow(-3, 26, 3);
    }

    // Difficulty 2: patches and crates mixed in.
    {
        SectionBuilder b(NewSection("Oil Slick", 2));
        b.Patch(oil, -1.5f, 14, 4, 5);
        b.Large(3.5f, 28, 3.0f);
        b.CoinRow(-4.2f, 24, 5);
    }
    {
        SectionBuilder b(NewSection("Puddles", 2));
        b.Patch(water, 2.5f, 8, 3.5f, 4);
        b.Patch(water, -2.5f, 26, 3.5f, 4);
        b.Small(-2, 14);
        b.Small(1, 34);
        b.CoinRow(0, 16, 4);
    }
    {
        SectionBuilder b(NewSection("Gate", 2));
        // Each block spans 1.6 to 6.0 from the centre line, flush with the wall, so the gate is
        // 3.2 wide. The coins lead through the middle of it.
        b.Large(-3.8f, 20, 4.4f, 1.5f);
        b.Large(3.8f, 20, 4.4f, 1.5f);
        b.CoinRow(0, 12, 5, 4.0f);
    }

    // Difficulty 3: a slalom and a narrow wet lane.
    {
        SectionBuilder b(NewSection("Slalom", 3));
        b.Large(-2.5f, 6);
        b.Large(2.5f, 18);
        b.Large(-2.5f, 30);
        b.Small(3.5f, 8);
        b.Small(-3.5f, 20);
        b.Patch(oil, 0, 36, 5, 3);
        b.CoinRow(2.5f, 26, 3);
    }
    {
        SectionBuilder b(NewSection("Narrow Lane", 3));
        // The blocks leave a lane from x = -2.4 to 2.4 between z = 10 and 18. The puddle is 2.6
        // wide, which leaves 1.1 dry on either side.
        b.Large(-4.2f, 14, 3.6f, 8.0f);
        b.Large(4.2f, 14, 3.6f, 8.0f);
        b.Patch(water, 0, 14, 2.6f, 6);
        b.Large(0, 34, 3.0f);
        b.CoinRow(0, 4, 3);
    }
}

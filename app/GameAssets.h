// GameAssets: the data assets of the game's scene built in code (materials, meshes, effects, the
// small templates the car uses and those the interface spawns: confetti and floating texts),
// made once per process and shared by every scene built.
// Data assets are never freed while the game runs.
//
//   engine::Material& red = GameAssets::Shared().MaterialOf(Paint::CarBody);
//   meshFilter.sharedMesh = &GameAssets::Shared().MeshOf(MeshKind::Cube);
#pragma once

#include <array>
#include <memory>

#include "engine/core/Template.h"
#include "engine/render/Assets.h"
#include "game/player/Effect.h"

enum class Paint {
    Ground,
    Road,
    RoadLine,
    CarBody,
    CarCabin,
    Wheel,
    Wall,
    LargeObstacle,
    SmallObstacle,
    Decor,
    Coin,
    Oil,
    Water,
    OilTrail,
    WaterTrail,
    Smoke,
    Count
};

// The renderer draws a mesh as the shape its name says: "Coin" a disc, "Sphere" an octahedron,
// anything else a box.
enum class MeshKind { Cube, Coin, Sphere, Count };

class GameAssets {
public:
    static GameAssets& Shared();

    engine::Material& MaterialOf(Paint paint) const { return *paints_[Index(paint)]; }
    engine::Mesh& MeshOf(MeshKind kind) const { return *meshes_[Index(kind)]; }
    Effect& oil() const { return *oil_; }
    Effect& water() const { return *water_; }
    // The trail object a surface effect spawns on the car: Trails with four trail renderers.
    engine::Template& trailTemplate() const { return *trail_; }
    // The burst a small obstacle spawns: a root that removes itself and a particle child.
    engine::Template& burstTemplate() const { return *burst_; }
    // The end screen's confetti: a ConfettiBurst root whose children are coloured pieces.
    engine::Template& confettiTemplate() const { return *confetti_; }
    // Floating labels in the world (a Text with no canvas): "+10" where a coin was taken, and
    // "New High Score!" when the count passes the old best.
    engine::Template& coinTextTemplate() const { return *coinText_; }
    engine::Template& highScoreTextTemplate() const { return *highScoreText_; }

private:
    GameAssets();
    template <class E>
    static size_t Index(E e) {
        return static_cast<size_t>(e);
    }

    std::array<std::unique_ptr<engine::Material>, static_cast<size_t>(Paint::Count)> paints_;
    std::array<std::unique_ptr<engine::Mesh>, static_cast<size_t>(MeshKind::Count)> meshes_;
    std::unique_ptr<Effect> oil_, water_;
    void BuildInterfaceTemplates();

    std::unique_ptr<engine::Template> trail_, burst_;
    std::unique_ptr<engine::Template> confetti_, coinText_, highScoreText_;
};

// TrackForecast: what lies on the track ahead of the car, as a pilot sees it: each tagged piece
// of the spawned sections with its box, and for the pieces of a slider or a swinging arm the box
// at every step of the coming seconds, from the mover's own state (where it is, which way it
// goes, how fast), stepped frame by frame as the mover steps itself. A pilot that does not read
// the movers' phase gets the box over the mover's whole sweep instead, or (`everyPose`) the
// sweep as a run of boxes that stay.
//
//   TrackForecast ahead;
//   ahead.Read(track, carZ, 60.0f, {.steps = 125, .step = 0.02f, .phase = true});
//   for (const Hazard& h : ahead.hazards) if (h.kind == Hazard::Kind::Solid) ... h.BoxAt(k)
#pragma once

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/Shapes.h"

class Effect;
class SectionManager;

struct Hazard {
    enum class Kind { Solid, Bump, Patch, Coin };
    Kind kind = Kind::Solid;
    engine::Aabb box;                  // now
    std::vector<engine::Aabb> future;  // a mover's box after k steps (0: now); empty: it stays
    const Effect* effect = nullptr;    // a patch's effect
    const engine::SceneObject* piece = nullptr;

    const engine::Aabb& BoxAt(int step) const {
        if (future.empty()) return box;
        return future[static_cast<size_t>(
            std::min<int>(step, static_cast<int>(future.size()) - 1))];
    }
};

struct ForecastOptions {
    int steps = 0;       // how many steps of `step` seconds a mover's boxes are wanted for
    float step = 0.02f;  // seconds
    bool phase = true;   // false: a mover's box covers its whole sweep
    // With `phase` false: the sweep as a run of boxes, each round a stretch of the mover's path
    // no more than `poseGrowth` beyond one pose, kept as pieces that stay (for a check that
    // must hold whatever the phase, without one box round a swinging arm's whole arc).
    bool everyPose = false;
    float poseGrowth = 0.3f;  // metres
};

class TrackForecast {
public:
    TrackForecast();

    std::vector<Hazard> hazards;

    // The pieces between the car's tail and `ahead` metres in front of it.
    void Read(const SectionManager& track, float carZ, float ahead, const ForecastOptions& options);
    // Every piece of the given sections (roots of section hierarchies, placed in the world).
    void ReadAll(const std::vector<const engine::SceneObject*>& sections,
                 const ForecastOptions& options);

private:
    void Add(const engine::SceneObject& piece, const ForecastOptions& options);
    void AddPoses(const Hazard& mover, const engine::WorldShape& shape, float growth);

    std::vector<const engine::SceneObject*> found_;
    std::vector<engine::Matrix4> moves_;  // scratch: a mover's motion after each step
};

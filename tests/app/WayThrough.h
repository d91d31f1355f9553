// WayThrough: whether the car, driven as CarModel drives it, can cross a stretch of track
// without touching anything solid. A depth-first search over key plans (left, none or right
// held for 0.1 s at a time) from each start across the entry line, remembering the places
// (a coarse grid of position, heading, sideways speed and the car's effects) from which it
// found no way on, so each is tried once. Patches start their effect as the car drives in.
//
//   WayThrough way(hazards, CarModel::Resting(car), 80.0f);
//   if (!way.Found(starts)) ... way.Farthest()
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "app/CarModel.h"
#include "app/TrackForecast.h"

class WayThrough {
public:
    // `hazards` in world space (movers as boxes that stay); the car is through when its tail
    // passes `endZ`.
    WayThrough(const std::vector<Hazard>& hazards, const CarModel& car, float endZ);

    // From the car at each of `startXs` (its nose on the entry line, heading straight on).
    bool Found(const std::vector<float>& startXs, float entryZ = 0.0f);

    // The car's farthest pose on a failed search.
    const CarModel& Farthest() const { return farthest_; }
    int placesTried() const { return static_cast<int>(failed_.size()); }

private:
    struct Bin {
        std::vector<engine::Aabb> solids;
        std::vector<const Hazard*> patches;
    };
    bool From(const CarModel& car, int step, int lastTurn);
    // Steps `car` once holding `turn`; false if it touches something solid.
    bool Drive(CarModel& car, int turn, int step) const;
    int BinOf(float z) const;

    std::vector<Bin> bins_;
    float binFrom_ = 0;
    CarModel car_;
    float endZ_;
    CarModel farthest_;
    std::unordered_set<uint64_t> failed_;
};

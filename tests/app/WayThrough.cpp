#include "tests/app/WayThrough.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kPieceSteps = 5;  // keys held for 0.1 s at a time, as the pilot plans
constexpr float kBin = 1.0f;    // metres of track per bin of hazards
// The grid the search remembers places on: fine enough that two cars in one cell have the
// same ways on, coarse enough to keep the search quick.
constexpr float kCellX = 0.2f, kCellZ = 0.5f, kCellHeading = 2.5f, kCellVx = 1.0f;

constexpr float kLeastForward = 1.0f;  // m/s

uint64_t Cell(const CarModel& c) {
    auto q = [](float v, float cell) {
        return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v / cell)) + 2048) & 0xfff;
    };
    return q(c.x, kCellX) | q(c.z, kCellZ) << 12 | q(c.heading, kCellHeading) << 24 |
           q(c.vx, kCellVx) << 36 | q(c.speed, 1.0f) << 48 |
           (static_cast<uint64_t>(std::lround(c.turnRate * 10.0f)) & 0xff) << 56;
}

}  // namespace

WayThrough::WayThrough(const std::vector<Hazard>& hazards, const CarModel& car, float endZ)
    : car_(car), endZ_(endZ) {
    float lo = 1e9f, hi = -1e9f;
    for (const Hazard& h : hazards) {
        lo = std::min(lo, h.box.min.z);
        hi = std::max(hi, h.box.max.z);
    }
    if (hazards.empty()) return;
    binFrom_ = lo;
    bins_.resize(static_cast<size_t>((hi - lo) / kBin) + 1);
    for (const Hazard& h : hazards) {
        if (h.kind != Hazard::Kind::Solid && h.kind != Hazard::Kind::Patch) continue;
        const auto first = static_cast<size_t>((h.box.min.z - lo) / kBin);
        const auto last = static_cast<size_t>((h.box.max.z - lo) / kBin);
        for (size_t b = first; b <= last && b < bins_.size(); ++b) {
            if (h.kind == Hazard::Kind::Solid) {
                bins_[b].solids.push_back(h.box);
            } else if (h.effect) {
                bins_[b].patches.push_back(&h);
            }
        }
    }
}

int WayThrough::BinOf(float z) const {
    return static_cast<int>(std::floor((z - binFrom_) / kBin));
}

bool WayThrough::Drive(CarModel& car, int turn, int step) const {
    const float now = static_cast<float>(step) * kCarStep;
    const engine::Aabb before = car.Box(0.0f);
    car.Step(turn, now);
    const engine::Aabb box = car.Box(0.0f);
    const int first = std::max(0, BinOf(box.min.z));
    const int last = std::min(static_cast<int>(bins_.size()) - 1, BinOf(box.max.z));
    for (int b = first; b <= last; ++b) {
        const Bin& bin = bins_[static_cast<size_t>(b)];
        for (const engine::Aabb& solid : bin.solids) {
            if (Overlap(box, solid)) return false;
        }
        for (const Hazard* patch : bin.patches) {
            // A patch in several bins counts in the first the car and it share.
            if (std::max(first, BinOf(patch->box.min.z)) != b) continue;
            if (Overlap(box, patch->box) && !Overlap(before, patch->box))
                car.Start(*patch->effect, now + 1.0f / 60.0f);
        }
    }
    return true;
}

bool WayThrough::From(const CarModel& car, int step, int lastTurn) {
    if (car.Box(0.0f).min.z > endZ_) return true;
    // Water upon water can stop the car (or turn its motion back): no way on from there.
    if (car.vz < kLeastForward) return false;
    if (car.z > farthest_.z) farthest_ = car;
    if (!failed_.insert(Cell(car)).second) return false;
    const std::array<int, 3> order = {lastTurn, lastTurn == 0 ? -1 : 0, lastTurn == 1 ? -1 : 1};
    for (int turn : order) {
        CarModel next = car;
        bool clear = true;
        for (int s = 1; s <= kPieceSteps && clear; ++s)
            clear = Drive(next, turn, step + s);
        if (clear && From(next, step + kPieceSteps, turn)) return true;
    }
    return false;
}

bool WayThrough::Found(const std::vector<float>& startXs, float entryZ) {
    farthest_ = car_;
    farthest_.z = -1e9f;
    for (float x : startXs) {
        CarModel car = car_;
        car.x = x;
        car.z = entryZ - (car.Box(0.0f).max.z - car.z);
        if (From(car, 0, 0)) return true;
    }
    return false;
}

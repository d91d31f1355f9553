/*
 * Turns colliders on the track into a flat list of hazards and works out where the moving ones
 * will be. Read and ReadAll gather tagged pieces with Collect and pass them to Add, which sorts
 * each by tag. For a piece under a mover, Add replays the movement on a private copy of the
 * mover's state, so the scene itself stays unchanged. The replay leaves one matrix per step in
 * moves_, scratch that is refilled for each moving piece and that AddPoses reads straight after.
 * The options decide whether these become a box per step, one box or several fixed ones.
 */
#include "app/TrackForecast.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "engine/physics/Collider.h"
#include "game/track/EffectObject.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"
#include "game/track/SectionManager.h"
#include "game/track/WayPointPath.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // movers step once a frame
constexpr float kSweepSeconds = 8.0f;   // long enough for every mover's whole cycle

// An inactive object hides its whole subtree, while one without a tag or collider is only left out
// itself and its children are still visited. What lands in `out` therefore has a collider, which
// Read and Add rely on when they use it without a check.
void Collect(const engine::SceneObject& o, std::vector<const engine::SceneObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.GetComponent<engine::Collider>() && !o.CompareTag("Untagged")) out.push_back(&o);
    for (const auto& c : o.Children())
        Collect(*c, out);
}

engine::Aabb Union(const engine::Aabb& a, const engine::Aabb& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// The box of `shape` after the world moves by `move`.
engine::Aabb Moved(const engine::WorldShape& shape, const engine::Matrix4& move) {
    if (const auto* box = std::get_if<engine::WorldBox>(&shape)) {
        const engine::Vector3 c = engine::Vector3(move * engine::Vector4(box->center, 1.0f));
        // The half axes go through with w = 0, so the move turns them without shifting them. The
        // sum of their absolute parts is the half size of the upright box round the turned one:
        // half extents of 2 and 0.5 turned by 45 degrees give about 1.77 both ways.
        engine::Vector3 half(0.0f);
        for (int i = 0; i < 3; ++i) {
            half += glm::abs(
                engine::Vector3(move * engine::Vector4(box->axis[i] * box->halfExtents[i], 0.0f)));
        }
        return {c - half, c + half};
    }
    const auto& sphere = std::get<engine::WorldSphere>(shape);
    const engine::Vector3 c = engine::Vector3(move * engine::Vector4(sphere.center, 1.0f));
    return {c - engine::Vector3(sphere.radius), c + engine::Vector3(sphere.radius)};
}

// A slider's local positions, one per frame, as ObstacleMoveBehaviour steps them.
class SlidePath {
public:
    explicit SlidePath(const ObstacleMoveBehaviour& m)
        : m_(m),
          at_(m.sceneObject().localPosition()),
          target_(m.currentWayPoint),
          index_(m.currentWayPointIndex),
          forward_(m.currentDirectionIsForward) {}
    engine::Vector3 Next() {
        if (!m_.isActive || m_.wayPoints.empty()) return at_;
        const engine::Vector3 to = target_ - at_;
        const float distance = glm::length(to);
        const float step = m_.speed * kFrame;
        // The last stretch lands on the target instead of passing it. With a negative speed the
        // first test fails even at the target, and the test for zero then prevents a division by
        // zero.
        at_ = distance <= step || distance == 0.0f ? target_ : at_ + to / distance * step;
        if (glm::distance(at_, target_) < ObstacleMoveBehaviour::positionOffsetAllowance) {
            const auto n = static_cast<int32_t>(m_.wayPoints.size());
            // The direction is settled before the index, because NextIndex needs to know which way
            // the slider goes from here.
            forward_ = WayPointPath::Direction(index_, n, forward_, m_.reverseAfterCompletion);
            index_ = WayPointPath::NextIndex(index_, n, forward_);
            if (!WayPointPath::Valid(index_, m_.wayPoints.size())) index_ = 0;
            target_ = m_.wayPoints[static_cast<size_t>(index_)];
        }
        return at_;
    }

private:
    const ObstacleMoveBehaviour& m_;
    engine::Vector3 at_, target_;
    int32_t index_;
    bool forward_;
};

// A swinging arm's local Euler angles, one per frame, as ObstacleRotatationBehaviour swings.
class SwingPath {
public:
    explicit SwingPath(const ObstacleRotatationBehaviour& r)
        : r_(r),
          euler_(r.sceneObject().LocalEulerAngles()),
          speed_(r.speed),
          component_(r.axis == ObstacleRotatationBehaviour::Axis::X ? 0 : 1) {
        // The angle must be signed to be compared with a range that can reach below zero.
        euler_[component_] = engine::SignedAngle(euler_[component_]);
    }
    engine::Vector3 Next() {
        const bool swings = r_.axis == ObstacleRotatationBehaviour::Axis::X ||
                            r_.axis == ObstacleRotatationBehaviour::Axis::Y;
        if (!r_.isActive || !swings) return euler_;
        // The swing runs between 0 and the set angle, whichever sign that has: -60 gives lo = -60
        // and hi = 0.
        const float lo = std::min(r_.angle, 0.0f), hi = std::max(r_.angle, 0.0f);
        float& a = euler_[component_];
        a += speed_ * kFrame;
        // Past a bound the arm is put exactly on it, the other two angles are zeroed and the speed
        // changes sign. With an angle of 60 and a speed of 90, a frame adds 1.5: 59.5 becomes 61,
        // is set back to 60, and the next frame gives 58.5.
        if (a < lo || a > hi) {
            const float bound = a < lo ? lo : hi;
            euler_ = engine::Vector3(0.0f);
            euler_[component_] = bound;
            speed_ = -speed_;
        }
        return euler_;
    }

private:
    const ObstacleRotatationBehaviour& r_;
    engine::Vector3 euler_;
    float speed_;
    int component_;
};

// How the world under `mover` moves when its local pose becomes `local`.
engine::Matrix4 Motion(const engine::SceneObject& mover, const engine::Matrix4& local) {
    const engine::SceneObject* parent = mover.Parent();
    const engine::Matrix4 p = parent ? parent->WorldMatrix() : engine::Matrix4(1.0f);
    // Read from the right: a world point goes into the parent's space, then into the mover's own,
    // and comes back out through the new pose. An unchanged pose gives the identity. Both matrices
    // must be invertible, so a scale of zero is ruled out.
    return p * local * glm::inverse(mover.LocalMatrix()) * glm::inverse(p);
}

// Builds translation * rotation * scale by hand: each rotation column is stretched by the object's
// own scale, so only position and rotation differ from its present pose.
engine::Matrix4 LocalWith(const engine::SceneObject& o, engine::Vector3 position,
                          engine::Quaternion rotation) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    engine::Matrix4 m;
    m[0] = engine::Vector4(r[0] * o.localScale().x, 0.0f);
    m[1] = engine::Vector4(r[1] * o.localScale().y, 0.0f);
    m[2] = engine::Vector4(r[2] * o.localScale().z, 0.0f);
    m[3] = engine::Vector4(position, 1.0f);
    return m;
}

}  // namespace

// Room for a busy stretch of track, so a plan on a new one grows no list.
TrackForecast::TrackForecast() {
    hazards.reserve(128);
    found_.reserve(512);
}

void TrackForecast::Read(const SectionManager& track, float carZ, float ahead,
                         const ForecastOptions& options) {
    hazards.clear();
    found_.clear();
    for (const auto& section : track.spawnedSections) {
        if (section) Collect(section->sceneObject(), found_);
    }
    constexpr float kBehind = 4.0f;  // the car's length and then some
    for (const engine::SceneObject* o : found_) {
        const engine::Aabb box =
            engine::AabbOf(o->GetComponent<engine::Collider>()->WorldShapeNow());
        // A mover's reach goes beyond its box now; its section's span bounds it.
        const bool moves = o->GetComponentInParent<ObstacleMoveBehaviour>() ||
                           o->GetComponentInParent<ObstacleRotatationBehaviour>();
        const float slack = moves ? 10.0f : 0.0f;
        // A piece stays if its box touches the stretch from kBehind behind carZ to `ahead` in
        // front. With carZ 100 and `ahead` 60 that is z 96 to 160 for a fixed piece, and 86 to 170
        // for one that moves.
        if (box.max.z + slack < carZ - kBehind || box.min.z - slack > carZ + ahead) continue;
        Add(*o, options);
    }
}

void TrackForecast::ReadAll(const std::vector<const engine::SceneObject*>& sections,
                            const ForecastOptions& options) {
    hazards.clear();
    found_.clear();
    for (const engine::SceneObject* section : sections)
        Collect(*section, found_);
    for (const engine::SceneObject* o : found_)
        Add(*o, options);
}

void TrackForecast::Add(const engine::SceneObject& piece, const ForecastOptions& options) {
    Hazard h;
    h.piece = &piece;
    // This shape is the pose now, and each matrix in moves_ is relative to it, so the two must
    // come from the same moment.
    const engine::WorldShape shape = piece.GetComponent<engine::Collider>()->WorldShapeNow();
    h.box = engine::AabbOf(shape);
    if (piece.CompareTag("Large Object") || piece.CompareTag("Boundary")) {
        h.kind = Hazard::Kind::Solid;
    } else if (piece.CompareTag("Small Object")) {
        h.kind = Hazard::Kind::Bump;
    } else if (piece.CompareTag("Effect")) {
        h.kind = Hazard::Kind::Patch;
        const auto* patch = piece.GetComponent<EffectObject>();
        h.effect = patch ? patch->effect.Get() : nullptr;
    } else if (piece.CompareTag("Collectable")) {
        h.kind = Hazard::Kind::Coin;
    } else {
        return;
    }

    const auto* slide = piece.GetComponentInParent<ObstacleMoveBehaviour>();
    // A slide takes precedence, so at most one of the two movers is replayed for a piece.
    const auto* swing = slide ? nullptr : piece.GetComponentInParent<ObstacleRotatationBehaviour>();
    if (slide || swing) {
        const engine::SceneObject& mover = slide ? slide->sceneObject() : swing->sceneObject();
        // Without the phase, `options.steps` is ignored and the whole sweep is covered: a step of
        // 0.02 gives 400 steps. The step must be above zero.
        const int steps =
            options.phase ? options.steps : static_cast<int>(kSweepSeconds / options.step);
        // Entry 0 is the identity, the pose now, so the list ends up with steps + 1 entries and
        // its index is the step number.
        moves_.assign(1, engine::Matrix4(1.0f));
        int frames = 0;
        std::optional<SlidePath> slidePath;
        std::optional<SwingPath> swingPath;
        if (slide) slidePath.emplace(*slide);
        if (swing) swingPath.emplace(*swing);
        engine::Matrix4 local = mover.LocalMatrix();
        for (int k = 1; k <= steps; ++k) {
            // The frame count is rounded from the total time, not step by step, so the error does
            // not add up. A step of 0.02 s is 1.2 frames, and steps 1 to 5 fall on frames 1, 2, 4,
            // 5 and 6.
            const int due =
                static_cast<int>(std::lround(static_cast<float>(k) * options.step / kFrame));
            for (; frames < due; ++frames) {
                local = slidePath ? LocalWith(mover, slidePath->Next(), mover.localRotation())
                                  : LocalWith(mover, mover.localPosition(),
                                              engine::Euler(swingPath->Next()));
            }
            moves_.push_back(Motion(mover, local));
        }
        if (options.phase) {
            h.future.reserve(moves_.size());
            for (const engine::Matrix4& m : moves_)
                h.future.push_back(Moved(shape, m));
        } else if (options.everyPose) {
            // AddPoses puts its own copies of `h` in the list, so returning here keeps the mover
            // from being added once more.
            AddPoses(h, shape, options.poseGrowth);
            return;
        } else {
            for (const engine::Matrix4& m : moves_)
                h.box = Union(h.box, Moved(shape, m));
        }
    }
    hazards.push_back(std::move(h));
}

// The mover's poses (moves_) as boxes that stay: consecutive poses share a box while it grows
// no more than `growth` beyond the pose that opened it; a box inside one kept is dropped.
void TrackForecast::AddPoses(const Hazard& mover, const engine::WorldShape& shape, float growth) {
    // Only boxes added from here on belong to this piece, so a box is never dropped for lying
    // inside another piece's.
    const size_t first = hazards.size();
    auto keep = [&](const engine::Aabb& box) {
        for (size_t i = first; i < hazards.size(); ++i) {
            const engine::Aabb& k = hazards[i].box;
            if (glm::all(glm::lessThanEqual(k.min, box.min)) &&
                glm::all(glm::greaterThanEqual(k.max, box.max)))
                return;
        }
        // The copy keeps the kind, effect and piece. `mover` lives in Add and not in `hazards`, so
        // it stays valid when the list grows.
        Hazard h = mover;
        h.box = box;
        hazards.push_back(std::move(h));
    };
    engine::Aabb open = Moved(shape, moves_.front()), run = open;
    for (const engine::Matrix4& m : moves_) {
        const engine::Aabb pose = Moved(shape, m);
        const engine::Aabb grown = Union(run, pose);
        // Growth is the gain in total size over the opening pose, in x and z only; height does not
        // count. With a growth of 0.3 and a slide of 0.08 a step, three more poses join the first
        // (0.24) and the fourth (0.32) opens a new run.
        const engine::Vector3 over = (grown.max - grown.min) - (open.max - open.min);
        if (over.x > growth || over.z > growth) {
            keep(run);
            open = run = pose;
        } else {
            run = grown;
        }
    }
    // The loop stores a run only when the next one opens, so the last is still waiting here.
    keep(run);
}

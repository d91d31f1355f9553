#include "app/Pilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/player/PlayerController.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"
#include "game/track/SectionManager.h"

namespace {

constexpr float kStep = 0.02f;         // the model's step: the physics step
constexpr float kCarHalfWidth = 0.8f;  // the car's trigger box
constexpr float kCarHalfLength = 1.6f;
constexpr float kLaneFrom = -5.0f, kLaneTo = 5.0f, kLaneStep = 0.25f;

struct Plan {
    float lookAhead;     // seconds
    float replanEvery;   // seconds
    float margin;        // extra room kept from what must not be touched
    float coinWeight;    // how much a coin is worth against keeping the line
    float middleWeight;  // pull toward the middle of the road
};

Plan PlanOf(Pilot::Skill skill) {
    if (skill == Pilot::Skill::Cautious) return {1.0f, 0.3f, 0.35f, 0.0f, 0.02f};
    return {2.5f, 0.0f, 0.25f, 1.0f, 0.0f};
}

void Collect(const engine::SceneObject& o, std::vector<const engine::SceneObject*>& out) {
    if (!o.activeInHierarchy()) return;
    if (o.GetComponent<engine::Collider>() && !o.CompareTag("Untagged")) out.push_back(&o);
    for (const auto& c : o.Children())
        Collect(*c, out);
}

}  // namespace

Pilot::Pilot(Skill skill) : skill_(skill) {}

void Pilot::Step(const engine::Scene& scene) {
    const double now = engine::Time::Now();
    if (now < startAfterSeconds) return;
    if (!car_) car_ = scene.FindComponent<PlayerController>();
    if (!track_) track_ = scene.FindComponent<SectionManager>();
    if (!car_) return;

    if (car_->playerActive) {
        if (!wasDriving_) ++runsStarted_;
        wasDriving_ = true;
        hands_.tapping = false;
        if (skill_ == Skill::Idle || !track_) {
            hands_.LetGo();
            return;
        }
        const Plan plan = PlanOf(skill_);
        if (now - lastPlan_ >= plan.replanEvery) {
            Survey(*track_, car_->sceneObject().Position().z);
            lane_ = PlanLane(*car_);
            lastPlan_ = now;
        }
        Steer(*car_, lane_);
        return;
    }
    if (wasDriving_ && stopAfterCrash) {
        hands_.LetGo();
        return;
    }
    // Standing: tap D now and then to move the run cycle on.
    hands_.TapNowAndThen(now, tapEverySeconds);
}

// A good player knows where a moving obstacle can be: the box over its whole slide or swing.
engine::Aabb Pilot::Swept(const engine::SceneObject& o, engine::Aabb box) {
    if (const auto* slide = o.GetComponentInParent<ObstacleMoveBehaviour>()) {
        const engine::SceneObject& mover = slide->sceneObject();
        const engine::SceneObject* parent = mover.Parent();
        const engine::Vector3 now = mover.Position();
        engine::Aabb swept = box;
        for (const engine::Vector3& point : slide->wayPoints) {
            const engine::Vector3 at = parent ? parent->TransformPoint(point) : point;
            const engine::Vector3 shift = at - now;
            swept.min = glm::min(swept.min, box.min + shift);
            swept.max = glm::max(swept.max, box.max + shift);
        }
        return swept;
    }
    if (const auto* swing = o.GetComponentInParent<ObstacleRotatationBehaviour>()) {
        const engine::Vector3 pivot = swing->sceneObject().Position();
        float reach = 0.0f;
        for (const engine::Vector3 corner :
             {box.min, box.max, engine::Vector3(box.min.x, 0, box.max.z),
              engine::Vector3(box.max.x, 0, box.min.z)}) {
            reach = std::max(reach,
                             glm::length(engine::Vector2(corner.x - pivot.x, corner.z - pivot.z)));
        }
        return {{pivot.x - reach, box.min.y, pivot.z - reach},
                {pivot.x + reach, box.max.y, pivot.z + reach}};
    }
    return box;
}

void Pilot::Survey(const SectionManager& track, float carZ) {
    things_.clear();
    std::vector<const engine::SceneObject*> found;
    for (const auto& section : track.spawnedSections) {
        if (section) Collect(section->sceneObject(), found);
    }
    const float horizon = carZ + 60.0f;
    for (const engine::SceneObject* o : found) {
        const engine::Aabb box =
            engine::AabbOf(o->GetComponent<engine::Collider>()->WorldShapeNow());
        if (box.max.z < carZ - kCarHalfLength || box.min.z > horizon) continue;
        if (o->CompareTag("Large Object") || o->CompareTag("Boundary")) {
            things_.push_back({skill_ == Skill::Good ? Swept(*o, box) : box, -1.0f, true});
        } else if (o->CompareTag("Small Object")) {
            things_.push_back({box, -0.5f, false});  // a bump, not a crash
        } else if (o->CompareTag("Effect")) {
            things_.push_back({box, -0.3f, false});
        } else if (o->CompareTag("Collectable")) {
            things_.push_back({box, 1.0f, false});
        }
    }
}

// The lane whose path stays clear longest; then the one worth most; then the nearest.
float Pilot::PlanLane(const PlayerController& car) {
    const Plan plan = PlanOf(skill_);
    const engine::Vector3 start = car.sceneObject().Position();
    const float speed = std::max(car.curMaxSpeed, 1.0f);
    const float turnRate = car.curTurnSpeed / kStep;  // degrees per second
    const float limit = static_cast<float>(car.maxTurnAngle);
    const int steps = static_cast<int>(plan.lookAhead / kStep);

    float bestLane = lane_, bestClear = -1.0f, bestWorth = -1e9f;
    for (float lane = kLaneFrom; lane <= kLaneTo + 1e-3f; lane += kLaneStep) {
        float x = start.x, z = start.z, heading = car.currentAngle;
        float clear = plan.lookAhead, worth = 0.0f;
        std::vector<bool> taken(things_.size(), false);
        for (int i = 0; i < steps; ++i) {
            const float wanted = std::clamp((lane - x) * 8.0f, -limit, limit);
            const float turn = std::clamp(wanted - heading, -turnRate * kStep, turnRate * kStep);
            heading = std::clamp(heading + turn, -limit, limit);
            const float rad = heading * 3.14159265f / 180.0f;
            x += std::sin(rad) * speed * kStep;
            z += std::cos(rad) * speed * kStep;
            bool crashed = false;
            // The car's box turned with its heading, as the trigger box is.
            const float c = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
            const float halfWidth = kCarHalfWidth * c + kCarHalfLength * sn;
            const float halfLength = kCarHalfLength * c + kCarHalfWidth * sn;
            for (size_t k = 0; k < things_.size(); ++k) {
                const Thing& t = things_[k];
                const float m = t.solid ? plan.margin : 0.0f;
                if (x + halfWidth + m < t.box.min.x || x - halfWidth - m > t.box.max.x ||
                    z + halfLength < t.box.min.z || z - halfLength > t.box.max.z)
                    continue;
                if (t.solid) {
                    crashed = true;
                    break;
                }
                if (!taken[k]) {
                    taken[k] = true;
                    worth += t.value > 0 ? t.value * plan.coinWeight : t.value;
                }
            }
            if (crashed) {
                clear = static_cast<float>(i) * kStep;
                break;
            }
        }
        worth -= std::fabs(lane - lane_) * 0.05f + std::fabs(lane) * plan.middleWeight;
        if (clear > bestClear + 1e-4f ||
            (std::fabs(clear - bestClear) <= 1e-4f && worth > bestWorth)) {
            bestClear = clear;
            bestWorth = worth;
            bestLane = lane;
        }
    }
    return bestLane;
}

void Pilot::Steer(const PlayerController& car, float lane) {
    const float limit = static_cast<float>(car.maxTurnAngle);
    const float x = car.sceneObject().Position().x;
    const float wanted = std::clamp((lane - x) * 8.0f, -limit, limit);
    const float deadBand = car.curTurnSpeed;  // one step's turn
    hands_.Hold(engine::Key::D, car.currentAngle < wanted - deadBand);
    hands_.Hold(engine::Key::A, car.currentAngle > wanted + deadBand);
}

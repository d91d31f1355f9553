/*
 * Walks an object along its waypoints in local space. OnEnable makes the points absolute, picks
 * the target and sets isActive; from then on each frame takes one step towards currentWayPoint
 * and, once there, chooses the direction and then the next index. The end of the game clears
 * isActive, which stops the motion where it stands.
 */
#include "game/track/ObstacleMoveBehaviour.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/run/GameManager.h"
#include "game/track/WayPointPath.h"

void ObstacleMoveBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "wayPoints", wayPoints);
    engine::Visit(v, "speed", speed);
    engine::Visit(v, "minSpeed", minSpeed);
    engine::Visit(v, "maxSpeed", maxSpeed);
    engine::Visit(v, "randomize", randomize);
    engine::Visit(v, "reverseAfterCompletion", reverseAfterCompletion);
    engine::Visit(v, "currentWayPointIndex", currentWayPointIndex);
}

void ObstacleMoveBehaviour::OnEnable() {
    // Enabled again (its object deactivated and reactivated), the path stays where it was.
    if (!offsetDone_) {
        OffsetWayPointsBasedOnStartPosition();
        offsetDone_ = true;
    }
    // A new speed is drawn on every enable, unlike the offset, which is applied once.
    if (randomize) speed = engine::Random::Range(minSpeed, maxSpeed);
    subscriptions.Add<&ObstacleMoveBehaviour::OnGameEndHandler>(GameManager::OnGameEnd, this);
    // Guards the subscript below; on failure isActive is not set.
    if (!WayPointPath::Valid(currentWayPointIndex, wayPoints.size())) {
        engine::Log::Error(fmt::format(
            "ObstacleMoveBehaviour on '{}': waypoint index {} is outside its {} waypoints",
            sceneObject().Name(), currentWayPointIndex, wayPoints.size()));
        return;  // it stays where it is
    }
    // The index is kept while disabled, so an object enabled again heads for the point it was
    // moving to.
    currentWayPoint = wayPoints[static_cast<size_t>(currentWayPointIndex)];
    isActive = true;
}

// At most one waypoint is completed per frame. If the first target is the start itself, as with an
// offset of {0, 0, 0}, the first frame only selects the next point.
void ObstacleMoveBehaviour::OnFrame() {
    if (!isActive) return;
    Move();
    if (WayPointReached()) {
        SetDirection();
        SetNextWayPoint();
    }
}

// With a start of (2, 0, 5), the waypoint (4, 0, 0) becomes (6, 0, 5). A second call would add the
// start again.
void ObstacleMoveBehaviour::OffsetWayPointsBasedOnStartPosition() {
    const engine::Vector3 start = sceneObject().localPosition();
    for (engine::Vector3& p : wayPoints)
        p += start;
}

void ObstacleMoveBehaviour::Move() {
    engine::SceneObject& o = sceneObject();
    const engine::Vector3 position = o.localPosition();
    const engine::Vector3 toTarget = currentWayPoint - position;
    const float distance = glm::length(toTarget);
    const float step = speed * engine::Time::DeltaTime();
    // A step of 3 * 0.02 = 0.06 with 0.05 left lands on the point, and the surplus is dropped. The
    // zero test matters for a negative step, where the first test fails and the division below
    // would be by zero.
    if (distance <= step || distance == 0.0f) {
        o.SetLocalPosition(currentWayPoint);  // land exactly on the point
    } else {
        o.SetLocalPosition(position + toTarget / distance * step);
    }
}

bool ObstacleMoveBehaviour::WayPointReached() const {
    return glm::distance(sceneObject().localPosition(), currentWayPoint) < positionOffsetAllowance;
}

// Must run before SetNextWayPoint: it judges the index just reached, and the next index depends on
// its result.
void ObstacleMoveBehaviour::SetDirection() {
    currentDirectionIsForward =
        WayPointPath::Direction(currentWayPointIndex, static_cast<int32_t>(wayPoints.size()),
                                currentDirectionIsForward, reverseAfterCompletion);
}

void ObstacleMoveBehaviour::SetNextWayPoint() {
    if (wayPoints.empty()) return;
    currentWayPointIndex = WayPointPath::NextIndex(
        currentWayPointIndex, static_cast<int32_t>(wayPoints.size()), currentDirectionIsForward);
    // An index past either end restarts at 0, which exists because an empty list has already
    // returned.
    if (!WayPointPath::Valid(currentWayPointIndex, wayPoints.size())) currentWayPointIndex = 0;
    currentWayPoint = wayPoints[static_cast<size_t>(currentWayPointIndex)];
}

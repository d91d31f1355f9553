/*
 * Swings an object back and forth by adding to one local Euler angle each frame and reversing the
 * speed past either end. Enabling it starts the swing and the end of the run stops it through
 * isActive. Swing keeps no separate direction: the sign of speed holds it. The waypoint methods
 * keep their own state, which Swing neither reads nor changes.
 */
#include "game/track/ObstacleRotatationBehaviour.h"

#include <algorithm>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"
#include "game/run/GameManager.h"
#include "game/track/WayPointPath.h"

void ObstacleRotatationBehaviour::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "wayPoints", wayPoints);
    engine::Visit(v, "speed", speed);
    engine::Visit(v, "angle", angle);
    engine::Visit(v, "axis", axis);
    engine::Visit(v, "reverseAfterCompletion", reverseAfterCompletion);
    engine::Visit(v, "currentWayPointIndex", currentWayPointIndex);
}

void ObstacleRotatationBehaviour::OnEnable() {
    if (WayPointPath::Valid(currentWayPointIndex, wayPoints.size())) {
        currentWayPoint = wayPoints[static_cast<size_t>(currentWayPointIndex)];
    } else {
        // The swing itself needs no waypoint, so it goes on.
        engine::Log::Error(fmt::format(
            "ObstacleRotatationBehaviour on '{}': waypoint index {} is outside its {} waypoints",
            sceneObject().Name(), currentWayPointIndex, wayPoints.size()));
    }
    subscriptions.Add<&ObstacleRotatationBehaviour::OnGameEndHandler>(GameManager::OnGameEnd, this);
    isActive = true;
}

void ObstacleRotatationBehaviour::OnFrame() {
    if (isActive) Move();
}

void ObstacleRotatationBehaviour::Move() {
    // Axis None and Z fall through both tests, so the object does not turn.
    if (axis == Axis::Y) {
        Swing(1);
    } else if (axis == Axis::X) {
        Swing(0);
    }
}

void ObstacleRotatationBehaviour::Swing(int component) {
    engine::SceneObject& o = sceneObject();
    // Sorting the ends lets angle be negative: -45 swings between -45 and 0.
    const float lo = std::min(angle, 0.0f);
    const float hi = std::max(angle, 0.0f);
    engine::Vector3 euler = o.LocalEulerAngles();
    euler[component] += speed * engine::Time::DeltaTime();
    o.SetLocalEulerAngles(euler);

    // The bounds can lie below 0, so the angle is read back in signed form before it is compared.
    const float now = engine::SignedAngle(o.LocalEulerAngles()[component]);
    engine::Vector3 bound{0.0f};
    if (now < lo) {
        bound[component] = lo;
    } else if (now > hi) {
        bound[component] = hi;
    } else {
        // Within the bounds, ends included, the new angle stands and the speed keeps its sign.
        return;
    }
    // With angle 45, speed 90 and a frame of 0.02 seconds, 44.5 grows to 46.3, is set back to 45,
    // and the speed becomes -90. The next such frame gives 43.2. Starting from the bound itself
    // keeps the overshoot from adding up.
    o.SetLocalEulerAngles(bound);
    speed = -speed;
}

void ObstacleRotatationBehaviour::OffsetWayPointsBasedOnStartPosition() {
    const engine::Vector3 start = sceneObject().LocalEulerAngles();
    for (engine::Vector3& p : wayPoints)
        p += start;
}

bool ObstacleRotatationBehaviour::WayPointReached() const {
    // Compares all three Euler angles as plain numbers, so 359 and 0 degrees count as far apart.
    return glm::distance(sceneObject().LocalEulerAngles(), currentWayPoint) <
           positionOffsetAllowance;
}

void ObstacleRotatationBehaviour::SetDirection() {
    currentDirectionIsForward =
        WayPointPath::Direction(currentWayPointIndex, static_cast<int32_t>(wayPoints.size()),
                                currentDirectionIsForward, reverseAfterCompletion);
}

void ObstacleRotatationBehaviour::SetNextWayPoint() {
    // An empty list has no entry to fall back on, so the current target is kept.
    if (wayPoints.empty()) return;
    currentWayPointIndex = WayPointPath::NextIndex(
        currentWayPointIndex, static_cast<int32_t>(wayPoints.size()), currentDirectionIsForward);
    if (!WayPointPath::Valid(currentWayPointIndex, wayPoints.size())) currentWayPointIndex = 0;
    currentWayPoint = wayPoints[static_cast<size_t>(currentWayPointIndex)];
}

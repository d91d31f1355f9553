// ObstacleRotatationBehaviour: swings its object about one local axis (x or y) between 0 and
// `angle`, bouncing at both ends, until the run ends. Overshooting an end snaps exactly onto it
// and zeroes the other two Euler angles.
//
//   auto& r = barrier.AddComponent<ObstacleRotatationBehaviour>();
//   r.wayPoints = {{0, 0, 0}};
//   r.angle = 45;  r.speed = 90;  r.axis = ObstacleRotatationBehaviour::Axis::Y;
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "game/track/WayPointPath.h"

class ObstacleRotatationBehaviour final : public engine::Component {
    ENGINE_COMPONENT(ObstacleRotatationBehaviour)
public:
    enum class Axis { None = 0, X = 1, Y = 2, Z = 4 };      // only x and y swing
    static constexpr float positionOffsetAllowance = 1.0f;  // degrees

    WayPointList wayPoints;  // Euler angles; at least one entry
    float speed = 0.0f;      // degrees per second; flips sign at each bound
    float angle = 0.0f;      // the far end of the swing
    Axis axis = Axis::None;
    bool reverseAfterCompletion = false;
    engine::Vector3 currentWayPoint{0.0f};
    int32_t currentWayPointIndex = 0;
    bool isActive = false;
    bool currentDirectionIsForward = false;

    const WayPointList& WayPoints() const { return wayPoints; }
    float Speed() const { return speed; }
    float Angle() const { return angle; }
    static constexpr float PositionOffsetAllowance() { return positionOffsetAllowance; }
    bool ReverseAfterCompletion() const { return reverseAfterCompletion; }
    engine::Vector3 CurrentWayPoint() const { return currentWayPoint; }
    int32_t CurrentWayPointIndex() const { return currentWayPointIndex; }
    bool CurrentDirectionIsForward() const { return currentDirectionIsForward; }

    // One frame of the swing.
    void Move();
    void OnGameEndHandler() { isActive = false; }

    // The move component's waypoint rules on local Euler angles; the swing does not use them.
    void OffsetWayPointsBasedOnStartPosition();
    bool WayPointReached() const;
    void SetDirection();
    void SetNextWayPoint();

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    // Turns the Euler angle `component` (0 = x, 1 = y) and bounces it at the swing's ends.
    void Swing(int component);

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

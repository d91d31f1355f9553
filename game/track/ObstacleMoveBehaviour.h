// ObstacleMoveBehaviour: slides its object through waypoints given relative to where it starts,
// in a cycle (walking the list downwards) or back and forth, until the run ends. It works in
// local space, so a mirrored section mirrors the path through its scale.
//
//   auto& m = obstacle.AddComponent<ObstacleMoveBehaviour>();
//   m.wayPoints = {{0, 0, 0}, {4, 0, 0}};
//   m.speed = 3;
//   m.reverseAfterCompletion = true;
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "game/track/WayPointPath.h"

class ObstacleMoveBehaviour final : public engine::Component {
    ENGINE_COMPONENT(ObstacleMoveBehaviour)
public:
    static constexpr float positionOffsetAllowance = 0.001f;  // reach tolerance

    WayPointList wayPoints;  // relative to the start, until enabled
    float speed = 0.0f;      // scene units per second
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    bool randomize = false;
    bool reverseAfterCompletion = false;
    engine::Vector3 currentWayPoint{0.0f};
    int32_t currentWayPointIndex = 0;  // the designer's start index
    bool isActive = false;
    bool currentDirectionIsForward = false;

    const WayPointList& WayPoints() const { return wayPoints; }
    float Speed() const { return speed; }
    static constexpr float PositionOffsetAllowance() { return positionOffsetAllowance; }
    bool ReverseAfterCompletion() const { return reverseAfterCompletion; }
    engine::Vector3 CurrentWayPoint() const { return currentWayPoint; }
    int32_t CurrentWayPointIndex() const { return currentWayPointIndex; }
    bool CurrentDirectionIsForward() const { return currentDirectionIsForward; }

    void OffsetWayPointsBasedOnStartPosition();
    void Move();
    bool WayPointReached() const;
    void SetDirection();
    void SetNextWayPoint();
    void OnGameEndHandler() { isActive = false; }

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnFrame() override;

private:
    bool offsetDone_ = false;  // the path is made absolute once, not on every enable

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};

// Obstacle: marks what kind of thing an obstacle is. The obstacle's collision behaviour and the
// sound routing read it; small obstacles burst on contact, large ones end the run.
//
//   obstacle.AddComponent<Obstacle>().SetType(ObstacleType::Small);
#pragma once

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"

enum class ObstacleType { Small = 0, Large = 1, Decor = 2, Oil = 3, Water = 4 };

class Obstacle : public engine::Component {
    ENGINE_COMPONENT(Obstacle)
public:
    ObstacleType type = ObstacleType::Small;

    ObstacleType Type() const { return type; }
    void SetType(ObstacleType value) { type = value; }

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "type", type); }
};

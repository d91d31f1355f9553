// Collectable: marks what kind of pick-up an object is (there is one kind, the coin).
//
//   coin.AddComponent<Collectable>().SetType(CollectableType::Coin);
#pragma once

#include "engine/core/Scene.h"
#include "engine/reflect/FieldVisitor.h"

enum class CollectableType { Coin = 0 };

class Collectable : public engine::Component {
    ENGINE_COMPONENT(Collectable)
public:
    CollectableType type = CollectableType::Coin;

    CollectableType Type() const { return type; }
    void SetType(CollectableType value) { type = value; }

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "type", type); }
};

// CarLook: one car of the garage as data: its name, its price in coins, the unlock flag that
// says it is owned (none: every player has it) and the paint, place and size of the car's
// parts. Only the look changes: the car's body, collider and tuning stay, so boards and daily
// tracks stay fair whatever is driven.
//
//   {"name": "Car/Sprinter", "type": "CarLook", "fields": {"displayName": "Sprinter",
//    "price": 400, "owned": "@Car/Sprinter Owned", "parts": [{"name": "Body",
//    "material": "@Paint/Sprinter Body", "position": [0, 0.45, 0], "scale": [1.6, 0.45, 3.6]}]}}
//   look.ApplyTo(car);   // every child of the car named like a part takes that part's look
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/FieldVisitor.h"
#include "engine/render/Assets.h"
#include "mobile/purchasing/PurchaseObject.h"

class CarLook : public engine::DataAsset {
    ENGINE_ASSET(CarLook)
public:
    using DataAsset::DataAsset;

    // A part without a scale keeps its place and size (the four wheels): only its paint changes.
    struct Part {
        std::string name;
        engine::Ref<engine::Material> material;
        engine::Vector3 position{0.0f};
        engine::Vector3 scale{0.0f};
        bool Resizes() const { return scale != engine::Vector3(0.0f); }
        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "name", name);
            engine::Visit(v, "material", material);
            engine::Visit(v, "position", position);
            engine::Visit(v, "scale", scale);
        }
    };

    std::string displayName;
    int32_t price = 0;
    engine::Ref<MobileGameSystems::Purchasing::BoolPurchaseObject> owned;
    std::vector<Part> parts;

    bool Owned() const { return !owned || owned->Unlocked(); }
    const Part* PartNamed(std::string_view name) const;
    void ApplyTo(engine::SceneObject& car) const;

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "displayName", displayName);
        engine::Visit(v, "price", price);
        engine::Visit(v, "owned", owned);
        engine::Visit(v, "parts", parts);
    }
};

// PurchaseSaver: writes every purchase object (the coin wallet "Coins") to the save file
// `fileName` whenever one asks to be saved (OnSaveObject), and loads them when it is created.
// Each launch starts from the objects' designed values, then the file: assets outlive a scene,
// and what one launch earned must not reach the next one but through the file.
//
//   {"type": "PurchaseSaver", "fields": {"fileName": "purchases", "objects": ["@Coins"]}}
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscriptions.h"
#include "mobile/purchasing/PurchaseObject.h"

class PurchaseSaver : public engine::Component {
    ENGINE_COMPONENT(PurchaseSaver)
public:
    struct Entry {
        std::string name;
        std::string data;
        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "name", name);
            engine::Visit(v, "data", data);
        }
    };
    struct Record {
        std::vector<Entry> objects;
        void Fields(engine::FieldVisitor& v) { engine::Visit(v, "objects", objects); }
    };

    std::string fileName = "purchases";
    std::vector<engine::Ref<MobileGameSystems::Purchasing::PurchaseObject>> objects;

    void SaveAll();
    void LoadAll();

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "fileName", fileName);
        engine::Visit(v, "objects", objects);
    }

protected:
    void OnCreate() override;

private:
    // The objects' state into `saved_`, reusing its entries' storage.
    void Gather();

    Record saved_;  // the last save's record, kept for its storage
    engine::Subscriptions subscriptions{*this, engine::Subscriptions::Until::Destroyed};
};

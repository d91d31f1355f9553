#include "game/progression/PurchaseSaver.h"

#include <map>

#include "mobile/save/DataSaveLoad.h"

using MobileGameSystems::DataSaveLoad;
using MobileGameSystems::Purchasing::PurchaseObject;

namespace {

// Each object's value as the content made it, taken the first time a saver sees it.
const std::string& Designed(const PurchaseObject& object) {
    // Keyed by the object's address and kept for the whole process; try_emplace leaves the first
    // value in place, so later earnings never replace it.
    static std::map<const PurchaseObject*, std::string> designed;
    return designed.try_emplace(&object, object.GetSaveData()).first->second;
}

}  // namespace

void PurchaseSaver::OnCreate() {
    for (auto& object : objects) {
        if (object) object->LoadSaveData(Designed(*object));
    }
    LoadAll();
    Gather();  // the record's room, made at load rather than at the first run's end
    for (auto& object : objects) {
        if (object) subscriptions.Add<&PurchaseSaver::SaveAll>(object->OnSaveObject, this);
    }
}

void PurchaseSaver::Gather() {
    std::size_t n = 0;
    for (auto& object : objects) {
        if (!object) continue;
        if (n == saved_.objects.size()) saved_.objects.emplace_back();
        Entry& entry = saved_.objects[n++];
        entry.name = object->Name();
        entry.data = object->GetSaveData();
    }
    saved_.objects.resize(n);
}

void PurchaseSaver::SaveAll() {
    Gather();
    DataSaveLoad::SaveObject(fileName, saved_, false);
}

void PurchaseSaver::LoadAll() {
    DataSaveLoad::ReadSavedObject<Record>(fileName, [this](Record record) {
        for (const Entry& entry : record.objects) {
            for (auto& object : objects) {
                // Matching is by name: an entry without an object is ignored, an object without an
                // entry keeps its designed value, and the last of several equal names wins.
                if (object && object->Name() == entry.name) object->LoadSaveData(entry.data);
            }
        }
    });
}

/*
 * Restores a list of purchase objects by name from one file and rewrites the whole file when one
 * of them asks to be saved.
 */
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
    // Must follow the reset above, or the designed values would overwrite the loaded ones.
    LoadAll();
    for (auto& object : objects) {
        if (object) subscriptions.Add<&PurchaseSaver::SaveAll>(object->OnSaveObject, this);
    }
}

void PurchaseSaver::SaveAll() {
    Record record;
    for (auto& object : objects) {
        if (object) record.objects.push_back({object->Name(), object->GetSaveData()});
    }
    DataSaveLoad::SaveObject(fileName, record, false);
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

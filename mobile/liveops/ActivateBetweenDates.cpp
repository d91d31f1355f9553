/*
 * Fixes a local date at creation and switches objects by whether their windows contain it.
 */
#include "mobile/liveops/ActivateBetweenDates.h"

#include "mobile/liveops/ReceiveDateTime.h"

namespace MobileGameSystems::LiveOps {

void ActivateBetweenDates::OnCreate() {
    currentDate = ReceiveDateTime::LocalInitialiseTime();
    UpdateObjectEnables();
}

void ActivateBetweenDates::UpdateObjectEnables() {
    bool anyInside = false;
    for (ObjectIntervals& entry : enableObjects) {
        const bool inside = entry.timeInterval.IsBetweenDates(currentDate);
        if (entry.sceneObject) entry.sceneObject->SetActive(inside);
        // An entry whose object is unset still counts, so its window alone can hide the default
        // object.
        anyInside = anyInside || inside;
    }
    if (defaultObject) defaultObject->SetActive(!anyInside);
}

}  // namespace MobileGameSystems::LiveOps

// ActivateBetweenDates: shows scene objects while the date lies inside their recurring windows
// (seasonal or weekly scenery), and a default object when none is inside.
//
//   auto& dates = holder.AddComponent<ActivateBetweenDates>();
//   dates.enableObjects.push_back({snowRef, winterWindow});
//   dates.defaultObject = summerRef;
//
// The date is the network time's local first-use value (ReceiveDateTime::LocalInitialiseTime),
// taken when the component is created; the decision is made on creation and again on every
// UpdateObjectEnables() call, always with that date.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DateTime.h"
#include "mobile/liveops/RecurringTimeInterval.h"

namespace MobileGameSystems::LiveOps {

class ActivateBetweenDates : public engine::Component {
    ENGINE_COMPONENT(ActivateBetweenDates)
public:
    struct ObjectIntervals {
        engine::Ref<engine::SceneObject> sceneObject;
        RecurringTimeInterval timeInterval;

        void Fields(engine::FieldVisitor& v) {
            engine::Visit(v, "sceneObject", sceneObject);
            engine::Visit(v, "timeInterval", timeInterval);
        }
    };

    std::vector<ObjectIntervals> enableObjects;
    engine::Ref<engine::SceneObject> defaultObject;

    void UpdateObjectEnables();

    const engine::DateTime& CurrentDate() const { return currentDate; }
    // Tests and tools: decide again for another date.
    void SetCurrentDate(const engine::DateTime& date) { currentDate = date; }

    void Fields(engine::FieldVisitor& v) override {
        engine::Visit(v, "enableObjects", enableObjects);
        engine::Visit(v, "defaultObject", defaultObject);
    }

protected:
    void OnCreate() override;

private:
    engine::DateTime currentDate;
};

}  // namespace MobileGameSystems::LiveOps

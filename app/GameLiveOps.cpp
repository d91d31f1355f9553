#include "app/GameLiveOps.h"

#include "app/InterfacePointer.h"
#include "engine/ui/UIEventSystem.h"
#include "mobile/notifications/NotificationReminder.h"
#include "mobile/services/AnalyticsManager.h"

using MobileGameSystems::Notifications::NotificationReminder;

void AddLiveOps(engine::Scene& scene) {
    scene.CreateObject("AnalyticsManager").AddComponent<MobileGameSystems::AnalyticsManager>();

    auto& reminder = scene.CreateObject("Reminder").AddComponent<NotificationReminder>();
    reminder.title = "The road is clear";
    reminder.description = "Your car is waiting for another run in Skidway.";
    reminder.id = kReminderId;
    reminder.delay = kReminderDays;
    reminder.delayType = NotificationReminder::DelayType::Days;

    engine::SceneObject& pointer = scene.CreateObject("EventSystem");
    pointer.AddComponent<engine::UIEventSystem>();
    pointer.AddComponent<InterfacePointer>();
}

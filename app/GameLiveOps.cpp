/*
 * Adds the analytics and reminder objects to the scene and makes sure it has an event system,
 * creating one only if the search finds none so that an existing one is kept.
 */
#include "app/GameLiveOps.h"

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
    // The delay is a bare number; this unit is what makes 3 mean three days.
    reminder.delayType = NotificationReminder::DelayType::Days;

    // The panels' buttons need the interface's event system (the window feeds it the pointer).
    if (!scene.FindComponent<engine::UIEventSystem>(true)) {
        scene.CreateObject("Event System").AddComponent<engine::UIEventSystem>();
    }
}

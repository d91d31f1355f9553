// Android's local notifications: each call goes to SkidwayActivity, whose Notifications helper
// (android/app/src/main/java/.../Notifications.java) keeps them with AlarmManager and posts them
// when due, also with the game closed and after a reboot. Compiled only for Android.
#include <fmt/format.h>

#include "engine/backend/android/AndroidJni.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlatformBackend.h"

namespace engine::platform {

namespace {

// Holds no state of its own: each method wraps one JNI call in a lambda and passes it to Call,
// which finds the Java method, runs the lambda and turns failures into a logged -1. The signature
// strings must match the Java methods exactly, or the lookup fails at run time.
class AndroidNotifications : public LocalNotifications {
public:
    void RegisterChannel(const NotificationChannel& channel) override {
        Call("registerNotificationChannel",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
             [&](android::Activity& a, jmethodID m) {
                 // These references are released when the lambda returns, before Call checks for
                 // an exception; JNI allows deleting local references while one is pending.
                 android::LocalRef id = a.NewString(channel.id);
                 android::LocalRef name = a.NewString(channel.name);
                 android::LocalRef description = a.NewString(channel.description);
                 a.Env()->CallVoidMethod(a.Object(), m, id.ref, name.ref, description.ref,
                                         static_cast<jint>(channel.importance));
                 // The Java method returns nothing; the 0 only satisfies Call, which expects an
                 // int.
                 return 0;
             });
    }
    void CancelAllDisplayed() override {
        Call("cancelDisplayedNotifications", "()V", [](android::Activity& a, jmethodID m) {
            a.Env()->CallVoidMethod(a.Object(), m);
            return 0;
        });
    }
    int Schedule(const LocalNotification& notification, std::string_view channel) override {
        // A negative id asks for a new number, which is handed back to the caller.
        return Put(-1, notification, channel);
    }
    void ScheduleWithId(const LocalNotification& notification, std::string_view channel,
                        int id) override {
        // The result is dropped, so a call that throws or finds no method shows only as a warning
        // in the log.
        Put(id, notification, channel);
    }
    void Replace(int id, const LocalNotification& notification, std::string_view channel) override {
        Put(id, notification, channel);
    }
    NotificationStatus Status(int id) override {
        const int status =
            Call("notificationStatus", "(I)I", [&](android::Activity& a, jmethodID m) {
                return static_cast<int>(
                    a.Env()->CallIntMethod(a.Object(), m, static_cast<jint>(id)));
            });
        // Only 1 and 2 are cast to the enum. Anything else, including the -1 Call returns on
        // failure, becomes Unknown.
        return status == 1 || status == 2 ? static_cast<NotificationStatus>(status)
                                          : NotificationStatus::Unknown;
    }
    void Cancel(int id) override {
        Call("cancelNotification", "(I)V", [&](android::Activity& a, jmethodID m) {
            a.Env()->CallVoidMethod(a.Object(), m, static_cast<jint>(id));
            return 0;
        });
    }

private:
    // Schedules under `id` (a new number when negative); the number used, or -1.
    int Put(int id, const LocalNotification& notification, std::string_view channel) {
        return Call(
            "scheduleNotification", "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;J)I",
            [&](android::Activity& a, jmethodID m) {
                // Copied into a std::string because NewString takes one, and a string_view need
                // not end in a null as JNI requires.
                android::LocalRef channelId = a.NewString(std::string(channel));
                android::LocalRef title = a.NewString(notification.title);
                android::LocalRef text = a.NewString(notification.text);
                return static_cast<int>(a.Env()->CallIntMethod(
                    a.Object(), m, static_cast<jint>(id), channelId.ref, title.ref, text.ref,
                    static_cast<jlong>(ToUnixMilliseconds(notification.fireTime))));
            });
    }

    // Runs `body` with the activity's method; -1 with a warning when it cannot be reached or
    // throws.
    template <class Body>
    int Call(const char* method, const char* signature, Body&& body) {
        // Fetched afresh for each call, so its local references last only until Call returns.
        android::Activity activity;
        jmethodID id = activity ? activity.Method(method, signature) : nullptr;
        // Reached both when there is no activity and when it lacks the method; the warning reads
        // the same for both.
        if (!id) {
            Log::Warning(fmt::format("Notifications: the activity has no {}", method));
            return -1;
        }
        // After a Java exception this value means nothing, so it is returned only once the check
        // below has passed.
        const int result = body(activity, id);
        if (android::Failed(activity.Env())) {
            Log::Warning(fmt::format("Notifications: {} failed", method));
            return -1;
        }
        return result;
    }
};

}  // namespace

std::unique_ptr<LocalNotifications> MakeNotificationService() {
    return std::make_unique<AndroidNotifications>();
}

}  // namespace engine::platform

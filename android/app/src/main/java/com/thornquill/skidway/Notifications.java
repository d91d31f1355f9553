package com.thornquill.skidway;

import android.app.AlarmManager;
import android.app.Notification;
import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.Context;
import android.content.Intent;
import android.content.SharedPreferences;
import android.os.Build;

import org.json.JSONException;
import org.json.JSONObject;

/**
 * The game's local notifications: each one is kept in SharedPreferences under its number (so a
 * reboot or a closed game loses nothing) and armed with AlarmManager; NotificationReceiver shows
 * it when the alarm goes off and re-arms the pending ones after a reboot.
 */
final class Notifications {
    private static final String STORE = "skidway.notifications";
    private static final String ASKED = "askedPermission";
    private static final Object LOCK = new Object();

    private final Context context;

    Notifications(Context context) {
        this.context = context.getApplicationContext();
    }

    void registerChannel(String id, String name, String description, int importance) {
        if (Build.VERSION.SDK_INT < 26) return;  // no channels before Android 8
        NotificationChannel channel =
                new NotificationChannel(id, name, Math.max(0, Math.min(4, importance)));
        channel.setDescription(description);
        manager().createNotificationChannel(channel);
    }

    /** True the first time it is called on this installation. */
    boolean firstPermissionAsk() {
        synchronized (LOCK) {
            if (store().getBoolean(ASKED, false)) return false;
            store().edit().putBoolean(ASKED, true).apply();
            return true;
        }
    }

    int schedule(int id, String channel, String title, String text, long fireTimeMs) {
        synchronized (LOCK) {
            if (id < 0) id = nextId();
            JSONObject entry = new JSONObject();
            try {
                entry.put("channel", channel).put("title", title).put("text", text)
                        .put("fireTimeMs", fireTimeMs).put("shown", false);
            } catch (JSONException cannotHappen) {
                return -1;
            }
            store().edit().putString(Integer.toString(id), entry.toString()).apply();
            manager().cancel(id);  // a replaced notification that was showing goes
            arm(id, fireTimeMs);
            return id;
        }
    }

    int status(int id) {
        JSONObject entry = load(id);
        if (entry == null) return 0;
        return entry.optBoolean("shown") ? 2 : 1;
    }

    void cancel(int id) {
        synchronized (LOCK) {
            alarms().cancel(alarm(id));
            manager().cancel(id);
            store().edit().remove(Integer.toString(id)).apply();
        }
    }

    void cancelDisplayed() {
        synchronized (LOCK) {
            SharedPreferences.Editor edit = store().edit();
            for (String key : store().getAll().keySet()) {
                int id = idOf(key);
                JSONObject entry = load(id);
                if (entry == null || !entry.optBoolean("shown")) continue;
                manager().cancel(id);
                edit.remove(key);
            }
            edit.apply();
        }
    }

    /** Shows notification `id` now (its alarm went off); nothing when it was cancelled. */
    void show(int id) {
        synchronized (LOCK) {
            JSONObject entry = load(id);
            if (entry == null || entry.optBoolean("shown")) return;
            Notification.Builder builder = Build.VERSION.SDK_INT >= 26
                    ? new Notification.Builder(context, entry.optString("channel"))
                    : builderWithoutChannel();
            int icon = context.getApplicationInfo().icon;
            builder.setSmallIcon(icon != 0 ? icon : android.R.drawable.ic_dialog_info)
                    .setContentTitle(entry.optString("title"))
                    .setContentText(entry.optString("text"))
                    .setAutoCancel(true)
                    .setContentIntent(openGame(id));
            manager().notify(id, builder.build());
            try {
                entry.put("shown", true);
            } catch (JSONException cannotHappen) {
                return;
            }
            store().edit().putString(Integer.toString(id), entry.toString()).apply();
        }
    }

    // Before Android 8 there are no channels (the constructor is deprecated from 8 on).
    @SuppressWarnings("deprecation")
    private Notification.Builder builderWithoutChannel() {
        return new Notification.Builder(context);
    }

    /** After a reboot: alarms are gone, the pending notifications are armed again. */
    void rearmAll() {
        synchronized (LOCK) {
            for (String key : store().getAll().keySet()) {
                int id = idOf(key);
                JSONObject entry = load(id);
                if (entry != null && !entry.optBoolean("shown")) {
                    arm(id, entry.optLong("fireTimeMs"));
                }
            }
        }
    }

    // An alarm in the past goes off at once, so a notification due while the phone was off
    // still shows. Inexact (the system may batch it by some minutes), which a reminder allows
    // and which needs no exact-alarm permission.
    private void arm(int id, long fireTimeMs) {
        alarms().setAndAllowWhileIdle(AlarmManager.RTC_WAKEUP, fireTimeMs, alarm(id));
    }

    private PendingIntent alarm(int id) {
        Intent intent = new Intent(context, NotificationReceiver.class)
                .setAction(NotificationReceiver.ACTION_SHOW)
                .putExtra(NotificationReceiver.EXTRA_ID, id);
        return PendingIntent.getBroadcast(context, id, intent,
                PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
    }

    private PendingIntent openGame(int id) {
        Intent launch = context.getPackageManager().getLaunchIntentForPackage(
                context.getPackageName());
        return PendingIntent.getActivity(context, id, launch,
                PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
    }

    private int nextId() {
        int next = 1;
        for (String key : store().getAll().keySet()) {
            int id = idOf(key);
            if (id >= next && id < Integer.MAX_VALUE) next = id + 1;
        }
        return next;
    }

    private JSONObject load(int id) {
        String text = store().getString(Integer.toString(id), null);
        if (text == null) return null;
        try {
            return new JSONObject(text);
        } catch (JSONException unreadable) {
            return null;
        }
    }

    // Keys other than notification numbers (the permission flag) read as -1.
    private static int idOf(String key) {
        try {
            return Integer.parseInt(key);
        } catch (NumberFormatException notANumber) {
            return -1;
        }
    }

    private SharedPreferences store() {
        return context.getSharedPreferences(STORE, Context.MODE_PRIVATE);
    }

    private NotificationManager manager() {
        return (NotificationManager) context.getSystemService(Context.NOTIFICATION_SERVICE);
    }

    private AlarmManager alarms() {
        return (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
    }
}

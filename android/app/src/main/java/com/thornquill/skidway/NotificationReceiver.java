package com.thornquill.skidway;

import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;

/** Shows a notification whose alarm went off; re-arms the pending ones after a reboot. */
public final class NotificationReceiver extends BroadcastReceiver {
    static final String ACTION_SHOW = "com.thornquill.skidway.SHOW_NOTIFICATION";
    static final String EXTRA_ID = "id";

    @Override
    public void onReceive(Context context, Intent intent) {
        Notifications notifications = new Notifications(context);
        if (ACTION_SHOW.equals(intent.getAction())) {
            notifications.show(intent.getIntExtra(EXTRA_ID, -1));
        } else if (Intent.ACTION_BOOT_COMPLETED.equals(intent.getAction())) {
            notifications.rearmAll();
        }
    }
}

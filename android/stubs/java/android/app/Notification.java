package android.app;

import android.content.Context;

public class Notification {
    public static class Builder {
        /** API 26. */
        public Builder(Context context, String channelId) {}
        /** Deprecated in API 26: notifications belong to a channel. */
        @Deprecated
        public Builder(Context context) {}
        public Builder setSmallIcon(int icon) { return this; }
        public Builder setContentTitle(CharSequence title) { return this; }
        public Builder setContentText(CharSequence text) { return this; }
        public Builder setAutoCancel(boolean autoCancel) { return this; }
        public Builder setContentIntent(PendingIntent intent) { return this; }
        public Notification build() { return new Notification(); }
    }
}

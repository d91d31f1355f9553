package android.content;

import android.net.Uri;

public class Intent {
    public static final String ACTION_VIEW = "android.intent.action.VIEW";
    public static final String ACTION_BOOT_COMPLETED = "android.intent.action.BOOT_COMPLETED";
    public static final int FLAG_ACTIVITY_NEW_TASK = 0x10000000;
    public Intent(String action, Uri uri) {}
    public Intent(Context context, Class<?> cls) {}
    public Intent setAction(String action) { return this; }
    public Intent putExtra(String name, int value) { return this; }
    public Intent addFlags(int flags) { return this; }
    public String getAction() { return null; }
    public int getIntExtra(String name, int defaultValue) { return defaultValue; }
}

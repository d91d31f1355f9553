package android.content;

import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;

public class ContextWrapper extends Context {
    @Override public Context getApplicationContext() { return this; }
    @Override public SharedPreferences getSharedPreferences(String name, int mode) { return null; }
    @Override public Object getSystemService(String name) { return null; }
    @Override public PackageManager getPackageManager() { return null; }
    @Override public String getPackageName() { return ""; }
    @Override public ApplicationInfo getApplicationInfo() { return null; }
    @Override public AssetManager getAssets() { return null; }
    @Override public ContentResolver getContentResolver() { return null; }
    @Override public int checkSelfPermission(String permission) { return 0; }
}

package android.content;

import java.util.Map;

public interface SharedPreferences {
    interface Editor {
        Editor putBoolean(String key, boolean value);
        Editor putString(String key, String value);
        Editor remove(String key);
        void apply();
    }
    Map<String, ?> getAll();
    String getString(String key, String defaultValue);
    boolean getBoolean(String key, boolean defaultValue);
    Editor edit();
}

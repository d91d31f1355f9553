package org.libsdl.app;

import android.app.Activity;

/** SDL's activity (its Java side ships with SDL's sources): what the game's activity uses. */
public class SDLActivity extends Activity {
    protected String[] getLibraries() { return new String[0]; }
    public static native void onNativeKeyDown(int keycode);
    public static native void onNativeKeyUp(int keycode);
}

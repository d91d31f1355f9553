package android.view;

import android.graphics.Insets;

public final class WindowInsets {
    /** API 30. */
    public static final class Type {
        public static int systemBars() { return 0; }
        public static int displayCutout() { return 0; }
    }
    /** API 30. */
    public Insets getInsets(int typeMask) { return null; }
    /** API 28. */
    public DisplayCutout getDisplayCutout() { return null; }
    /** Deprecated in API 30: getInsets(Type.systemBars()). */
    @Deprecated public int getSystemWindowInsetLeft() { return 0; }
    @Deprecated public int getSystemWindowInsetTop() { return 0; }
    @Deprecated public int getSystemWindowInsetRight() { return 0; }
    @Deprecated public int getSystemWindowInsetBottom() { return 0; }
}

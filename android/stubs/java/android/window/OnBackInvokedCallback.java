package android.window;

/** API 33: back (gesture or button) for a window, in place of KEYCODE_BACK. */
public interface OnBackInvokedCallback {
    void onBackInvoked();
}

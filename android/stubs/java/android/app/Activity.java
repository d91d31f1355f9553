package android.app;

import android.content.ContextWrapper;
import android.content.Intent;
import android.os.Bundle;
import android.view.Window;
import android.window.OnBackInvokedDispatcher;

public class Activity extends ContextWrapper {
    protected void onCreate(Bundle savedInstanceState) {}
    public Window getWindow() { return null; }
    public void startActivity(Intent intent) {}
    public final void runOnUiThread(Runnable action) {}
    public void finish() {}
    public final void requestPermissions(String[] permissions, int requestCode) {}
    /** API 33. */
    public OnBackInvokedDispatcher getOnBackInvokedDispatcher() { return null; }
    /** Deprecated in API 33: back goes to OnBackInvokedCallback. */
    @Deprecated
    public void onBackPressed() {}
}

package com.thornquill.skidway;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.KeyEvent;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;
import android.window.OnBackInvokedCallback;
import android.window.OnBackInvokedDispatcher;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity, loading SDL, its text and sound libraries and the game.
 * The native side (engine/backend/android) calls the public methods below on the game's thread;
 * the window insets go the other way, to nativeSetSafeAreaInsets.
 */
public class SkidwayActivity extends SDLActivity {
    /** Takes the insets in pixels of the window (the surface SDL draws to). */
    private static native void nativeSetSafeAreaInsets(int left, int top, int right, int bottom);

    private Notifications notifications;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        notifications = new Notifications(this);
        if (Build.VERSION.SDK_INT >= 28) {
            // Draw under a notch on the short edges; the game keeps its interface in the safe area.
            WindowManager.LayoutParams attributes = getWindow().getAttributes();
            attributes.layoutInDisplayCutoutMode =
                    WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(attributes);
        }
        getWindow().getDecorView().setOnApplyWindowInsetsListener(
                new View.OnApplyWindowInsetsListener() {
                    @Override
                    public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                        reportSafeArea(insets);
                        return view.onApplyWindowInsets(insets);
                    }
                });
        if (Build.VERSION.SDK_INT >= 33) registerBack();
    }

    // From Android 13 with the manifest's enableOnBackInvokedCallback (the default for apps that
    // target 36), back no longer arrives as KEYCODE_BACK: the callback hands it to the game as
    // that key, which pauses, closes the top panel or asks before quitting. The game, not the
    // system, decides when the activity ends.
    private void registerBack() {
        getOnBackInvokedDispatcher().registerOnBackInvokedCallback(
                OnBackInvokedDispatcher.PRIORITY_DEFAULT, new OnBackInvokedCallback() {
                    @Override
                    public void onBackInvoked() {
                        try {
                            SDLActivity.onNativeKeyDown(KeyEvent.KEYCODE_BACK);
                            SDLActivity.onNativeKeyUp(KeyEvent.KEYCODE_BACK);
                        } catch (UnsatisfiedLinkError notLoaded) {
                            finish();  // no game to ask: back leaves, as it would anywhere
                        }
                    }
                });
    }

    private static void reportSafeArea(WindowInsets insets) {
        int left, top, right, bottom;
        if (Build.VERSION.SDK_INT >= 30) {
            android.graphics.Insets bars = insets.getInsets(
                    WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
            left = bars.left;
            top = bars.top;
            right = bars.right;
            bottom = bars.bottom;
        } else {
            int[] legacy = legacySafeArea(insets);
            left = legacy[0];
            top = legacy[1];
            right = legacy[2];
            bottom = legacy[3];
        }
        try {
            nativeSetSafeAreaInsets(left, top, right, bottom);
        } catch (UnsatisfiedLinkError notLoaded) {
            // The library failed to load; SDL reports that itself.
        }
    }

    // Android 10 and older: the system window insets (deprecated from 11, which has getInsets)
    // and, from 9, the cutout's safe insets.
    @SuppressWarnings("deprecation")
    private static int[] legacySafeArea(WindowInsets insets) {
        int[] edges = {insets.getSystemWindowInsetLeft(), insets.getSystemWindowInsetTop(),
                insets.getSystemWindowInsetRight(), insets.getSystemWindowInsetBottom()};
        DisplayCutout cutout = Build.VERSION.SDK_INT >= 28 ? insets.getDisplayCutout() : null;
        if (cutout != null) {
            edges[0] = Math.max(edges[0], cutout.getSafeInsetLeft());
            edges[1] = Math.max(edges[1], cutout.getSafeInsetTop());
            edges[2] = Math.max(edges[2], cutout.getSafeInsetRight());
            edges[3] = Math.max(edges[3], cutout.getSafeInsetBottom());
        }
        return edges;
    }

    /** Opens a web or store address (already checked by the game); false when no app takes it. */
    public boolean openLink(String address) {
        Intent view = new Intent(Intent.ACTION_VIEW, Uri.parse(address));
        view.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
        try {
            startActivity(view);
            return true;
        } catch (ActivityNotFoundException | SecurityException refused) {
            return false;
        }
    }

    /** Also asks for the notification permission (Android 13 on), once per installation. */
    public void registerNotificationChannel(
            String id, String name, String description, int importance) {
        notifications.registerChannel(id, name, description, importance);
        if (Build.VERSION.SDK_INT >= 33 && notifications.firstPermissionAsk()
                && checkSelfPermission(android.Manifest.permission.POST_NOTIFICATIONS)
                        != android.content.pm.PackageManager.PERMISSION_GRANTED) {
            runOnUiThread(new Runnable() {
                @Override
                public void run() {
                    requestPermissions(
                            new String[] {android.Manifest.permission.POST_NOTIFICATIONS}, 1);
                }
            });
        }
    }

    /** Schedules under `id` (a new number when negative) and returns the number used. */
    public int scheduleNotification(int id, String channel, String title, String text,
            long fireTimeMs) {
        return notifications.schedule(id, channel, title, text, fireTimeMs);
    }

    /** 0 unknown, 1 scheduled, 2 shown: the values of engine::NotificationStatus. */
    public int notificationStatus(int id) {
        return notifications.status(id);
    }

    public void cancelNotification(int id) {
        notifications.cancel(id);
    }

    public void cancelDisplayedNotifications() {
        notifications.cancelDisplayed();
    }
}

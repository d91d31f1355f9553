package com.thornquill.skidway;

import org.libsdl.app.SDLActivity;

/** The game's activity: SDL's activity, loading SDL, its text and sound libraries and the game. */
public class SkidwayActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}

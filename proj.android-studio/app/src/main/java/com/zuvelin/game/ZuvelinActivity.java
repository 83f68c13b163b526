package com.zuvelin.game;

import org.e2d.host.HostActivity;

/** Zuvelin's activity: the engine's host with the game's library. */
public final class ZuvelinActivity extends HostActivity {
    static {
        System.loadLibrary("zuvelin");
    }
}

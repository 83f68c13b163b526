package org.e2d.host;

/**
 * Plays the engine's sounds, called on the GL thread with the engine's ids. Paths are asset paths in
 * the package. Every sound that ends by itself (never a looping one, never after stop) is reported
 * once through {@link NativeBridge#audioFinished}, from any thread.
 */
public interface AudioHost {
    /** A short sound; durationMillis is its length, for reporting its end. */
    void playEffect(int id, String path, boolean loop, float volume, int durationMillis);

    /** A long sound, streamed. */
    void playMusic(int id, String path, boolean loop, float volume);

    void stop(int id);

    void pause(int id);

    void resume(int id);

    void setVolume(int id, float volume);

    /** Stops and releases everything (the engine's audio ends). */
    void stopAll();
}

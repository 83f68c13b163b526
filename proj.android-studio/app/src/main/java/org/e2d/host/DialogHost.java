package org.e2d.host;

/**
 * Shows the engine's message boxes, called on the GL thread. When the player closes one, the host
 * calls {@link NativeBridge#dialogAnswered} with its id, from any thread.
 */
public interface DialogHost {
    void showDialog(int id, String title, String text);
}

package org.e2d.host;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/** The view's renderer: each call goes straight to the engine, on the GL thread. */
final class HostRenderer implements GLSurfaceView.Renderer {
    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        NativeBridge.surfaceCreated();
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        NativeBridge.surfaceChanged(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        NativeBridge.drawFrame(System.nanoTime());
    }
}

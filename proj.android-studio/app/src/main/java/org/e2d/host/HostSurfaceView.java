package org.e2d.host;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.MotionEvent;

import javax.microedition.khronos.egl.EGL10;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.egl.EGLContext;
import javax.microedition.khronos.egl.EGLDisplay;

/**
 * The GL view: an ES 2 context with the engine's colour, depth and stencil sizes, kept across a pause
 * where the device allows, its loss reported to the engine, and touches queued to the GL thread.
 */
final class HostSurfaceView extends GLSurfaceView {
    private static final int EGL_CONTEXT_CLIENT_VERSION = 0x3098;

    HostSurfaceView(Context context, int[] attrs) {
        super(context);
        setEGLContextClientVersion(2);
        if (attrs != null && attrs.length == 6) {
            setEGLConfigChooser(attrs[0], attrs[1], attrs[2], attrs[3], attrs[4], attrs[5]);
        }
        setEGLContextFactory(new ContextFactory());
        setPreserveEGLContextOnPause(true);
        setRenderer(new HostRenderer());
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        final int count = event.getPointerCount();
        final int[] ids = new int[count];
        final float[] xs = new float[count];
        final float[] ys = new float[count];
        for (int i = 0; i < count; i++) {
            ids[i] = event.getPointerId(i);
            xs[i] = event.getX(i);
            ys[i] = event.getY(i);
        }
        final int action = event.getActionMasked();
        final int index = event.getActionIndex();
        queueEvent(() -> NativeBridge.touch(action, index, ids, xs, ys));
        return true;
    }

    /** Makes ES 2 contexts and tells the engine before one goes, with every GL object in it. */
    private static final class ContextFactory implements GLSurfaceView.EGLContextFactory {
        @Override
        public EGLContext createContext(EGL10 egl, EGLDisplay display, EGLConfig config) {
            int[] attributes = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL10.EGL_NONE};
            return egl.eglCreateContext(display, config, EGL10.EGL_NO_CONTEXT, attributes);
        }

        @Override
        public void destroyContext(EGL10 egl, EGLDisplay display, EGLContext context) {
            NativeBridge.contextLost();
            egl.eglDestroyContext(display, context);
        }
    }
}

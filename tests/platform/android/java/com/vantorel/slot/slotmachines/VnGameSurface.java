package com.vantorel.slot.slotmachines;

/**
 * The game's side of the shell's drawing surface, declared exactly as the shell declares it.
 *
 * <p>Every method must be called on the drawing thread, the one that owns the surface's GL
 * context (a GLSurfaceView renderer's thread): the renderer calls surfaceCreated, surfaceChanged
 * and drawFrame itself, and the activity hands touches, the back key, onPause and onResume over
 * with queueEvent. The shell keeps its GL context while paused
 * (setPreserveEGLContextOnPause(true)). Calls before surfaceCreated, or from another thread,
 * are refused by the game with a log line.
 */
public final class VnGameSurface {
    private VnGameSurface() {}

    /** Where the shipped files were unpacked (searched in order) and where the saves go; before surfaceCreated. */
    public static native boolean setGameFolders(String[] resourceFolders, String writableFolder);

    /** The GL context is ready; the surface's size in pixels. Launches the game (once per process). */
    public static native boolean surfaceCreated(int width, int height);

    public static native void surfaceChanged(int width, int height);

    /** One frame; a monotonic time stamp (System.nanoTime or Choreographer's frame time). */
    public static native void drawFrame(long frameTimeNanos);

    /** Pointer ids and positions in the surface's pixels, origin top-left (MotionEvent's getX/getY). */
    public static native void touchesBegan(int[] ids, float[] xs, float[] ys);
    public static native void touchesMoved(int[] ids, float[] xs, float[] ys);
    public static native void touchesEnded(int[] ids, float[] xs, float[] ys);
    public static native void touchesCancelled(int[] ids, float[] xs, float[] ys);

    public static native void backKeyPressed();

    /** The activity's onPause and onResume. */
    public static native void pause();
    public static native void resume();
}

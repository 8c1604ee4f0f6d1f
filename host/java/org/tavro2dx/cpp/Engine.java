package org.tavro2dx.cpp;

/**
 * Launch glue of the native library. The library is loaded from the path in the system
 * property "quillora.library", else by its name "quillora" from java.library.path.
 */
public final class Engine {
    public static final int TOUCH_BEGAN = 0;
    public static final int TOUCH_MOVED = 1;
    public static final int TOUCH_ENDED = 2;
    public static final int TOUCH_CANCELLED = 3;
    public static final int KEY_BACK = 6;

    static {
        String path = System.getProperty("quillora.library");
        if (path != null && !path.isEmpty()) {
            System.load(path);
        } else {
            System.loadLibrary("quillora");
        }
    }

    private Engine() {}

    /** Sets up the profile folder and resources and starts the game; false if it could not. */
    public static native boolean nativeStart(String profileDir, String resourceDir);

    /** Advances one frame by dt seconds. */
    public static native void nativeStep(float dt);

    /** A touch at design coordinates; phase is one of the TOUCH_ constants. */
    public static native void nativeTouch(int phase, float x, float y);

    /** A key was released. */
    public static native void nativeKey(int code);

    /** Ends the game and releases the profile. */
    public static native void nativeStop();
}

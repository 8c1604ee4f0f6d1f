package org.tavro2dx.cpp;

/** Notifications from the host to the game. */
public final class Game {
    private Game() {}

    /** The requested rewarded video was watched to the end. */
    public static native void sendVideoWatched();

    /** A rewarded video is ready (1) or not. */
    public static native void sendVideoStatus(int status);

    /** An item was bought. */
    public static native void notifyItemBought(int itemId);

    /** The offerwall is ready (1) or not. */
    public static native void sendOfferwallStatus(int status);

    /** Coins arrived from the offerwall. */
    public static native void notifyOfferwallCoinsGot(int coins);

    /** A command; 0 ends the process. */
    public static native void sendCommand(int command);

    /** The game's own full-screen advertisement is due. */
    public static native void notifyShowOurBigAd();

    /**
     * The activity went to the background: the game stops its frames and writes the settings
     * still waiting. Call on the thread that steps the frames.
     */
    public static native void enteredBackground();

    /** The activity is in the foreground again: the frames go on. Same thread as above. */
    public static native void enteringForeground();
}

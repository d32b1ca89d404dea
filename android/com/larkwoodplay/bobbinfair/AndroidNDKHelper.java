package com.larkwoodplay.bobbinfair;

/**
 * The host layer's side of the message bridge, as the native library sees it.
 *
 * The library calls {@link #RecieveCppMessage} with one compact, ASCII-only JSON envelope
 * {"calling_method_name": ..., "calling_method_params": ...}; the host answers through
 * {@link #CPPNativeCallHandler} with an envelope of its own. The library must be loaded
 * (System.loadLibrary("bobbinfair")) before the first call. Calls may come on any thread.
 * Messages reach the game made with {@link GameLibrary#create}; with no game they are dropped
 * with one error line.
 */
public final class AndroidNDKHelper {
    /** Whoever acts on the library's requests (the ad code of the app, or a test). */
    public interface Receiver {
        void onMessage(String json);
    }

    private static volatile Receiver receiver;

    private AndroidNDKHelper() {}

    public static void setReceiver(Receiver newReceiver) {
        receiver = newReceiver;
    }

    /** Delivers one message to the library; it is handled completely on the calling thread. */
    public static native void CPPNativeCallHandler(String json);

    /** Called by the library, on the thread that sent the message. The name is the library's. */
    public static void RecieveCppMessage(String json) {
        Receiver current = receiver;
        if (current != null) {
            current.onMessage(json);
        }
    }
}

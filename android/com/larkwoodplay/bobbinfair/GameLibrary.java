package com.larkwoodplay.bobbinfair;

import java.nio.ByteBuffer;

/**
 * The game as the app's activity runs it: one object per game, one game at a time.
 *
 * The activity owns the thread and the loop. It makes the game with its writable folder (the
 * store and the photo), its asset folders or an {@link AssetReader} over its package, and the
 * surface's size in pixels, then calls
 * {@link #frame} once per display frame with Choreographer's frame time (any refresh rate: the
 * game steps 1/30 s as often as that time calls for), passes touches and the Back and Backspace keys on, and
 * calls {@link #pause} and {@link #resume} from onPause and onResume. Every call but the message
 * entry of {@link AndroidNDKHelper} is made on the thread that made the game; a call from another
 * thread throws {@link IllegalStateException}.
 *
 * Pixels are drawn into a writable direct {@link ByteBuffer}: bytes R, G, B, A, rows top to bottom,
 * {@code stride} bytes apart (at least 4 x width), the surface's height. Touch points are surface
 * pixels, origin at the top left.
 *
 * Sound: the library mixes its own. The app's audio thread (an AudioTrack writer, or an AAudio
 * callback reached through JNI) calls {@link #audio} for each buffer: {@link #AUDIO_RATE} frames a
 * second of {@link #AUDIO_CHANNELS} interleaved floats. It may be called on that one other
 * thread, takes no lock, allocates nothing and gives silence while the game is paused. Stop the
 * audio thread before {@link #close}.
 *
 * The library's requests to the host (ads) arrive at {@link AndroidNDKHelper#RecieveCppMessage};
 * the host answers through {@link AndroidNDKHelper#CPPNativeCallHandler}, on any thread.
 */
public final class GameLibrary implements AutoCloseable {
    public static final int TOUCH_DOWN = 0, TOUCH_MOVE = 1, TOUCH_UP = 2, TOUCH_CANCEL = 3;
    public static final int KEY_BACK = 0, KEY_BACKSPACE = 1;
    /** Bits of what {@link #frame} returns; 0 once the game has ended. */
    public static final int FRAME_RUNNING = 1, FRAME_STEPPED = 2, FRAME_DRAWN = 4;
    /** How the 2:3 design meets the surface: stretched to it, or scaled evenly in the safe area. */
    public static final int FIT_EXACT = 0, FIT_LETTERBOX = 1;
    public static final int AUDIO_RATE = 48000, AUDIO_CHANNELS = 2;

    /** Opens a web page (the privacy policy) in the platform's browser. */
    public interface UrlOpener {
        void open(String url);
    }

    /**
     * The asset pack served by the app, as its package's AssetManager serves it, in place of asset
     * folders: every picture, layout, particle file and sound is read through it, on the game's
     * thread (and on a thread delivering a host message). A name is a path inside the pack
     * ("scenes/mainPage.csb"); the library looks a file up under several names.
     */
    public interface AssetReader {
        /** The file, or null (or a thrown exception) when the pack has none of that name. */
        AssetFile open(String name) throws java.io.IOException;
    }

    /** One file of the pack, read front to back, then closed. */
    public interface AssetFile extends java.io.Closeable {
        /** Its length in bytes; negative when it cannot say (one error line, the stand-in). */
        long size() throws java.io.IOException;

        /** Reads what follows into {@code into} (up to its remaining room): the count read, -1 at the end. */
        int read(ByteBuffer into) throws java.io.IOException;
    }

    private static volatile UrlOpener urlOpener;
    private long handle;
    private final Thread thread = Thread.currentThread();

    static {
        System.loadLibrary("bobbinfair");
    }

    private GameLibrary(long handle) {
        this.handle = handle;
    }

    /**
     * Makes the game; nothing runs until {@link #start}. A folder that cannot
     * be written gives one error line and a store kept in memory. Null when a game already exists.
     */
    public static GameLibrary create(String writableDir, String[] assetDirs, int width, int height) {
        long made = nativeCreate(writableDir, assetDirs, null, width, height);
        return made == 0 ? null : new GameLibrary(made);
    }

    /**
     * Makes the game with its assets served by {@code assets} (kept until {@link #close}) instead
     * of read from folders. A file that cannot be read, or whose size is wrong, gives one error
     * line and the game shows the stand-in.
     */
    public static GameLibrary create(String writableDir, AssetReader assets, int width, int height) {
        long made = nativeCreate(writableDir, null, assets, width, height);
        return made == 0 ? null : new GameLibrary(made);
    }

    public static void setUrlOpener(UrlOpener opener) {
        urlOpener = opener;
    }

    /** The start-up: the first screen and the banner request. Set the message receiver first. */
    public void start() {
        nativeStart(live());
    }

    public void surfaceChanged(int width, int height) {
        nativeSurfaceChanged(live(), width, height);
    }

    /**
     * One display frame at {@code frameTimeNanos} (monotonic, as Choreographer gives it): the game
     * runs the 1/30 s steps that time calls for, then draws (null: nothing drawn). Returns
     * FRAME_ bits: post the buffer when FRAME_DRAWN is set; 0 once the game has ended.
     */
    public int frame(long frameTimeNanos, ByteBuffer pixels, int stride) {
        return nativeFrame(live(), frameTimeNanos, writable(pixels), stride);
    }

    /** The current frame again, the clock unchanged (a surface remade while paused). */
    public void draw(ByteBuffer pixels, int stride) {
        nativeDraw(live(), writable(pixels), stride);
    }

    public void touch(int phase, int id, float x, float y) {
        nativeTouch(live(), phase, id, x, y);
    }

    /** A key released: KEY_BACK (the system Back key) or KEY_BACKSPACE; any other gives one error line. */
    public void key(int key) {
        nativeKey(live(), key);
    }

    public void back() {
        key(KEY_BACK);
    }

    public void pause() {
        nativePause(live());
    }

    public void resume() {
        nativeResume(live());
    }

    /**
     * From onStop: waits at most {@code timeoutMs} for the store's held writes to reach the file.
     * False when some are still held in memory only (a full or locked disk).
     */
    public boolean flush(int timeoutMs) {
        return nativeFlush(live(), timeoutMs);
    }

    /**
     * The fit and the safe area (from the window's insets: status bar, cut-out, gesture bar), in
     * surface pixels; under FIT_LETTERBOX the design is scaled evenly and centred inside them.
     */
    public void safeArea(int fit, int left, int top, int right, int bottom) {
        nativeSafeArea(live(), fit, left, top, right, bottom);
    }

    /** From onTrimMemory: gives back the pictures no screen shows and the sounds read so far. */
    public void trimMemory(int level) {
        nativeTrimMemory(live(), level);
    }

    /** The next {@code frames} frames of sound into {@code samples}, interleaved; returns the frames written. */
    public int audio(float[] samples, int frames) {
        if (frames < 0 || samples.length < (long) frames * AUDIO_CHANNELS)
            throw new IllegalArgumentException(frames + " frames do not fit in " + samples.length + " samples");
        return nativeAudio(open(), samples, frames);
    }

    /** The same into a direct buffer, as floats in the platform's byte order (AudioTrack's ENCODING_PCM_FLOAT). */
    public int audio(ByteBuffer samples, int frames) {
        if (!samples.isDirect() || frames < 0 || samples.capacity() < (long) frames * AUDIO_CHANNELS * 4)
            throw new IllegalArgumentException(frames + " frames do not fit in this buffer (direct, 8 bytes a frame)");
        return nativeAudioBuffer(open(), samples, frames);
    }

    /** The screen on display ("MainMenu"), for the host's logs. */
    public String screen() {
        return nativeScreen(live());
    }

    /** The status the app exits with once the player chose to quit, else -1. */
    public int exitStatus() {
        return nativeExitStatus(live());
    }

    @Override
    public void close() {
        if (handle == 0) return;
        live();
        nativeDestroy(handle);
        handle = 0;
    }

    private long live() {
        if (Thread.currentThread() != thread)
            throw new IllegalStateException("GameLibrary is used on " + thread.getName() + " only, not on "
                                            + Thread.currentThread().getName());
        return open();
    }

    // The audio pull's check: any one thread may pull (the app's audio thread), so only the game's
    // being open is checked.
    private long open() {
        if (handle == 0) throw new IllegalStateException("the game was closed");
        return handle;
    }

    private static ByteBuffer writable(ByteBuffer pixels) {
        if (pixels != null && (pixels.isReadOnly() || !pixels.isDirect()))
            throw new IllegalArgumentException("the pixels must be a writable direct ByteBuffer");
        return pixels;
    }

    /** Called by the library on the game's thread. The name is the library's. */
    static void openUrl(String url) {
        UrlOpener current = urlOpener;
        if (current != null) current.open(url);
    }

    private static native long nativeCreate(String writableDir, String[] assetDirs, AssetReader assets, int width,
                                            int height);
    private static native void nativeStart(long game);
    private static native void nativeSurfaceChanged(long game, int width, int height);
    private static native int nativeFrame(long game, long frameTimeNanos, ByteBuffer pixels, int stride);
    private static native void nativeDraw(long game, ByteBuffer pixels, int stride);
    private static native void nativeTouch(long game, int phase, int id, float x, float y);
    private static native void nativeKey(long game, int key);
    private static native void nativePause(long game);
    private static native void nativeResume(long game);
    private static native boolean nativeFlush(long game, int timeoutMs);
    private static native void nativeTrimMemory(long game, int level);
    private static native void nativeSafeArea(long game, int fit, int left, int top, int right, int bottom);
    private static native int nativeAudio(long game, float[] samples, int frames);
    private static native int nativeAudioBuffer(long game, ByteBuffer samples, int frames);
    private static native String nativeScreen(long game);
    private static native int nativeExitStatus(long game);
    private static native void nativeDestroy(long game);
}

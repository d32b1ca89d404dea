import com.larkwoodplay.bobbinfair.AndroidNDKHelper;
import com.larkwoodplay.bobbinfair.GameLibrary;

import java.lang.reflect.Method;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import java.util.stream.Stream;

/**
 * GameLibrary as an app can misuse it, in a real JVM: eight host threads deliver reports while the
 * app makes and closes a thousand games; a game used from a thread other than its own, a
 * read-only buffer, a closed game and a native handed handle 0 are refused, and none of it
 * crashes the JVM.
 *
 * Arguments: the number of create/close cycles.
 */
public final class LifecycleTest {
    private static final List<String> failures = new ArrayList<>();

    public static void main(String[] args) throws Exception {
        int cycles = Integer.parseInt(args[0]);
        System.loadLibrary("bobbinfair");   // as the app does before any host thread delivers
        Path memory = Path.of("/dev/shm");
        Path folder = Files.isDirectory(memory) ? Files.createTempDirectory(memory, "bf-lifecycle-")
                                                : Files.createTempDirectory("bf-lifecycle-");
        try {
            deliveriesAroundCreateAndClose(folder.toString(), cycles);
            misuse(folder.toString());
        } finally {
            try (Stream<Path> files = Files.walk(folder)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        for (String failure : failures) System.out.println("FAIL  " + failure);
        System.out.println(failures.isEmpty() ? "all lifecycle checks passed" : failures.size() + " check(s) failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    private static void deliveriesAroundCreateAndClose(String folder, int cycles) throws Exception {
        AtomicLong replies = new AtomicLong();
        AndroidNDKHelper.setReceiver(json -> replies.incrementAndGet());
        AtomicBoolean done = new AtomicBoolean();
        List<Thread> hosts = new ArrayList<>();
        for (int i = 0; i < 8; i++) {
            String banner = "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\""
                            + (40 + i) + "\"}}";
            Thread host = new Thread(() -> {
                while (!done.get()) {
                    AndroidNDKHelper.CPPNativeCallHandler(banner);
                    Thread.onSpinWait();
                }
            }, "host-" + i);
            host.start();
            hosts.add(host);
        }
        for (int cycle = 0; cycle < cycles; cycle++) {
            GameLibrary game = GameLibrary.create(folder, new String[0], 64, 96);
            if (game == null) {
                check(false, "cycle " + cycle + " made no game");
                break;
            }
            game.close();
        }
        done.set(true);
        for (Thread host : hosts) host.join();
        check(replies.get() > 0, "some reports found a game and were answered");
        AndroidNDKHelper.setReceiver(null);
    }

    private static void misuse(String folder) throws Exception {
        GameLibrary game = GameLibrary.create(folder, new String[0], 64, 96);
        check(game != null, "a game after the cycles");
        if (game == null) return;
        game.start();

        // Another thread may pull the sound (the app's audio thread), and nothing else.
        AtomicReference<Throwable> thrown = new AtomicReference<>();
        AtomicReference<Integer> pulled = new AtomicReference<>();
        Thread other = new Thread(() -> {
            try {
                pulled.set(game.audio(new float[160 * GameLibrary.AUDIO_CHANNELS], 160));
                game.frame(0, null, 0);
            } catch (Throwable t) {
                thrown.set(t);
            }
        });
        other.start();
        other.join();
        check(Integer.valueOf(160).equals(pulled.get()), "a pull from another thread gives its frames, not " + pulled.get());
        check(thrown.get() instanceof IllegalStateException, "a frame from another thread throws IllegalStateException, not "
                                                             + thrown.get());

        ByteBuffer readOnly = ByteBuffer.allocateDirect(64 * 96 * 4).asReadOnlyBuffer();
        check(throwsIllegalArgument(() -> game.frame(1, readOnly, 64 * 4)), "a read-only buffer is refused");
        check(throwsIllegalArgument(() -> game.draw(ByteBuffer.allocate(64 * 96 * 4), 64 * 4)),
              "a buffer that is not direct is refused");
        check((game.frame(2, ByteBuffer.allocateDirect(64 * 96 * 4), 64 * 4) & GameLibrary.FRAME_RUNNING) != 0,
              "the game goes on");
        // Letterboxed into a safe area that leaves 32 pixel rows: the design is 21 x 32, centred.
        game.safeArea(GameLibrary.FIT_LETTERBOX, 0, 40, 0, 24);
        ByteBuffer boxed = ByteBuffer.allocateDirect(64 * 96 * 4);
        check((game.frame(3, boxed, 64 * 4) & GameLibrary.FRAME_DRAWN) != 0, "a new safe area is drawn");
        check(boxed.getInt(0) == boxed.getInt(63 * 4) && boxed.getInt(0) == boxed.getInt((10 * 64 + 5) * 4),
              "the band above the design is one colour");

        // The natives themselves, reached past the class's own checks: handle 0 is refused.
        for (String name : new String[] {"nativeStart", "nativePause", "nativeResume", "nativeDestroy"}) {
            Method method = GameLibrary.class.getDeclaredMethod(name, long.class);
            method.setAccessible(true);
            method.invoke(null, 0L);
        }
        Method frame = GameLibrary.class.getDeclaredMethod("nativeFrame", long.class, long.class, ByteBuffer.class, int.class);
        frame.setAccessible(true);
        check((int) frame.invoke(null, 0L, 4L, ByteBuffer.allocateDirect(16), 4) == 0, "a frame of handle 0 is 0");

        game.close();
        game.close();   // a second close does nothing
        boolean refused = false;
        try {
            game.frame(5, null, 0);
        } catch (IllegalStateException e) {
            refused = true;
        }
        check(refused, "a closed game throws IllegalStateException");
    }

    private static boolean throwsIllegalArgument(Runnable call) {
        try {
            call.run();
        } catch (IllegalArgumentException e) {
            return true;
        }
        return false;
    }
}

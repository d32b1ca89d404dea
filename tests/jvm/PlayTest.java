import com.larkwoodplay.bobbinfair.AndroidNDKHelper;
import com.larkwoodplay.bobbinfair.GameLibrary;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.HashSet;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;
import java.util.concurrent.ConcurrentLinkedQueue;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.stream.Stream;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;
import javax.imageio.ImageIO;

/**
 * The game played from a JVM the way an app's activity plays it, through GameLibrary's natives
 * only: made in a fresh folder, started, driven frame by frame through the launch, the main menu's
 * play button and the intro's first task (the alarm clock), with this program as the host layer
 * answering the banner request from its own thread. The last frame is read into a Java buffer
 * and written as a PNG.
 *
 * Arguments: the PNG to write, then the asset folders, or one zip file of the whole pack, served
 * through a Java AssetReader as an app serves the pack from its package.
 */
public final class PlayTest {
    private static final int WIDTH = 320, HEIGHT = 480;    // half the design size: points are scaled
    private static final int STRIDE = WIDTH * 4 + 64;      // rows with padding, as a surface may have
    private static final int BANNER_HEIGHT = 48;
    private static final String HIDE_AD = "{\"calling_method_name\":\"hideAd\"}";

    private static final ConcurrentLinkedQueue<String> sent = new ConcurrentLinkedQueue<>();
    private static final ConcurrentLinkedQueue<String> repliesOnHostThread = new ConcurrentLinkedQueue<>();
    private static final List<String> failures = new ArrayList<>();
    private static final Set<String> screens = new LinkedHashSet<>();
    private static GameLibrary game;
    private static ZipAssets zipped;
    private static final ByteBuffer pixels = ByteBuffer.allocateDirect(STRIDE * HEIGHT);

    public static void main(String[] args) throws Exception {
        Path folder = Files.createTempDirectory("bobbinfair-play-");
        try {
            play(folder, args);
        } finally {
            if (game != null) game.close();
            if (zipped != null) {
                check(zipped.opened.get() > 20, "the pack's files came through the Java reader: " + zipped.opened);
                check(zipped.closed.get() == zipped.opened.get(), "every file opened is closed");
                zipped.zip.close();
                if (failures.isEmpty()) playWithAFileThatThrows(folder, args[1]);
            }
            try (Stream<Path> files = Files.walk(folder)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        for (String failure : failures) System.out.println("FAIL  " + failure);
        System.out.println(failures.isEmpty() ? "played through " + screens : failures.size() + " check(s) failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void play(Path folder, String[] args) throws Exception {
        String[] assets = java.util.Arrays.copyOfRange(args, 1, args.length);
        if (assets.length == 1 && assets[0].endsWith(".zip")) zipped = new ZipAssets(assets[0]);
        // The host layer: a banner is "loaded" on a thread of its own and reported back.
        AndroidNDKHelper.setReceiver(json -> {
            sent.add(json);
            if (Thread.currentThread().getName().equals("ad-host")) repliesOnHostThread.add(json);
            if (json.contains("\"loadAdMobBanner\"")) {
                Thread host = new Thread(() -> AndroidNDKHelper.CPPNativeCallHandler(
                        "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\""
                        + BANNER_HEIGHT + "\"}}"), "ad-host");
                host.start();
                try {
                    host.join();
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                }
            }
        });
        String data = folder.resolve("data").toString();
        game = zipped != null ? GameLibrary.create(data, zipped, WIDTH, HEIGHT) : GameLibrary.create(data, assets, WIDTH, HEIGHT);
        check(game != null, "the game is made");
        if (game == null) return;
        check(GameLibrary.create(folder.toString(), assets, WIDTH, HEIGHT) == null, "a second game is refused");
        game.start();
        check(sent.contains("{\"calling_method_name\":\"loadAdMobBanner\"}"), "the launch asks for a banner");

        seconds(0.5);
        check("Splash".equals(game.screen()), "the splash follows the privacy screen");
        seconds(6.0);   // the splash, then the menu's overlay keeps touches closed for 4 s
        check("MainMenu".equals(game.screen()), "the main menu is reached");
        check(List.copyOf(repliesOnHostThread).equals(List.of(HIDE_AD)),
              "the banner report is answered on the host's thread: " + repliesOnHostThread);

        // Heard: nothing on the privacy screen, the splash's sound as it comes (0.43 s in), then
        // the menu's music.
        check(loudest(0, 12) == 0, "silence before the first sound: " + loudest(0, 12));
        check(loudest(12, 15) > 0.001f, "the splash's sound is heard as it starts: " + loudest(12, 15));
        check(loudest(peaks.size() - 30, peaks.size()) > 0.001f, "the menu's music is heard");
        ByteBuffer direct = ByteBuffer.allocateDirect(1600 * 8).order(java.nio.ByteOrder.nativeOrder());
        check(game.audio(direct, 1600) == 1600, "a direct buffer is filled too");
        float directPeak = 0;
        for (int i = 0; i < 1600 * 2; i++) directPeak = Math.max(directPeak, Math.abs(direct.getFloat(i * 4)));
        check(directPeak > 0.001f, "the direct buffer holds the music");

        // Going away freezes the game and its sound; coming back goes on where it was.
        game.pause();
        int away = peaks.size();
        frames(30);
        check("MainMenu".equals(game.screen()), "nothing moves in the background");
        check(loudest(away, peaks.size()) == 0, "nothing is heard in the background");
        game.resume();
        int back = peaks.size();
        frames(3);
        check(loudest(back, peaks.size()) > 0.001f, "the sound goes on after resume");

        // Backspace opens the exit dialog as Back does (the banner is hidden for it); Back twice
        // more closes it again, and the menu plays on.
        long hides = sent.stream().filter(HIDE_AD::equals).count();
        game.key(GameLibrary.KEY_BACKSPACE);
        seconds(0.6);
        check(sent.stream().filter(HIDE_AD::equals).count() == hides + 1, "Backspace opens the exit dialog");
        game.back();
        seconds(0.6);
        game.back();
        seconds(0.6);

        tap(320, 250);  // the play button, in design points
        seconds(2.5);
        check("GamePlaySceneIntro".equals(game.screen()), "the play button starts the intro");
        seconds(4.5);
        check(sent.stream().anyMatch(m -> m.contains("\"loadAdMobInterstitial\"")),
              "the intro asks for an interstitial 4 s in");

        seconds(3.6);   // the alarm rings 8.17 s in
        ByteBuffer before = copy(drawnFrame());
        tap(440, 300);  // the alarm clock: the girl wakes, the bathroom slides in
        seconds(2.2);
        ByteBuffer after = drawnFrame();
        check("GamePlaySceneIntro".equals(game.screen()), "still in the intro after its first task");
        check(!before.equals(after), "the clock's tap changes the picture");

        BufferedImage image = imageOf(after);
        File out = new File(args[0]);
        out.getParentFile().mkdirs();
        check(ImageIO.write(image, "png", out), "the frame is written as a PNG");
        check(colours(image) >= 16, "the picture is not blank (" + colours(image) + " colours)");
        check(game.exitStatus() == -1, "the game goes on");

        // onStop and onTrimMemory, as the activity calls them.
        check(game.flush(5000), "a flush sees every write in the file");
        game.trimMemory(80);
        check(!game.screen().isEmpty() && game.frame(nextFrameTime(), null, 0) != 0, "the game goes on after a trim");
    }

    /**
     * A reader whose reads of one picture of the splash throw, as a damaged package's would: the
     * picture is the stand-in, and the game (and the JVM, with no exception left pending) goes on.
     */
    private static void playWithAFileThatThrows(Path folder, String zip) throws IOException {
        final String damaged = "splash/title.png";
        ZipAssets pack = new ZipAssets(zip);
        AtomicInteger opened = new AtomicInteger(), closed = new AtomicInteger();
        GameLibrary.AssetReader reader = name -> {
            GameLibrary.AssetFile file = pack.open(name);
            if (file == null || !name.equals(damaged)) return file;
            opened.incrementAndGet();
            return new GameLibrary.AssetFile() {
                @Override
                public long size() throws IOException {
                    return file.size();
                }

                @Override
                public int read(ByteBuffer into) throws IOException {
                    throw new IOException("the package is damaged");
                }

                @Override
                public void close() throws IOException {
                    closed.incrementAndGet();
                    file.close();
                }
            };
        };
        GameLibrary damagedGame = GameLibrary.create(folder.resolve("damaged").toString(), reader, WIDTH, HEIGHT);
        check(damagedGame != null, "a game on a damaged package is made");
        if (damagedGame == null) return;
        damagedGame.start();
        for (int i = 0; i < 30; i++) damagedGame.frame(i * 1_000_000_000L / 30, pixels, STRIDE);
        check("Splash".equals(damagedGame.screen()), "the game goes on past a file whose reads throw: " + damagedGame.screen());
        check(opened.get() > 0 && closed.get() == opened.get(), "the damaged file was read and closed");
        damagedGame.close();
        pack.zip.close();
    }

    /** The pack in a zip file, read a piece at a time as an APK's AssetManager reads it. */
    private static final class ZipAssets implements GameLibrary.AssetReader {
        final ZipFile zip;
        final AtomicInteger opened = new AtomicInteger(), closed = new AtomicInteger();

        ZipAssets(String path) throws IOException {
            zip = new ZipFile(path);
        }

        @Override
        public GameLibrary.AssetFile open(String name) throws IOException {
            ZipEntry entry = zip.getEntry(name);
            if (entry == null || entry.isDirectory()) return null;
            InputStream in = zip.getInputStream(entry);
            opened.incrementAndGet();
            return new GameLibrary.AssetFile() {
                @Override
                public long size() {
                    return entry.getSize();
                }

                @Override
                public int read(ByteBuffer into) throws IOException {
                    byte[] piece = new byte[Math.min(into.remaining(), 16384)];
                    int count = in.read(piece);
                    if (count > 0) into.put(piece, 0, count);
                    return count;
                }

                @Override
                public void close() throws IOException {
                    closed.incrementAndGet();
                    in.close();
                }
            };
        }
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }

    // The host's clock: one call every 1/30 s, so each call is one step of the game.
    private static long calls;

    private static long nextFrameTime() {
        return calls++ * 1_000_000_000L / 30;
    }

    // After each frame its 1/30 s of sound is pulled, as the app's audio thread would, and its
    // loudest sample kept: peaks.get(i) is the sound of game time i/30 s to (i + 1)/30 s.
    private static final float[] sound = new float[1600 * GameLibrary.AUDIO_CHANNELS];
    private static final List<Float> peaks = new ArrayList<>();

    private static void frames(int count) {
        for (int i = 0; i < count; i++) {
            game.frame(nextFrameTime(), null, 0);
            screens.add(game.screen());
            check(game.audio(sound, 1600) == 1600, "a pull gives the frames asked for");
            float peak = 0;
            for (float v : sound) peak = Math.max(peak, Math.abs(v));
            peaks.add(peak);
        }
    }

    private static float loudest(int from, int to) {
        float most = 0;
        for (int i = from; i < Math.min(to, peaks.size()); i++) most = Math.max(most, peaks.get(i));
        return most;
    }

    private static void seconds(double s) {
        frames((int) Math.ceil(s * 30 - 1e-6));
    }

    private static ByteBuffer drawnFrame() {
        check((game.frame(nextFrameTime(), pixels, STRIDE) & GameLibrary.FRAME_DRAWN) != 0, "a stepped frame is drawn");
        return pixels;
    }

    private static ByteBuffer copy(ByteBuffer source) {
        ByteBuffer copy = ByteBuffer.allocate(source.capacity());
        copy.put(source.duplicate().rewind());
        return copy.rewind();
    }

    // A touch at a design point (640 x 960, origin bottom left) in surface pixels (origin top left).
    private static void tap(float x, float y) {
        float px = x * WIDTH / 640f, py = (960 - y) * HEIGHT / 960f;
        game.touch(GameLibrary.TOUCH_DOWN, 0, px, py);
        frames(1);
        game.touch(GameLibrary.TOUCH_UP, 0, px, py);
        frames(1);
    }

    private static BufferedImage imageOf(ByteBuffer rgba) {
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_ARGB);
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int at = y * STRIDE + x * 4;
                int r = rgba.get(at) & 0xff, g = rgba.get(at + 1) & 0xff, b = rgba.get(at + 2) & 0xff;
                int a = rgba.get(at + 3) & 0xff;
                image.setRGB(x, y, (a << 24) | (r << 16) | (g << 8) | b);
            }
        }
        return image;
    }

    private static int colours(BufferedImage image) {
        Set<Integer> seen = new HashSet<>();
        for (int y = 0; y < image.getHeight(); y++)
            for (int x = 0; x < image.getWidth(); x++) seen.add(image.getRGB(x, y));
        return seen.size();
    }
}

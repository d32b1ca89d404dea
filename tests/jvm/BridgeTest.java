import com.larkwoodplay.bobbinfair.AndroidNDKHelper;
import com.larkwoodplay.bobbinfair.GameLibrary;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.concurrent.CompletableFuture;
import java.util.regex.Pattern;
import java.util.stream.Stream;

/**
 * Host messages through the real native entry of libbobbinfair.so, in a real JVM.
 *
 * Each case runs in a child JVM of its own, so that its standard error (where the library writes
 * its one line about undecodable text) and its replies can be compared exactly. The child makes a
 * game (not started, so it sends nothing of its own) before it delivers the case's message.
 */
public final class BridgeTest {
    private static final String HIDE_AD = "{\"calling_method_name\":\"hideAd\"}";
    private static final String THREAD = "\uD83E\uDDF5";   // an emoji outside the BMP

    private enum Host { CALLING_THREAD, OTHER_THREAD, THROWING }

    // Where the child's game keeps its store. NO_GAME makes none; NO_FOLDER gives a folder that
    // cannot be made, with no temporary folder either (TMPDIR names a missing one).
    private enum Game { IN_FOLDER, NO_GAME, NO_FOLDER }

    private record Case(String name, String message, Host host, List<String> replies, Pattern stderr, Game game) {
        Case(String name, String message, Host host, List<String> replies, Pattern stderr) {
            this(name, message, host, replies, stderr, Game.IN_FOLDER);
        }
    }

    private static String banner(String bundle) {
        return "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":" + bundle + "}}";
    }

    private static final Pattern SILENT = Pattern.compile("");
    private static final Pattern ONE_ERROR_LINE = Pattern.compile("error: on line 1: [^\\n]+\\n");

    private static final Case[] CASES = {
        new Case("banner report answered by hideAd", banner("\"96\""), Host.CALLING_THREAD, List.of(HIDE_AD), SILENT),
        new Case("banner of height 0 still answered", banner("\"0\""), Host.CALLING_THREAD, List.of(HIDE_AD), SILENT),
        new Case("banner height as a JSON number ignored", banner("96"), Host.CALLING_THREAD, List.of(), SILENT),
        new Case("banner without params ignored", "{\"calling_method_name\":\"returnFromBanner\"}", Host.CALLING_THREAD, List.of(), SILENT),
        new Case("rewarded video report sends nothing",
                 "{\"calling_method_name\":\"returnFromUnity\",\"calling_method_params\":{\"bundleid\":\"21\"}}",
                 Host.CALLING_THREAD, List.of(), SILENT),
        new Case("undecodable text gives one error line", "this is not JSON", Host.CALLING_THREAD, List.of(), ONE_ERROR_LINE),
        new Case("emoji in params decodes",
                 "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"50\",\"note\":\"" + THREAD + "\"}}",
                 Host.CALLING_THREAD, List.of(HIDE_AD), SILENT),
        new Case("emoji in the name decodes and is ignored",
                 "{\"calling_method_name\":\"returnFromBanner" + THREAD + "\",\"calling_method_params\":{\"bundleid\":\"50\"}}",
                 Host.CALLING_THREAD, List.of(), SILENT),
        new Case("host thread other than the loading one", banner("\"96\""), Host.OTHER_THREAD, List.of(HIDE_AD), SILENT),
        new Case("a host handler that throws is reported, not fatal", banner("\"96\""), Host.THROWING,
                 List.of(HIDE_AD), Pattern.compile("[^\\n]*RecieveCppMessage threw[^\\n]*\\n")),
        new Case("a message before any game is dropped with one line", banner("\"96\""), Host.CALLING_THREAD,
                 List.of(), Pattern.compile("[^\\n]*no game running[^\\n]*\\n"), Game.NO_GAME),
        new Case("no usable folder: one line, the store in memory, still answered", banner("\"96\""),
                 Host.CALLING_THREAD, List.of(HIDE_AD), Pattern.compile("store: [^\\n]*in memory[^\\n]*\\n"),
                 Game.NO_FOLDER),
    };

    public static void main(String[] args) throws Exception {
        if (args.length == 3 && args[0].equals("child")) {
            child(CASES[Integer.parseInt(args[1])], args[2]);
            return;
        }
        int failures = 0;
        for (int i = 0; i < CASES.length; i++) {
            String problem = runChild(i, CASES[i]);
            System.out.println((problem == null ? "ok    " : "FAIL  ") + CASES[i].name + (problem == null ? "" : ": " + problem));
            if (problem != null) failures++;
        }
        System.out.println(failures == 0 ? "all cases passed" : failures + " case(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    // The child: loads the library, delivers the case's message, prints every reply on stdout.
    private static void child(Case c, String folder) throws Exception {
        System.loadLibrary("bobbinfair");
        GameLibrary game = null;
        if (c.game != Game.NO_GAME) {
            String writable = c.game == Game.NO_FOLDER ? "/proc/bobbinfair-cannot-be-made" : folder;
            game = GameLibrary.create(writable, new String[0], 640, 960);
            if (game == null) throw new IllegalStateException("no game made");
        }
        AndroidNDKHelper.setReceiver(json -> {
            System.out.println("reply " + json);
            if (c.host == Host.THROWING) throw new IllegalStateException("the host's ad code failed");
        });
        if (c.host == Host.OTHER_THREAD) {
            Thread host = new Thread(() -> AndroidNDKHelper.CPPNativeCallHandler(c.message), "host-thread");
            host.start();
            host.join();
        } else {
            AndroidNDKHelper.CPPNativeCallHandler(c.message);
        }
        if (game != null) game.close();
        System.out.flush();
    }

    private static String runChild(int index, Case c) throws Exception {
        Path store = Files.createTempDirectory("bobbinfair-jvm-");
        try {
            List<String> command = new ArrayList<>(childJava());
            command.addAll(List.of("-cp", System.getProperty("java.class.path"),
                    "-Djava.library.path=" + System.getProperty("java.library.path"),
                    "BridgeTest", "child", Integer.toString(index), store.toString()));
            ProcessBuilder builder = new ProcessBuilder(command);
            if (c.game == Game.NO_FOLDER) builder.environment().put("TMPDIR", "/nonexistent");
            Process process = builder.start();
            CompletableFuture<String> out = CompletableFuture.supplyAsync(() -> read(process.getInputStream()));
            CompletableFuture<String> err = CompletableFuture.supplyAsync(() -> read(process.getErrorStream()));
            int status = process.waitFor();
            List<String> replies = new ArrayList<>();
            for (String line : out.get().split("\n")) {
                if (line.startsWith("reply ")) replies.add(line.substring("reply ".length()));
            }
            if (status != 0) return "child exited with " + status + "; stderr: " + err.get();
            if (!replies.equals(c.replies)) return "replies " + replies + ", expected " + c.replies;
            if (!c.stderr.matcher(err.get()).matches()) return "stderr was [" + err.get() + "]";
            return null;
        } finally {
            try (Stream<Path> files = Files.walk(store)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
    }

    // The JVM a case runs in: this one, or the command in "bridgetest.childJava" (words separated
    // by spaces), which a cross build sets to the target's JVM under its emulator.
    private static List<String> childJava() {
        String given = System.getProperty("bridgetest.childJava", "").trim();
        if (!given.isEmpty()) return List.of(given.split(" +"));
        return List.of(Path.of(System.getProperty("java.home"), "bin", "java").toString());
    }

    private static String read(InputStream stream) {
        try (stream) {
            ByteArrayOutputStream bytes = new ByteArrayOutputStream();
            stream.transferTo(bytes);
            return bytes.toString(StandardCharsets.UTF_8);
        } catch (IOException e) {
            return "(unreadable: " + e + ")";
        }
    }
}

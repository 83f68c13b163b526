package org.e2d.hosttest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

import javax.imageio.ImageIO;

import org.e2d.host.NativeBridge;

/**
 * Drives the bridge library as GLSurfaceView and the activity would: init from the main thread, then
 * on a GL thread the surface, frames, touches, keys, a pause that loses the context and a resume with
 * a new one, and destroy. Checks what reaches the Java hosts, the scene dumps, the log, and the
 * pixels against the desktop's screenshot of the same run.
 *
 *   java org.e2d.hosttest.BridgeTest tour|missing-asset|exit-in-level DOUBLES_LIB BRIDGE_LIB ASSETS WORK_DIR [DESKTOP_PNG]
 *
 * Exits with 77 when EGL gives no pbuffer context here.
 */
public final class BridgeTest {
    static final int WIDTH = 1280, HEIGHT = 720;
    static final float INTERVAL = 1f / 60;
    static final long FRAME_NANOS = 16_666_667L;
    // MotionEvent's actions and KeyEvent's Back, as the view passes them.
    static final int ACTION_DOWN = 0, ACTION_UP = 1, ACTION_MOVE = 2, ACTION_CANCEL = 3;
    static final int KEYCODE_BACK = 4;
    static final int SKIPPED = 77;

    private final ExecutorService glThread = Executors.newSingleThreadExecutor(r -> new Thread(r, "GLThread"));
    private final ExecutorService mainThread = Executors.newSingleThreadExecutor(r -> new Thread(r, "main"));
    private final RecordingHosts hosts = new RecordingHosts();
    private final List<String> failures = new ArrayList<>();
    private final List<String> log = new ArrayList<>();
    private long nanos = 5_000_000_000L;
    private double now = 0;  // game seconds, summed as the desktop sums them
    private long glNativeThread;
    private int run;  // what the last init answered

    public static void main(String[] args) throws Exception {
        System.load(new File(args[1]).getAbsolutePath());
        System.load(new File(args[2]).getAbsolutePath());
        BridgeTest test = new BridgeTest();
        try {
            if (args[0].equals("tour")) {
                test.tour(args[3], args[4], args[5]);
            } else if (args[0].equals("exit-in-level")) {
                test.exitInLevel(args[3], args[4]);
            } else {
                test.missingAsset(args[3], args[4]);
            }
        } finally {
            test.glThread.shutdownNow();
            test.mainThread.shutdownNow();
        }
        if (!test.failures.isEmpty()) {
            System.out.println(test.failures.size() + " check(s) failed:");
            for (String f : test.failures) System.out.println("  " + f);
            System.exit(1);
        }
        System.out.println("all checks passed");
        System.exit(0);
    }

    // --- Driving ------------------------------------------------------------------------------------

    private <T> T onGl(Callable<T> work) throws Exception {
        return glThread.submit(work).get();
    }

    private void onGl(Runnable work) throws Exception {
        glThread.submit(work).get();
    }

    private void onMain(Runnable work) throws Exception {
        mainThread.submit(work).get();
    }

    private void frames(int n) throws Exception {
        for (int i = 0; i < n; i++) {
            final long t = nanos;
            onGl(() -> NativeBridge.drawFrame(t));
            nanos += FRAME_NANOS;
            now += (double) INTERVAL;
        }
    }

    /** Frames until a command due at `seconds` would run, with the desktop's half-millisecond slack. */
    private void advanceTo(double seconds) throws Exception {
        while (seconds > now + 5e-4) frames(1);
    }

    private void touch(int action, int index, int[] ids, float[] xs, float[] ys) throws Exception {
        onGl(() -> NativeBridge.touch(action, index, ids, xs, ys));
    }

    /** A finger down at a design point of the 16:9 screen (design 2560 x 1440 over 1280 x 720 pixels). */
    private void press(float designX, float designY) throws Exception {
        touch(ACTION_DOWN, 0, new int[] {0}, new float[] {designX / 2}, new float[] {HEIGHT - designY / 2});
    }

    private void release(float designX, float designY) throws Exception {
        touch(ACTION_UP, 0, new int[] {0}, new float[] {designX / 2}, new float[] {HEIGHT - designY / 2});
    }

    /** Press now, release one frame later, as the desktop's scripts tap. */
    private void tapAt(double seconds, float designX, float designY) throws Exception {
        advanceTo(seconds);
        press(designX, designY);
        frames(1);
        release(designX, designY);
    }

    private byte[] pixels() throws Exception {
        return onGl(() -> AndroidDoubles.readPixels(WIDTH, HEIGHT));
    }

    private String dump() throws Exception {
        return onGl(HostProbe::sceneDump);
    }

    /** New log lines, also kept for the report. */
    private List<String> newLog() {
        List<String> lines = Arrays.asList(AndroidDoubles.takeLog());
        log.addAll(lines);
        return lines;
    }

    private static List<String> containing(List<String> lines, String text) {
        List<String> out = new ArrayList<>();
        for (String l : lines) {
            if (l.contains(text)) out.add(l);
        }
        return out;
    }

    private void check(boolean ok, String what) {
        System.out.println((ok ? "ok    " : "FAIL  ") + what);
        if (!ok) failures.add(what);
    }

    private void init(String assets, String work) throws Exception {
        new File(work).mkdirs();
        onMain(() -> run = NativeBridge.init(new FakeAssetManager(assets), work, hosts, hosts, hosts, hosts));
        onGl(HostProbe::watchDialogs);
    }

    /** The view's start: a context, surface created, surface changed. */
    private void startSurface() throws Exception {
        onGl(() -> {
            if (!AndroidDoubles.makeContext(WIDTH, HEIGHT)) {
                System.out.println("no EGL pbuffer context here: skipped");
                System.exit(SKIPPED);
            }
            glNativeThread = AndroidDoubles.threadId();
            NativeBridge.surfaceCreated();
            NativeBridge.surfaceChanged(WIDTH, HEIGHT);
        });
    }

    /**
     * The route of scenarios/level-run.txt, its first tap at `at` seconds: world 1, level 1-1, the
     * store's introduction closed, play. Here the introduction is an AlertDialog, closed in Java where
     * the desktop taps its OK.
     */
    private void playIntoLevel(double at) throws Exception {
        tapAt(at, 1280, 910);
        tapAt(at + 0.4, 510, 1036);
        advanceTo(at + 1.0);
        List<RecordingHosts.Call> shown = hosts.named("showDialog");
        check(shown.size() == 1 && shown.get(0).args.startsWith("1 ¡Dona a Fenwarde! Este juego no te mostrará")
                && shown.get(0).thread.getName().equals("GLThread"),
                "the store's introduction reaches the dialog host with its id, title and text: " + shown);
        onMain(() -> NativeBridge.dialogAnswered(1));
        check(HostProbe.takeEvents().length == 0, "the answer waits for the GL thread");
        frames(1);
        String[] answered = HostProbe.takeEvents();
        check(answered.length == 1 && answered[0].equals("dialog 1 " + glNativeThread),
                "the answer comes back on the GL thread: " + Arrays.toString(answered));
        tapAt(at + 1.4, 2200, 264);
    }

    // --- The whole road ---------------------------------------------------------------------------------

    private void tour(String assets, String work, String desktopPng) throws Exception {
        // Before init, and before the surface: one line each, nothing else happens.
        onGl(() -> NativeBridge.drawFrame(0));
        check(containing(newLog(), "before NativeBridge.init").size() == 1, "a frame before init logs one line");

        init(assets, work);
        List<String> start = newLog();
        check(containing(start, "|main|").size() == 1 && containing(start, "3|main|").size() == 1
                && containing(start, "|main|").get(0).endsWith("|applicationMain"),
                "the library entry writes one debug line under the tag main, naming itself");
        int[] attrs = onGl(NativeBridge::glContextAttrs);
        check(Arrays.equals(attrs, new int[] {8, 8, 8, 8, 0, 0}),
                "GL context attributes: colour with alpha, no depth, no stencil " + Arrays.toString(attrs));
        onGl(() -> HostProbe.setSeed(1));

        for (int i = 0; i < 3; i++) {
            onGl(() -> NativeBridge.drawFrame(0));
            touch(ACTION_DOWN, 0, new int[] {0}, new float[] {10}, new float[] {10});
        }
        boolean knownKey = onGl(() -> NativeBridge.key(KEYCODE_BACK, true));
        List<String> early = newLog();
        check(containing(early, "before the GL surface exists").size() == 3 && knownKey,
                "frames, touches and keys before the surface log one line each: " + early);

        startSurface();
        frames(300);  // the loading screen into the main menu
        String menu = dump();
        check(menu.contains("\"frameSize\":[1280,720]") && menu.contains("\"fitMode\":\"fixedHeight\"")
                && menu.contains("images/mainmenu_bg.png"), "the main menu shows on a 1280 x 720 surface");
        List<RecordingHosts.Call> music = hosts.named("playMusic");
        check(!music.isEmpty() && music.get(0).args.equals("0 sounds/main menu theme.mp3 true 1.0")
                && music.get(0).thread.getName().equals("GLThread"),
                "the menu theme reaches the audio host as music, id 0, looping, on the GL thread: " + music);
        long themeRead = AndroidDoubles.bytesRead("sounds/main menu theme.mp3");
        check(themeRead == 0, "music streams in Java: the GL thread reads none of it (" + themeRead + " bytes)");
        backPress();
        check(hosts.named("leaveGame").size() == 1 && hosts.named("leaveGame").get(0).thread.getName().equals("GLThread"),
                "Back on the main menu asks the link host to leave the game: " + hosts.named("leaveGame"));

        playIntoLevel(5.2);
        advanceTo(8.0);
        frames(1);
        byte[] level = pixels();
        String inLevel = dump();
        check(inLevel.contains("images/Cielo.png") && inLevel.contains("images/Ciudad.png"), "level 1-1 is running");
        compareWithDesktop(level, desktopPng);
        String settings = new String(Files.readAllBytes(new File(work, "settings.txt").toPath()), StandardCharsets.UTF_8);
        check(settings.contains("CollectedCoins 200"), "the settings store writes into the files folder Java gave");

        // A short sound: an effect with its id, path and length; its end, reported from the main
        // thread, reaches the engine at the GL thread's next frame.
        int watched = onGl(() -> HostProbe.playWatched("sounds/land.mp3"));
        List<RecordingHosts.Call> effects = hosts.named("playEffect");
        String[] land = effects.isEmpty() ? new String[0] : effects.get(effects.size() - 1).args.split(" ");
        check(land.length == 5 && land[0].equals(String.valueOf(watched)) && land[1].equals("sounds/land.mp3")
                && land[2].equals("false") && land[3].equals("1.0") && Integer.parseInt(land[4]) > 0
                && Integer.parseInt(land[4]) < 6000, "a sound started through the engine reaches the audio host as an effect: "
                + effects);
        onMain(hosts::endEffects);
        check(HostProbe.takeEvents().length == 0, "the end of a sound waits for the GL thread");
        frames(1);
        String[] ended = HostProbe.takeEvents();
        check(ended.length == 1 && ended[0].equals("sound " + watched + " " + glNativeThread),
                "its finish call-back runs on the GL thread: " + Arrays.toString(ended));
        onMain(() -> {
            NativeBridge.audioFinished(watched);  // a second report of the same end
            NativeBridge.audioFinished(4242);     // an id never given out
        });
        frames(1);
        List<String> strayEnds = containing(newLog(), "|audio|");
        check(HostProbe.takeEvents().length == 0 && strayEnds.size() == 1 && strayEnds.get(0).contains("4242"),
                "a repeated end is dropped, an unknown id logs one line: " + strayEnds);

        heldJump();
        frameTimes();
        backKey();
        pauseAndResume();
        secondSurface();
        strayPointers();
        dialogsAndLinks();

        // A new shape of surface: the fit mode is chosen again (2:1 fixes the width).
        onGl(() -> NativeBridge.surfaceChanged(2160, 1080));
        frames(1);
        String wide = dump();
        check(wide.contains("\"fitMode\":\"fixedWidth\"") && wide.contains("\"visibleSize\":[2560,1280]"),
                "a 2:1 surface fixes the width and shows 2560 x 1280");
        // A portrait window (a tablet's split screen): the landscape design whole, with bars.
        onGl(() -> NativeBridge.surfaceChanged(HEIGHT, WIDTH));
        frames(1);
        check(dump().contains("\"fitMode\":\"showAll\""), "a portrait window shows the whole design with bars");
        onGl(() -> NativeBridge.surfaceChanged(WIDTH, HEIGHT));
        insetsOnEitherSide();

        onGl(NativeBridge::lowMemory);
        frames(2);
        check(containing(newLog(), "low memory").size() == 1, "low memory trims the caches and says so");

        recreation(assets, work);
    }

    /** A cutout on the left, then on the right (the phone turned over): the safe area follows. */
    private void insetsOnEitherSide() throws Exception {
        // 1280 x 720 pixels show the 2560 x 1440 design at half scale, without bars.
        onGl(() -> NativeBridge.safeInsets(44, 0, 0, 0));
        float[] left = onGl(HostProbe::safeArea);
        onGl(() -> NativeBridge.safeInsets(0, 0, 44, 24));
        float[] right = onGl(HostProbe::safeArea);
        check(Arrays.equals(left, new float[] {88, 0, 2472, 1440}) && Arrays.equals(right, new float[] {0, 48, 2472, 1392}),
                "insets in pixels reach the view as a safe area on the side they are: " + Arrays.toString(left) + " "
                        + Arrays.toString(right));
        onGl(() -> NativeBridge.safeInsets(0, 0, 0, 0));
    }

    /**
     * A recreated activity inits before the old one is destroyed: that late destroy leaves the new run
     * alone. After the new activity's own destroy, a third one starts the game afresh, with the
     * insets it gave before its surface.
     */
    private void recreation(String assets, String work) throws Exception {
        final int old = run;
        init(assets, work);
        final int current = run;
        int stopAllBefore = hosts.named("stopAll").size();
        onGl(() -> NativeBridge.destroy(old));
        frames(2);
        check(current != old && hosts.named("stopAll").size() == stopAllBefore && dump().contains("images/Cielo.png"),
                "a destroy after the new activity's init leaves the new run going");
        onGl(() -> NativeBridge.destroy(current));
        check(hosts.named("stopAll").size() == stopAllBefore + 1, "destroy ends the audio in Java");
        onGl(() -> NativeBridge.drawFrame(nanos));
        onGl(AndroidDoubles::destroyContext);

        init(assets, work);
        onGl(() -> NativeBridge.safeInsets(0, 0, 60, 0));
        startSurface();
        frames(300);
        float[] safe = onGl(HostProbe::safeArea);
        check(dump().contains("images/mainmenu_bg.png") && Arrays.equals(safe, new float[] {0, 0, 2440, 1440}),
                "after a destroy a new activity starts the game again, its view with the insets given first: "
                        + Arrays.toString(safe));
        onGl(() -> NativeBridge.destroy(run));
        onGl(AndroidDoubles::destroyContext);
    }

    private void compareWithDesktop(byte[] android, String desktopPng) throws Exception {
        BufferedImage desktop = ImageIO.read(new File(desktopPng));
        if (desktop == null || desktop.getWidth() != WIDTH || desktop.getHeight() != HEIGHT) {
            check(false, "the desktop's screenshot " + desktopPng + " is a " + WIDTH + " x " + HEIGHT + " PNG");
            return;
        }
        int differing = 0, worst = 0;
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int rgb = desktop.getRGB(x, y);
                int i = (y * WIDTH + x) * 4;
                int d = Math.max(Math.abs(((rgb >> 16) & 255) - (android[i] & 255)),
                        Math.max(Math.abs(((rgb >> 8) & 255) - (android[i + 1] & 255)),
                                Math.abs((rgb & 255) - (android[i + 2] & 255))));
                worst = Math.max(worst, d);
                if (d > 8) differing++;
            }
        }
        System.out.println("screenshot against the desktop's: " + differing + " pixels differ by more than 8, worst "
                + worst);
        check(differing <= WIDTH * HEIGHT / 1000, "level 1-1 looks as on the desktop at 8 s");
    }

    private void heldJump() throws Exception {
        String onGround = heroBox(dump());
        // Low in the middle of the screen, where the game puts no button; held for half a second.
        advanceTo(8.5);
        press(1280, 432);
        frames(8);
        String rising = heroBox(dump());
        frames(22);
        release(1280, 432);
        frames(2);
        check(!onGround.equals("none") && !rising.equals(onGround),
                "a held touch makes the hero jump: " + onGround + " -> " + rising);
        check(containing(newLog(), "|input|").isEmpty(), "the held touch is a known pointer throughout");
    }

    /** The first node drawn with a hero frame: its box in the dump. */
    private static String heroBox(String dump) {
        int at = dump.indexOf("\"frame\":\"Hero_");
        if (at < 0) return "none";
        int box = dump.lastIndexOf("\"worldBox\":", at);
        return box < 0 ? "none" : dump.substring(box, dump.indexOf(']', box) + 1);
    }

    /** A frame's game time is the time since the last frame; a stall counts as one interval. */
    private void frameTimes() throws Exception {
        final long last = nanos - FRAME_NANOS;  // when frames() drew the last frame
        final long quickAt = last + 5_000_000L, stallAt = quickAt + 2_000_000_000L, nextAt = stallAt + FRAME_NANOS;
        double t0 = onGl(HostProbe::gameSeconds);
        onGl(() -> NativeBridge.drawFrame(quickAt));
        double t1 = onGl(HostProbe::gameSeconds);
        onGl(() -> NativeBridge.drawFrame(stallAt));
        double t2 = onGl(HostProbe::gameSeconds);
        onGl(() -> NativeBridge.drawFrame(nextAt));
        double t3 = onGl(HostProbe::gameSeconds);
        nanos = nextAt + FRAME_NANOS;
        System.out.printf("frame times: %.6f s 5 ms after the last, %.6f s after a 2 s stall, %.6f s next%n", t1 - t0,
                t2 - t1, t3 - t2);
        check(Math.abs((t1 - t0) - 0.005) < 1e-6 && Math.abs((t2 - t1) - INTERVAL) < 1e-6
                && Math.abs((t3 - t2) - FRAME_NANOS / 1e9) < 1e-6,
                "frames tick by the time since the last one, and a stall by one interval");
    }

    private void backKey() throws Exception {
        check(!dump().contains("images/pausemenu_bg.png"), "the level runs before Back");
        boolean known = backPress();
        check(known && dump().contains("images/pausemenu_bg.png"), "the Back key pauses the level");
    }

    private boolean backPress() throws Exception {
        boolean known = onGl(() -> NativeBridge.key(KEYCODE_BACK, true));
        onGl(() -> NativeBridge.key(KEYCODE_BACK, false));
        frames(20);
        return known;
    }

    // The level is paused: it comes back so, its music held until Back resumes it.
    private void pauseAndResume() throws Exception {
        frames(1);
        byte[] beforePause = pixels();
        int musicId = Integer.parseInt(hosts.named("playMusic").get(hosts.named("playMusic").size() - 1).args.split(" ")[0]);
        int resumesBefore = hosts.named("resume").size();
        // The activity pauses; the view cannot keep its context and destroys it.
        onGl(() -> {
            NativeBridge.pause();
            NativeBridge.contextLost();
            AndroidDoubles.destroyContext();
        });
        check(hosts.named("pause").stream().anyMatch(c -> c.args.equals(String.valueOf(musicId))),
                "going to the background pauses the music in Java");
        nanos += 30_000_000_000L;  // half a minute away
        onGl(() -> {
            if (!AndroidDoubles.makeContext(WIDTH, HEIGHT)) throw new IllegalStateException("no new context");
            NativeBridge.resume();
            NativeBridge.surfaceCreated();
            NativeBridge.surfaceChanged(WIDTH, HEIGHT);
        });
        frames(1);
        byte[] afterResume = pixels();
        int differing = 0;
        for (int i = 0; i < beforePause.length; i += 4) {
            for (int c = 0; c < 3; c++) {
                if (Math.abs((beforePause[i + c] & 255) - (afterResume[i + c] & 255)) > 2) {
                    differing++;
                    break;
                }
            }
        }
        System.out.println("frame after the new context against the frame before the pause: " + differing
                + " pixels differ");
        check(differing == 0, "with a new context every texture is back: the next frame matches the one before the pause");
        check(dump().contains("images/pausemenu_bg.png") && hosts.named("resume").size() == resumesBefore,
                "a paused level comes back paused, its music held in Java");
        check(containing(newLog(), "without its context going").isEmpty(), "a reported loss is no bad input");
        backPress();
        check(!dump().contains("images/pausemenu_bg.png")
                        && hosts.named("resume").stream().anyMatch(c -> c.args.equals(String.valueOf(musicId))),
                "Back on the pause overlay resumes the level and its music in Java");
        // Going to the background in play pauses the level, and its music stays held on return.
        int resumesInPlay = hosts.named("resume").size();
        onGl(NativeBridge::pause);
        onGl(NativeBridge::resume);
        frames(2);
        check(dump().contains("images/pausemenu_bg.png") && hosts.named("resume").size() == resumesInPlay,
                "a level in play comes back paused, its overlay open and its music held");
    }

    private void secondSurface() throws Exception {
        frames(1);
        byte[] paused = pixels();
        onGl(() -> {
            NativeBridge.surfaceCreated();
            NativeBridge.surfaceChanged(WIDTH, HEIGHT);
        });
        frames(2);
        List<String> lines = containing(newLog(), "without its context going");
        check(lines.size() == 1 && Arrays.equals(paused, pixels()),
                "a second surface without a loss logs one line and draws on: " + lines);
    }

    private void strayPointers() throws Exception {
        for (int i = 0; i < 3; i++) touch(ACTION_MOVE, 0, new int[] {7}, new float[] {100}, new float[] {100});
        touch(ACTION_UP, 0, new int[] {9}, new float[] {100}, new float[] {100});
        // Two real fingers at once, then a second finger lifted under an id that was never down.
        touch(ACTION_DOWN, 0, new int[] {3}, new float[] {50}, new float[] {50});
        touch(5 /* POINTER_DOWN */, 1, new int[] {3, 4}, new float[] {50, 60}, new float[] {50, 60});
        touch(ACTION_MOVE, 0, new int[] {3, 4}, new float[] {55, 65}, new float[] {55, 65});
        touch(6 /* POINTER_UP */, 1, new int[] {3, 4}, new float[] {55, 65}, new float[] {55, 65});
        touch(ACTION_UP, 0, new int[] {3}, new float[] {55}, new float[] {55});
        // A cancelled finger is gone: its next move is a stray one.
        touch(ACTION_DOWN, 0, new int[] {2}, new float[] {50}, new float[] {50});
        touch(ACTION_CANCEL, 0, new int[] {2}, new float[] {50}, new float[] {50});
        touch(ACTION_MOVE, 0, new int[] {2}, new float[] {60}, new float[] {60});
        frames(2);
        List<String> lines = containing(newLog(), "|input|");
        check(lines.size() == 3 && lines.get(0).contains("pointer 7") && lines.get(1).contains("pointer 9")
                && lines.get(2).contains("move of pointer 2"),
                "touches of unknown pointers log one line per pointer, a cancelled one included: " + lines);
    }

    private void dialogsAndLinks() throws Exception {
        // A second box gets the next id; answering a closed one is bad input.
        onGl(() -> HostProbe.showMessageBox("¡Has ganado 50 discos!", "Vídeo visto"));
        List<RecordingHosts.Call> shown = hosts.named("showDialog");
        check(shown.size() == 2 && shown.get(1).args.equals("2 Vídeo visto ¡Has ganado 50 discos!"),
                "a message box reaches the dialog host with the next id: " + shown);
        onMain(() -> {
            NativeBridge.dialogAnswered(2);
            NativeBridge.dialogAnswered(1);
        });
        frames(1);
        String[] answered = HostProbe.takeEvents();
        check(answered.length == 1 && answered[0].equals("dialog 2 " + glNativeThread),
                "only the open box is answered: " + Arrays.toString(answered));
        check(containing(newLog(), "not open").size() == 1, "an answer to a closed box logs one line");

        rewardedVideo();

        boolean opened = onGl(() -> HostProbe.openURL("https://www.youtube.com/@zuvelin"));
        boolean refused = !onGl(() -> HostProbe.openURL("intent://evil#Intent;end"));
        List<RecordingHosts.Call> links = hosts.named("openLink");
        check(opened && refused && links.size() == 1 && links.get(0).args.equals("https://www.youtube.com/@zuvelin"),
                "links reach the link host, and only web addresses: " + links);
        check(containing(newLog(), "refused").size() == 1, "a refused address logs one line");
    }

    /** With an ad host, the store's video is the network's: its answer pays on the GL thread. */
    private void rewardedVideo() throws Exception {
        onGl(HostProbe::showRewardedVideo);
        List<RecordingHosts.Call> shown = hosts.named("show");
        check(hosts.named("isReady").size() == 1 && shown.size() == 1
                        && shown.get(0).args.equals("1 AdColony vz-zuvelin-reward")
                        && !dump().contains("SimulatedVideo"),
                "the ad host shows AdColony's video for its zone, no simulation on screen: " + shown);
        onMain(() -> NativeBridge.adFinished(1, true));
        check(HostProbe.takeEvents().length == 0, "the video's end waits for the GL thread");
        frames(1);
        String[] paid = HostProbe.takeEvents();
        check(paid.length == 2 && paid[0].equals("reward 50 " + glNativeThread)
                        && paid[1].equals("finished 0 " + glNativeThread),
                "a watched video rewards, then finishes, on the GL thread: " + Arrays.toString(paid));
        onMain(() -> NativeBridge.adFinished(1, true));
        frames(1);
        check(HostProbe.takeEvents().length == 0 && containing(newLog(), "not open").size() == 1,
                "a second answer for the same video is ignored with one line");
    }

    /** Taps the button with this tag, found in the scene dump. */
    private void tapTag(int tag) throws Exception {
        String d = dump();
        int at = d.indexOf("\"tag\":" + tag + ",");
        if (at < 0) throw new IllegalStateException("no node with tag " + tag);
        int box = d.indexOf("\"worldBox\":[", at) + "\"worldBox\":[".length();
        String[] v = d.substring(box, d.indexOf(']', box)).split(",");
        float x = Float.parseFloat(v[0]) + Float.parseFloat(v[2]) / 2;
        float y = Float.parseFloat(v[1]) + Float.parseFloat(v[3]) / 2;
        press(x, y);
        frames(1);
        release(x, y);
        frames(1);
    }

    /** Frames until the node with this tag is in the scene: a page opens once its pictures, decoding on
     *  threads in real time, are in. */
    private void framesUntilShown(int tag) throws Exception {
        long end = System.nanoTime() + 10_000_000_000L;
        while (!dump().contains("\"tag\":" + tag + ",") && System.nanoTime() < end) {
            frames(1);
            Thread.sleep(1);
        }
    }

    /** Quelbrook's page from the world page, and its first link: the address of data/links.plist. */
    private void infoPageLink(String assets) throws Exception {
        String links = new String(Files.readAllBytes(new File(assets, "data/links.plist").toPath()),
                StandardCharsets.UTF_8);
        int key = links.indexOf("<key>4101</key><string>") + "<key>4101</key><string>".length();
        String url = links.substring(key, links.indexOf("</string>", key));
        tapTag(1005);
        frames(20);
        framesUntilShown(4101);
        tapTag(4101);
        List<RecordingHosts.Call> opened = hosts.named("openLink");
        check(url.startsWith("https://") && opened.size() == 1 && opened.get(0).args.equals(url)
                && opened.get(0).thread.getName().equals("GLThread"),
                "a link button of an information page reaches the link host with its address: " + opened);
        tapTag(5001);
        frames(20);
    }

    // --- The process ends in a level ------------------------------------------------------------------

    /**
     * Android ends a process in the background without a destroy: the engine's statics go at exit with
     * a level and its textures held, and the exit status says whether that went cleanly.
     */
    private void exitInLevel(String assets, String work) throws Exception {
        init(assets, work);
        onGl(() -> HostProbe.setSeed(1));
        startSurface();
        frames(300);
        playIntoLevel(now + 0.5);
        frames(60);
        onGl(NativeBridge::pause);
        check(dump().contains("images/Cielo.png"), "a level runs when the process ends");
    }

    // --- An asset the package lacks -------------------------------------------------------------------

    private void missingAsset(String assets, String work) throws Exception {
        AndroidDoubles.hideAsset("images/Barcelona.png");
        init(assets, work);
        onGl(() -> HostProbe.setSeed(1));
        startSurface();
        frames(300);
        infoPageLink(assets);
        double at = now + 0.5;
        playIntoLevel(at);
        advanceTo(at + 2.8);
        frames(1);
        List<String> lines = containing(newLog(), "Barcelona");
        check(lines.size() == 1 && lines.get(0).startsWith("6|"), "the missing image logs one error line: " + lines);
        String level = dump();
        check(level.contains("images/Cielo.png") && level.contains("images/Ciudad.png"),
                "the level runs without it, on the placeholder");

        // An image the level already shows is gone when a new context needs it again.
        AndroidDoubles.hideAsset("images/Ciudad.png");
        onGl(() -> {
            NativeBridge.pause();
            NativeBridge.contextLost();
            AndroidDoubles.destroyContext();
            if (!AndroidDoubles.makeContext(WIDTH, HEIGHT)) throw new IllegalStateException("no new context");
            NativeBridge.resume();
            NativeBridge.surfaceCreated();
            NativeBridge.surfaceChanged(WIDTH, HEIGHT);
        });
        frames(30);
        List<String> reload = containing(newLog(), "Ciudad");
        check(reload.size() == 1 && dump().contains("images/Cielo.png"),
                "an image gone by the time of a new context logs one line and the level goes on: " + reload);
        onGl(() -> NativeBridge.destroy(run));
        onGl(AndroidDoubles::destroyContext);
    }
}

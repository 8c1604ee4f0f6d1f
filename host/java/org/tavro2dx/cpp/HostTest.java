package org.tavro2dx.cpp;

import static org.tavro2dx.cpp.HostChecks.check;
import static org.tavro2dx.cpp.HostChecks.failures;
import static org.tavro2dx.cpp.HostChecks.steps;
import static org.tavro2dx.cpp.HostChecks.takeCalls;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/**
 * Runs the native library through the launch glue and checks what reached CJni. Arguments:
 * "full" or "partial" check the engine's demo exactly ("partial": CJni lacks the value query
 * and the current level, and its statistics call throws); "game" runs the registered game for
 * a few seconds of frames and input, twice in one profile and once more in a fresh one, and
 * checks its traffic. Exits non-zero on failure.
 */
public final class HostTest {
    private static final String TEXT = "Quillora \u2713 \uD83C\uDF88";

    private HostTest() {}

    private static void expectCalls(List<String> expected, String phase) {
        List<String> got = takeCalls();
        check(got.equals(expected), phase + ": expected " + expected + " got " + got);
    }

    public static void main(String[] args) throws IOException {
        String mode = args.length > 0 ? args[0] : "full";
        boolean partial = mode.equals("partial");
        String resources = args.length > 1 ? args[1] : "";
        Path profile = Files.createTempDirectory("quillora-host-");
        synchronized (CJni.class) {
            CJni.answers.put(1, 7);
        }
        try {
            if (mode.equals("game")) {
                runGame(profile.toString(), resources);
            } else {
                run(partial, profile.toString(), resources);
            }
        } finally {
            deleteTree(profile);
        }
        if (failures() > 0) {
            System.out.println(failures() + " check(s) failed");
            System.exit(1);
        }
        System.out.println("host test passed (" + mode + ")");
    }

    private static void run(boolean partial, String profile, String resources) {
        String value = partial ? "-1" : "7";
        List<String> launch = new ArrayList<>();
        if (!partial) launch.addAll(Arrays.asList("value 1 -> 7", "level 1"));
        launch.addAll(Arrays.asList("event demo_launch 1", "event demo_value " + value, "event demo_text " + TEXT));

        check(Engine.nativeStart(profile, resources), "first start");
        expectCalls(launch, "launch");
        check(!Engine.nativeStart(profile, resources), "a second start while running is refused");

        steps(59);
        expectCalls(List.of(), "before one second");
        steps(31);
        expectCalls(List.of("statistics demo_second"), "after one second");

        Engine.nativeTouch(Engine.TOUCH_BEGAN, 360f, 640f);
        Engine.nativeTouch(Engine.TOUCH_MOVED, 365f, 650f);
        Engine.nativeTouch(Engine.TOUCH_ENDED, 365f, 650f);
        Engine.nativeTouch(Engine.TOUCH_BEGAN, 10f, 10f);
        Engine.nativeTouch(Engine.TOUCH_CANCELLED, 10f, 10f);
        expectCalls(List.of("message 21", "statistics demo_touch"), "touches");

        Engine.nativeKey(Engine.KEY_BACK);
        steps(1);
        expectCalls(List.of("url demo:key/6"), "back key");

        Engine.nativeStop();
        check(new File(profile, "settings.db").isFile(), "settings.db in the profile folder");
        steps(5);  // stepping a stopped engine does nothing
        expectCalls(List.of(), "after stop");

        check(Engine.nativeStart(profile, resources), "second start");
        List<String> again = takeCalls();
        check(again.contains("event demo_launch 2"), "launch count kept in the settings file: " + again);
        steps(2);
        Engine.nativeStop();
        Engine.nativeStop();  // a second stop is harmless

        check(!Engine.nativeStart(new File(profile, "settings.db").getPath() + "/below", resources),
              "a profile folder that cannot be made is refused");
        takeCalls();
    }

    private static void runGame(String profile, String resources) throws IOException {
        List<String> first = playGame(profile, resources, 1);
        check(!first.isEmpty() && first.get(0).equals("value 1 -> 7"), "the game asks for value 1 first: " + first);
        check(first.contains("event game_start 1"), "launch 1 counted: " + first);
        List<String> second = playGame(profile, resources, 2);
        check(second.contains("event game_start 2"), "launch 2 counted in the same profile: " + second);
        check(new File(profile, "settings.db").isFile(), "settings.db in the profile folder");

        // An activity recreated with the library still loaded: on a fresh profile the game
        // plays exactly as it did the first time in this process.
        Path fresh = Files.createTempDirectory("quillora-host-");
        try {
            List<String> again = playGame(fresh.toString(), resources, 3);
            check(again.equals(first), "a restart in the same process differs from the first start:\n first "
                                           + first + "\n again " + again);
        } finally {
            deleteTree(fresh);
        }
    }

    /**
     * Starts the game and plays a few seconds: a tap right of the settings dialog (it closes
     * the dialog only when one is open), then the Back key, which opens the dialog. The game
     * stops with the dialog open and a video and the offerwall reported ready: nothing of that
     * may reach the next start.
     */
    private static List<String> playGame(String profile, String resources, int launch) {
        check(Engine.nativeStart(profile, resources), "game start " + launch);
        steps(300);
        Engine.nativeTouch(Engine.TOUCH_BEGAN, 650f, 640f);
        Engine.nativeTouch(Engine.TOUCH_ENDED, 650f, 640f);
        steps(60);
        Engine.nativeKey(Engine.KEY_BACK);
        steps(60);
        Game.sendVideoStatus(1);
        Game.sendOfferwallStatus(1);
        Game.sendVideoWatched();
        Engine.nativeStop();
        return takeCalls();
    }

    private static void deleteTree(Path root) throws IOException {
        try (Stream<Path> walk = Files.walk(root)) {
            walk.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
        }
    }
}

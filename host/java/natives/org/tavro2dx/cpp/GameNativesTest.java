package org.tavro2dx.cpp;

import static org.tavro2dx.cpp.HostChecks.check;
import static org.tavro2dx.cpp.HostChecks.failures;
import static org.tavro2dx.cpp.HostChecks.steps;
import static org.tavro2dx.cpp.HostChecks.takeCalls;

import java.util.List;

/**
 * Runs the game through the launch glue twice on one profile, checks the traffic of each
 * launch and that no frame runs between the background and the foreground, calls every
 * notification of Game from this thread and from a second one, and ends with
 * command 0, which must end the VM with status 0. Arguments: the profile folder, then an
 * optional resource folder. The settings the run leaves behind are checked afterwards.
 */
public final class GameNativesTest {
    /** Printed just before command 0: the run got that far without a failed check. */
    public static final String READY = "natives called, ending with command 0";

    private GameNativesTest() {}

    private static void launch(String profile, String resources, int tall, int count) {
        synchronized (CJni.class) {
            CJni.answers.put(1, tall);
        }
        check(Engine.nativeStart(profile, resources), "launch " + count);
        List<String> expected = List.of("value 1 -> " + tall, "event game_start " + count);
        List<String> got = takeCalls();
        check(got.equals(expected), "launch " + count + ": expected " + expected + " got " + got);
    }

    public static void main(String[] args) throws InterruptedException {
        String profile = args[0];
        String resources = args.length > 1 ? args[1] : "";

        launch(profile, resources, 0, 1);
        Game.enteredBackground();
        steps(240);  // no frame runs in the background: the loading screen stays
        check(takeCalls().isEmpty(), "launch 1: the game went on in the background");
        Game.enteringForeground();
        steps(240);  // the loading wait and the fade to the home scene
        check(takeCalls().contains("level 1"), "launch 1: the first home screen tells the host the level");
        Engine.nativeStop();

        launch(profile, resources, 1, 2);
        steps(30);
        Game.sendVideoStatus(1);
        Game.sendOfferwallStatus(1);
        Game.sendVideoWatched();
        Game.notifyShowOurBigAd();
        Game.notifyItemBought(7);
        Game.notifyOfferwallCoinsGot(30);
        Thread host = new Thread(() -> {
            Game.notifyItemBought(8);
            Game.notifyOfferwallCoinsGot(20);
            Game.sendVideoStatus(0);
            Game.sendOfferwallStatus(0);
            Game.sendVideoWatched();
            Game.notifyShowOurBigAd();
            Game.sendCommand(1);
        }, "host");
        host.start();
        host.join();
        Game.sendCommand(1);  // does nothing
        steps(30);
        takeCalls();

        if (failures() > 0) {
            System.out.println(failures() + " check(s) failed");
            System.exit(1);
        }
        System.out.println(READY);
        System.out.flush();
        Game.sendCommand(0);
        System.out.println("FAIL: command 0 returned");
        System.exit(3);
    }
}

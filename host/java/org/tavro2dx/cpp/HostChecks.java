package org.tavro2dx.cpp;

import java.util.ArrayList;
import java.util.List;

/** What the host test mains share: counted checks, the calls CJni received, frame steps. */
final class HostChecks {
    private static int failures = 0;

    private HostChecks() {}

    /** Prints "FAIL: what" and counts it unless ok. */
    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAIL: " + what);
        }
    }

    static int failures() {
        return failures;
    }

    /** The calls CJni has received since the last take, in order. */
    static List<String> takeCalls() {
        synchronized (CJni.class) {
            List<String> out = new ArrayList<>(CJni.calls);
            CJni.calls.clear();
            return out;
        }
    }

    /** Frames of 1/60 s. */
    static void steps(int frames) {
        for (int i = 0; i < frames; i++) Engine.nativeStep(1.0f / 60.0f);
    }
}

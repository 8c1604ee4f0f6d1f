package org.tavro2dx.cpp;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * A host that lacks the value query and the current level, and whose statistics call throws:
 * the game must carry on as if those calls did not exist.
 */
public final class CJni {
    public static final List<String> calls = new ArrayList<>();
    public static final Map<Integer, Integer> answers = new HashMap<>();

    private CJni() {}

    private static synchronized void record(String line) {
        calls.add(line);
    }

    public static void tavroSendMessage(int code) {
        record("message " + code);
    }

    public static void onEvent(String name, String value) {
        record("event " + name + " " + value);
    }

    public static void sendStatistics(String name) {
        record("statistics " + name);
        throw new IllegalStateException("statistics are switched off");
    }

    public static void openUrl(String url) {
        record("url " + url);
    }
}

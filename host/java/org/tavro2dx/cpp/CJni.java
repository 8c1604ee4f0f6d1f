package org.tavro2dx.cpp;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/** The host side of the game's outgoing calls. This desktop host records what it receives. */
public final class CJni {
    /** Every call received, in order, one readable line each. */
    public static final List<String> calls = new ArrayList<>();
    /** Answers to value queries by id; an id not in the map answers 0. */
    public static final Map<Integer, Integer> answers = new HashMap<>();

    private CJni() {}

    private static synchronized void record(String line) {
        calls.add(line);
    }

    public static void tavroSendMessage(int code) {
        record("message " + code);
    }

    public static int tavroGetValue(int id) {
        int answer;
        synchronized (CJni.class) {
            answer = answers.getOrDefault(id, 0);
        }
        record("value " + id + " -> " + answer);
        return answer;
    }

    public static void setCurrentLevel(int level) {
        record("level " + level);
    }

    public static void onEvent(String name, String value) {
        record("event " + name + " " + value);
    }

    public static void sendStatistics(String name) {
        record("statistics " + name);
    }

    public static void openUrl(String url) {
        record("url " + url);
    }
}

package com.vesta.plugin;

import com.ninefold.PluginCallbacks;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * What the stand-ins of the plugin's classes share: every call is written down as
 * "Class.Method(type value, ...)", answers come from what the test set by method name, a method can be
 * made to throw, and a method can be made to call the game back, on the caller's thread or on a thread
 * of its own that has finished before the call returns.
 */
public final class Recorder {
    private Recorder() {}

    private static final List<String> calls = new ArrayList<>();
    private static final Map<String, String> texts = new HashMap<>();
    private static final Map<String, Boolean> bools = new HashMap<>();
    private static final Map<String, String> failures = new HashMap<>();
    private static final Map<String, String[]> replies = new HashMap<>();
    private static final Map<String, Boolean> replyOnThread = new HashMap<>();

    // --- For the test --------------------------------------------------------------------------------
    public static synchronized void Reset() {
        calls.clear();
        texts.clear();
        bools.clear();
        failures.clear();
        replies.clear();
        replyOnThread.clear();
    }
    public static synchronized String TakeCalls() {
        String joined = String.join("\n", calls);
        calls.clear();
        return joined;
    }
    public static synchronized void Answer(String method, String text) { texts.put(method, text); }
    public static synchronized void AnswerBool(String method, boolean value) { bools.put(method, value); }
    public static synchronized void Fail(String method, String message) { failures.put(method, message); }
    public static synchronized void Reply(String method, String object, String callback, String argument,
                                          boolean onThread) {
        replies.put(method, new String[] {object, callback, argument});
        replyOnThread.put(method, onThread);
    }

    // --- For the stand-ins ---------------------------------------------------------------------------
    public static void Called(String cls, String method, String arguments) {
        String[] reply;
        boolean onThread;
        String failure;
        synchronized (Recorder.class) {
            calls.add(cls + "." + method + "(" + arguments + ")");
            reply = replies.get(method);
            onThread = Boolean.TRUE.equals(replyOnThread.get(method));
            failure = failures.get(method);
        }
        if (failure != null) throw new IllegalStateException(failure);
        if (reply == null) return;
        if (!onThread) {
            PluginCallbacks.SendMessage(reply[0], reply[1], reply[2]);
            return;
        }
        Thread sender = new Thread(() -> PluginCallbacks.SendMessage(reply[0], reply[1], reply[2]));
        sender.start();
        try {
            sender.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
    public static synchronized String Text(String method) { return texts.get(method); }
    public static synchronized boolean Bool(String method) { return Boolean.TRUE.equals(bools.get(method)); }
}

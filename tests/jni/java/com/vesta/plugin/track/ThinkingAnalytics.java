package com.vesta.plugin.track;

/** Stands in for the plugin's analytics class: records every call. */
public final class ThinkingAnalytics {
    private ThinkingAnalytics() {}

    private static void called(String method, String json) {
        com.vesta.plugin.Recorder.Called("ThinkingAnalytics", method, "String " + json);
    }

    public static void track(String json) { called("track", json); }
    public static void userSet(String json) { called("userSet", json); }
    public static void userAdd(String json) { called("userAdd", json); }
}

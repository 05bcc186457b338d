package com.vesta.plugin.ad;

/** Stands in for the plugin's advertising class: records every call and answers what the test set. */
public final class AdManager {
    private AdManager() {}

    private static void called(String method, String arguments) {
        com.vesta.plugin.Recorder.Called("AdManager", method, arguments);
    }
    private static boolean bool(String method) {
        called(method, "");
        return com.vesta.plugin.Recorder.Bool(method);
    }

    public static boolean IsVideoReady() { return bool("IsVideoReady"); }
    public static boolean IsBannerReady() { return bool("IsBannerReady"); }
    public static void ShowSplash() { called("ShowSplash", ""); }
    public static void ShowHotSplash() { called("ShowHotSplash", ""); }
    public static void LoadVideo() { called("LoadVideo", ""); }
    public static void ShowVideo(String placement) { called("ShowVideo", "String " + placement); }
    public static void ShowBanner(boolean isTop) { called("ShowBanner", "boolean " + isTop); }
    public static void HideBanner() { called("HideBanner", ""); }
    public static void ShowInterstitial(String placement) { called("ShowInterstitial", "String " + placement); }
    public static void ShowOptimizedInter(String placement) { called("ShowOptimizedInter", "String " + placement); }
    public static void ShowVideoInterstitial() { called("ShowVideoInterstitial", ""); }
    public static void ShowNative(String placement) { called("ShowNative", "String " + placement); }
}

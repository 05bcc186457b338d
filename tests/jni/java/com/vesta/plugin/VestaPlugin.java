package com.vesta.plugin;

/** Stands in for the plugin's main class: records every call and answers what the test set. */
public final class VestaPlugin {
    private VestaPlugin() {}

    private static void called(String method, String arguments) { Recorder.Called("VestaPlugin", method, arguments); }
    private static String text(String method) {
        called(method, "");
        return Recorder.Text(method);
    }

    public static void Login() { called("Login", ""); }
    public static String GetVersionName() { return text("GetVersionName"); }
    public static String GetChannel() { return text("GetChannel"); }
    public static String GetPid() { return text("GetPid"); }
    public static String getNickName() { return text("getNickName"); }
    public static boolean IsRedPackVersion() {
        called("IsRedPackVersion", "");
        return Recorder.Bool("IsRedPackVersion");
    }
    public static void ShowWebView(String url) { called("ShowWebView", "String " + url); }
    public static void ShowUserAgreement() { called("ShowUserAgreement", ""); }
    public static void ShowPrivacyPolicy() { called("ShowPrivacyPolicy", ""); }
    public static void AgreePrivacyPolicy() { called("AgreePrivacyPolicy", ""); }
    public static void DoVibrate(int ms) { called("DoVibrate", "int " + ms); }
    public static void SetCustomValue(String key, int value) { called("SetCustomValue", "String " + key + ", int " + value); }
    public static void SetCustomValue(String key, String value) {
        called("SetCustomValue", "String " + key + ", String " + value);
    }
    public static void OnBackPressed() { called("OnBackPressed", ""); }
    public static void GoGameCenter() { called("GoGameCenter", ""); }
    public static void HideLoadingView() { called("HideLoadingView", ""); }
}

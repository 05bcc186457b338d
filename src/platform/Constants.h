#pragma once
// The defaults of the platform settings: the native plugin's three classes, the two pages the plugin
// shows, and the game server with its scrambling keys (none by default). ConstantSetting starts from these, so a build
// without a ConstantSetting table runs on them.
class Constants {
public:
    static constexpr const char* kPluginClass = "com.vesta.plugin.VestaPlugin";
    static constexpr const char* kAdClass = "com.vesta.plugin.ad.AdManager";
    static constexpr const char* kTrackClass = "com.vesta.plugin.track.ThinkingAnalytics";

    static constexpr const char* kUserAgreementUrl = "https://ninefold.example/user-agreement.html";
    static constexpr const char* kPrivacyPolicyUrl = "https://ninefold.example/privacy-policy.html";

    // No server unless the build names one: without an address nothing is sent.
    static constexpr const char* kServerUrl = "";
    static constexpr int kEncryptKey = 0;
    static constexpr int kDecryptKey = 0;
};

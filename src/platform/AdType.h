#pragma once
// The kinds of advert, as the texts every plugin event names its advert by. Compared exactly.
class AdType {
public:
    static constexpr const char* Banner = "Banner";
    static constexpr const char* Interstitial = "Interstitial";
    static constexpr const char* VideoInterstitial = "VideoInterstitial";
    static constexpr const char* Video = "Video";
    static constexpr const char* Splash = "Splash";
    static constexpr const char* Native = "Native";
};

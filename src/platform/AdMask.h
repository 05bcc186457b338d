#pragma once
// The layer over everything while an advert is on its way. Show() darkens the screen with "广告加载中..."
// and stops the game (time scale 0) while a rewarded video is fetched; ShowEmpty() is the same layer
// invisible, only swallowing touches while an interstitial or native advert is up; Hide() lifts either
// and gives the game back the time scale Show() found. The layer is built on first use and kept.
#include "framework/SceneSingleton.h"

#include "engine/AppStatic.h"
#include "engine/Ref.h"

namespace engine {
class Canvas;
class CanvasGroup;
} // namespace engine

class AdMask : public SceneSingleton<AdMask> {
public:
    // One below the toasts, so a toast still reads over the mask.
    static constexpr int kSortingOrder = 32765;
    static constexpr float kMaskAlpha = 0.78f;
    static constexpr const char* kTipChinese = "广告加载中...";
    static constexpr const char* kTipOther = "Ad is loading...";

    // True while the mask is up, visible or not.
    inline static engine::AppStatic<bool> isMasking{false};

    engine::Ref<engine::Canvas> _maskCanvas;
    // The game's time scale while the mask holds it at 0.
    float _timeScale = 1;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void Show();
    void ShowEmpty();
    void Hide();

    // The tip for the system's language: Chinese for every form of Chinese, else English.
    static const char* TipText();

private:
    void Build();
    void Open(float alpha);

    // Whether Show() has saved the time scale and not yet given it back: a second Show() must not save
    // the 0 it set itself, or Hide() would leave the game frozen.
    bool _frozen = false;
};

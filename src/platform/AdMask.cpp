/*
 * Builds one overlay canvas holding a dark image with a loading tip, and switches it on and off.
 * Show and ShowEmpty both go through Open; they differ in the group's alpha, and only Show stops
 * the clock. Show saves the time scale for Hide to restore, with _frozen marking that a saved
 * value is pending.
 */
#include "platform/AdMask.h"

#include "engine/Color.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

const char* AdMask::TipText() { return engine::Device::Language() == "zh" ? kTipChinese : kTipOther; }

void AdMask::Show() {
    Open(1);
    // Found at 0.5, the scale is saved once; a second Show skips this and Hide still restores 0.5.
    if (!_frozen) {
        _timeScale = static_cast<float>(engine::Time::timeScale());
        _frozen = true;
    }
    engine::Time::SetTimeScale(0);
}

void AdMask::ShowEmpty() { Open(0); }

void AdMask::Hide() {
    isMasking = false;
    _frozen = false;
    engine::Time::SetTimeScale(_timeScale);
    if (engine::Canvas* canvas = _maskCanvas.Get()) canvas->gameObject().SetActive(false);
}

void AdMask::Open(float alpha) {
    if (!_maskCanvas) Build();
    // The group's alpha multiplies the shade and the tip together: 1 leaves the shade at 0.78, 0
    // brings it to 0, so both vanish while the object stays active.
    _canvasGroup->SetAlpha(alpha);
    _maskCanvas->gameObject().SetActive(true);
    isMasking = true;
}

void AdMask::Build() {
    engine::RectTransform* layer = engine::RectTransform::CreateObject("Canvas", &gameObject());
    auto* canvas = layer->gameObject().AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    layer->gameObject().AddComponent<engine::CanvasScaler>();
    // Every canvas takes presses in this engine: the mask catches them without a raycaster of its own.
    _maskCanvas = engine::Ref<engine::Canvas>(canvas);

    engine::RectTransform* mask = engine::RectTransform::CreateObject("Mask", &layer->gameObject());
    mask->transform().ResetLocal();
    // Anchors at opposite corners with a size delta of 0 make the mask exactly as large as its
    // canvas.
    mask->SetAnchors({0, 0}, {1, 1});
    mask->SetPivot({0.5f, 0.5f});
    mask->SetSizeDelta({0, 0});
    mask->SetAnchoredPosition({0, 0});
    auto* shade = mask->gameObject().AddComponent<engine::Image>();
    shade->SetColor(engine::Color(0, 0, 0, kMaskAlpha));
    auto* group = mask->gameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(1);
    _canvasGroup = engine::Ref<engine::CanvasGroup>(group);

    engine::RectTransform* tipRect = engine::RectTransform::CreateObject("Tip", &mask->gameObject());
    tipRect->transform().ResetLocal();
    tipRect->SetAnchoredPosition({0, 0});
    auto* tip = tipRect->gameObject().AddComponent<engine::Text>();
    // Chosen once, at building; a later change of the system's language does not reach the kept
    // layer.
    tip->SetText(TipText());
    tip->SetFontSize(45);
    tip->SetColor(engine::Color::white());
    tip->SetAlignment(engine::Text::Alignment::MiddleCenter);
    tip->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    tip->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
    tip->SetRaycastTarget(false);
}

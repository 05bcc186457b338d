/*
 * Shows short messages on an overlay canvas of its own, built at the first message and reused
 * after that. PopTips passes the text to the TipText component, which holds the label and the fade
 * group it works with.
 */
#include "framework/GameTips.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void GameTips::PopTips(const std::string& text) {
    // True before the first message and also if the tip has been destroyed, so the layer is
    // rebuilt when needed.
    if (!_tipText) BuildLayer();
    if (TipText* tip = _tipText.Get()) tip->Show(text);
}

// Only asks: with no tip built the answer is an empty string, and no layer is made.
std::string GameTips::ShowingText() const {
    const TipText* tip = _tipText.Get();
    return tip ? tip->ShowingText() : std::string();
}

void GameTips::BuildLayer() {
    engine::RectTransform* layer = engine::RectTransform::CreateObject("TipCanvas", &gameObject());
    auto* canvas = layer->gameObject().AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = layer->gameObject().AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    _canvas = engine::Ref<engine::Canvas>(canvas);

    engine::RectTransform* tips = engine::RectTransform::CreateObject("Tips", &layer->gameObject());
    tips->transform().ResetLocal();
    tips->SetAnchoredPosition({0, 0});
    auto* box = tips->gameObject().AddComponent<engine::Image>();
    engine::Sprite art = engine::Sprite::Load("bg_tip");
    art.border = {48, 48, 48, 48};
    box->SetSprite(art);
    box->SetType(engine::Image::Type::Sliced);
    // Has to follow SetSprite, as the size comes from the art.
    box->SetNativeSize();
    // A toast tells, it does not stop the finger: presses go through to what is under it.
    box->SetRaycastTarget(false);

    engine::RectTransform* labelRect = engine::RectTransform::CreateObject("Label", &tips->gameObject());
    labelRect->transform().ResetLocal();
    labelRect->SetAnchoredPosition({0, 0});
    auto* label = labelRect->gameObject().AddComponent<engine::Text>();
    label->SetFontSize(45);
    label->SetColor(engine::Color::white());
    label->SetAlignment(engine::Text::Alignment::MiddleCenter);
    // The label's rectangle is given no size, so the text has to be free to run over it both ways;
    // it stays centred on the box.
    label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    label->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
    label->SetRaycastTarget(false);

    // The group sits on the box, above the label, so one alpha fades both together.
    auto* fade = tips->gameObject().AddComponent<engine::CanvasGroup>();
    fade->SetBlocksRaycasts(false);
    auto* tip = tips->gameObject().AddComponent<TipText>();
    // TipText gets its parts only after it has been added, so they must be set before PopTips
    // calls Show on it.
    tip->tipText = engine::Ref<engine::Text>(label);
    tip->group = engine::Ref<engine::CanvasGroup>(fade);
    tip->restPosition = {0, 0};
    // Stored last: from here on PopTips takes the layer as built and does not build another.
    _tipText = engine::Ref<TipText>(tip);
}

/*
 * Builds a text label on a canvas of its own, then sums the rate of each frame until the interval
 * runs out and turns the sum into an average, a text and a colour. Tick gathers figures even
 * before Init has made the label. Changes to isShow and timerInterval take effect while running,
 * but posSize and the font size are read only in Init.
 */
#include "framework/UIFps.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdio>

void UIFps::Init() {
    if (_label) return;
    engine::RectTransform* root = engine::RectTransform::CreateObject("UIFpsCanvas", &gameObject());
    auto* canvas = root->gameObject().AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(32767);
    // Pixels as they are: the label's rectangle is given in screen pixels.
    root->gameObject().AddComponent<engine::CanvasScaler>()->SetScaleMode(
        engine::CanvasScaler::ScaleMode::ConstantPixelSize);
    engine::RectTransform* r = engine::RectTransform::CreateObject("FpsText", &root->gameObject());
    r->SetAnchors({0, 1}, {0, 1});
    r->SetPivot({0, 1});
    // Anchor and pivot are both the top-left corner and y points up, so 30 pixels down becomes
    // -30.
    r->SetAnchoredPosition({posSize.x, -posSize.y});
    r->SetSizeDelta({posSize.width, posSize.height});
    auto* text = r->gameObject().AddComponent<engine::Text>();
    text->SetFontSize(static_cast<float>(guiStyle.fontSize));
    text->SetAlignment(engine::Text::Alignment::UpperLeft);
    text->SetRaycastTarget(false);
    _label = text;
}

void UIFps::Tick() {
    const double dt = engine::Time::unscaledDeltaTime();
    ++frames;
    // Averages the rates of single frames: 0.01 and 0.03 seconds give (100 + 33.3) / 2, about
    // 66.7, not 50.
    if (dt > 0) accum += static_cast<float>(1.0 / dt);
    leftTimer -= static_cast<float>(dt);
    if (leftTimer <= 0) {
        const float average = frames > 0 ? accum / static_cast<float>(frames) : 0;
        char buf[32];
        std::snprintf(buf, sizeof buf, "FPS:%.2f", static_cast<double>(average));
        textData = buf;
        // Exactly 20 is already yellow and exactly 25 green.
        guiStyle.color = average < 20 ? engine::Color{1, 0, 0, 1}
                         : average < 25 ? engine::Color{1, 0.92f, 0.016f, 1}
                                        : engine::Color{0, 1, 0, 1};
        frames = 0;
        accum = 0;
        leftTimer = timerInterval;
    }
    if (engine::Text* label = _label.Get()) {
        label->gameObject().SetActive(isShow);
        label->SetText(textData);
        label->SetColor(guiStyle.color);
    }
}

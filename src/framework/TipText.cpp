/*
 * Shows one toast at a time as a single tween sequence. Show sets the text, sizes the box to it,
 * clears any earlier sequence and builds a new one: half a second of fade-in with the rise, one
 * second held and one second of fade-out, 2.5 seconds in all. Its completion calls Finish, which
 * puts the box back at rest and hides it.
 */
#include "framework/TipText.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/FontService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

// Room around the text inside the box.
constexpr float kPadX = 56;
constexpr float kPadY = 30;

// Both lambdas check the group, so a fade whose group is gone reads 0 and writes nothing.
engine::Tween& Fade(engine::CanvasGroup* group, float to, double seconds) {
    const engine::Ref<engine::CanvasGroup> g(group);
    return engine::Tweens::To<float>(
        group, [g] { return g ? g->alpha() : 0.0f; },
        [g](float a) {
            if (g) g->SetAlpha(a);
        },
        to, seconds);
}

} // namespace

void TipText::Show(const std::string& text) {
    engine::Text* label = tipText.Get();
    engine::CanvasGroup* fade = group.Get();
    if (label) label->SetText(text);
    FitToText();
    if (fade) fade->SetAlpha(0);
    gameObject().SetActive(true);
    // Whatever an earlier toast still had running goes back to its start: its rise above all.
    if (engine::Sequence* earlier = sequence_.Get()) {
        earlier->Rewind();
        earlier->Kill();
    }
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    rect.SetAnchoredPosition(restPosition);
    // Set again because rewinding the earlier sequence can change the alpha, and the new fade-in
    // has to begin at 0.
    if (fade) fade->SetAlpha(0);

    const engine::Ref<engine::RectTransform> moved(&rect);
    engine::Sequence& s = engine::Tweens::NewSequence();
    s.Append(Fade(fade, 1, 0.5));
    // Join runs the rise alongside the fade-in; being relative, it takes a rest y of 100 to 150.
    s.Join(engine::Tweens::To<engine::Vector2>(
               &rect, [moved] { return moved->anchoredPosition(); },
               [moved](engine::Vector2 p) { moved->SetAnchoredPosition(p); }, {0, 50}, 0.5)
               .SetRelative());
    s.AppendInterval(1);
    s.Append(Fade(fade, 0, 1));
    s.SetIndependentTime(true);
    const engine::Ref<TipText> self(this);
    s.OnComplete([self] {
        if (TipText* t = self.Get()) t->Finish();
    });
    sequence_ = s;
}

void TipText::Finish() {
    engine::RectTransform::Of(gameObject()).SetAnchoredPosition(restPosition);
    gameObject().SetActive(false);
}

std::string TipText::ShowingText() const {
    const engine::Text* label = tipText.Get();
    return label && gameObject().activeInHierarchy() ? label->text() : std::string();
}

void TipText::FitToText() {
    engine::Text* label = tipText.Get();
    auto* fonts = engine::Application::Current().FindService<engine::FontService>();
    // Without fonts nothing is drawn, and the box keeps its own size.
    if (!label || !fonts || !fonts->started()) return;
    engine::RectTransform& labelRect = label->rectTransform();
    auto measure = [&](float& width, float& height) {
        width = 0;
        height = 0;
        for (const auto& line : label->Layout(*fonts, 1)) {
            width = std::max(width, line.width);
            height += line.height;
        }
    };
    float w = 0, h = 0;
    // The text is first measured unwrapped, whatever mode the previous toast left on the label.
    label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    measure(w, h);
    if (w > kMaxTextWidth) {
        // The width goes in before the second measure so that lines break at 600; h then sums the
        // wrapped lines.
        labelRect.SetSizeDelta({kMaxTextWidth, labelRect.sizeDelta().y});
        label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Wrap);
        measure(w, h);
    }
    labelRect.SetSizeDelta({w, h});
    // Padding counts on both sides: text of 200 by 30 gives 312 by 90, and an image natively
    // larger on one axis wins on that axis.
    engine::Vector2 box{w + 2 * kPadX, h + 2 * kPadY};
    if (const auto* image = GetComponent<engine::Image>()) {
        const engine::Vector2 native = image->nativeSize();
        box = {std::max(box.x, native.x), std::max(box.y, native.y)};
    }
    engine::RectTransform::Of(gameObject()).SetSizeDelta(box);
}

/*
 * Runs one message from opening to closing: the menu is opened, its text set, and a one-second
 * rise started whose completion closes it again.
 */
#include "framework/SingleMessageUI.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void SingleMessageUI::Open(const std::string& text) {
    Open();
    if (engine::Sequence* earlier = sequence.Get()) {
        earlier->Rewind();
        earlier->Kill();
    }
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    rect.SetAnchoredPosition({0, 0});
    if (engine::Text* label = txtMess.Get()) label->SetText(text);

    const engine::Ref<engine::RectTransform> moved(&rect);
    engine::Sequence& rise = engine::Tweens::NewSequence();
    // The tween is relative, so {0, 50} is an offset: y goes from 0 to 50.
    rise.Append(engine::Tweens::To<engine::Vector2>(
                    &rect, [moved] { return moved->anchoredPosition(); },
                    [moved](engine::Vector2 p) { moved->SetAnchoredPosition(p); }, {0, 50}, 1.0)
                    .SetRelative());
    const engine::Ref<SingleMessageUI> self(this);
    // The reference is checked when the rise ends, so a menu already gone is left alone.
    rise.OnComplete([self] {
        if (SingleMessageUI* menu = self.Get()) menu->Close();
    });
    sequence = rise;
}

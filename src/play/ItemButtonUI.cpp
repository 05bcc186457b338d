/*
 * Picks an item button's status and shows it by switching four marks, at most one of them visible.
 */
#include "play/ItemButtonUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

int ItemButtonUI::StatusFor(bool unlimited, bool lessonLevel, int owned) {
    if (unlimited || lessonLevel) return 2;
    return owned > 0 ? 1 : 0;
}

void ItemButtonUI::SetStatus(int newStatus, int owned) {
    status = newStatus;
    shownCount = owned;
    auto show = [](const engine::Ref<engine::GameObject>& go, bool on) {
        if (engine::GameObject* g = go.Get()) g->SetActive(on);
    };
    // With kPlain (3) none of these four comparisons holds, so the button has no mark but can
    // still be tapped.
    show(plus, newStatus == 0);
    show(countBadge, newStatus == 1);
    show(infinity, newStatus == 2);
    show(lockMark, newStatus == kLocked);
    if (engine::Text* t = count.Get()) t->SetText(std::to_string(owned));
    if (engine::Button* b = button.Get()) b->SetInteractable(newStatus != kLocked);
}

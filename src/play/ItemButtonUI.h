#pragma once
// One item button of the HUD (rotate, storage key, hammer): the button and its badge, which shows the
// "+" to get more (status 0), the number owned (1) or the unlimited sign (2), or no badge (3); a locked
// button shows the lock instead.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class ItemButtonUI : public engine::Component {
public:
    static constexpr int kLocked = -1;
    // Shown without a badge.
    static constexpr int kPlain = 3;

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> plus;
    engine::Ref<engine::GameObject> countBadge;
    engine::Ref<engine::Text> count;
    engine::Ref<engine::GameObject> infinity;
    engine::Ref<engine::GameObject> lockMark;

    int status = 0;
    int shownCount = 0;

    void SetStatus(int newStatus, int owned);
    // The status of an item: unlimited (2) on its lesson level or with the level's unlimited use, else
    // 1 with some owned and 0 without.
    static int StatusFor(bool unlimited, bool lessonLevel, int owned);
};

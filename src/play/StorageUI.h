#pragma once
// The storage slot's button on the HUD: a lock over the slot until the player has unlocked it, then a
// key chip beside the slot with the keys owned, the "+" to get more or the unlimited sign. A tap on the
// chip offers keys; a tap on the locked slot says from which level it opens.
#include "engine/Component.h"
#include "engine/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class StorageUI : public engine::Component {
public:
    // Over the whole slot; it takes the taps on the locked slot.
    engine::Ref<engine::GameObject> imgLock;
    engine::Ref<engine::GameObject> imgKey;
    engine::Ref<engine::Text> txtCount;
    engine::Ref<engine::GameObject> imgAdd;
    engine::Ref<engine::GameObject> imgLimitLess;
    // The key chip; it takes the taps that offer keys.
    engine::Ref<engine::GameObject> imgBg;

    void Lock();
    void UnLock();
    void SetKeyCount();
    // 0: the "+" (no keys); 1: the count alone; 2: the unlimited sign instead of the count.
    void SetButtonStatus(int status);
    void SetAdd(bool show);
    void SetLimitless(bool show);
    void SetTxtCount(bool show);
    void LockPress();
    // The chip's tap: the slot's own button.
    void OnGetButton();

    // The tip of a tap on the locked slot.
    static std::string LockTip();
    bool IsLocked() const { return locked_; }

private:
    bool locked_ = false;
    // The count shown, to bounce the chip when it changes; -1 before the first.
    int shownCount_ = -1;
};

#pragma once
// The warning when the last piece of the tray fits nowhere and the storage slot is free: one offer to
// park it there (a key the player owns, a key bought with gold, or keys for a rewarded video), or giving
// up, which ends the attempt without a revival offer.
#include "framework/DialogBase.h"

#include "engine/Ref.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class LastOneWarnBorderUI : public DialogBase {
public:
    // Below this much gold the video is offered instead of the gold purchase.
    static constexpr int kGoldOfferFrom = 200;
    static constexpr int kVideoKeys = 3;
    static constexpr const char* kNotEnoughGold = "金币不足";

    // The player chose to park the last piece.
    bool isPut = false;
    engine::Ref<engine::Button> btnKey, btnGold, btnVideo;
    engine::Ref<engine::Text> txtGold;
    // The key's price on the gold button.
    engine::Ref<engine::Text> txtPrice;

    void OnKey();
    void OnGold();
    void OnVideo();
    void OnGiveUp();

    // The storage key's shop price.
    static int KeyPrice();
    // The one offer the warning makes to this player: 0 key, 1 gold, 2 video.
    static int OfferFor(int keys, int gold);

    // Every way of closing ends the choice: a reward coming back later is not paid into a closing dialog.
    void Close() override {
        decided_ = true;
        DialogBase::Close();
    }

protected:
    void OnEnableProc() override;
    void OnClose() override;

private:
    void ShowGold();
    bool Deciding() const { return IsVisible() && !decided_; }

    bool decided_ = false;
};

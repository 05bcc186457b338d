#pragma once
// The rotate item's button on the HUD. A press switches the tray into rotate mode, where every piece whose
// shape has other orientations shows its chooser; a second press leaves the mode and turns every piece
// still on offer back. The mode lives in static flags so that the board and the choosers can read it
// without a reference to the button; the button itself is published in `inst` for the dialogs that
// switch the mode on after a purchase.
#include "play/ItemButtonUI.h"

#include "engine/AppStatic.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class BlockGroup;
namespace engine {
class GameObject;
class Tween;
} // namespace engine

class RotateItem : public ItemButtonUI {
public:
    static engine::Event<bool> MakeEvent() {
        engine::Event<bool> e;
        e.Add([](bool) {});
        return e;
    }
    // The button of the running level scene, or null.
    inline static engine::AppStatic<engine::Ref<RotateItem>> inst;
    // Raised with the new mode when rotate mode changes; the board opens or closes the choosers.
    inline static engine::AppStatic<engine::Event<bool>> GroupChangeEvent{MakeEvent()};
    // Rotate mode is on.
    inline static engine::AppStatic<bool> flag{false};
    // While set the button does nothing.
    inline static engine::AppStatic<bool> isBanRotate{false};
    // Some piece on offer is turned away from its first shape.
    inline static engine::AppStatic<bool> isRotate{false};
    // The piece turned last.
    inline static engine::AppStatic<engine::Ref<BlockGroup>> curRotateBlock;

    // --- Set up by the HUD's template; the badges are the item button's own ---
    // Shown while rotate mode is on.
    engine::Ref<engine::GameObject> RotateAcive;
    // The button's icon, which turns with the mode.
    engine::Ref<engine::GameObject> icon;

    static RotateItem* Get() { return inst.Get().Get(); }

    // The button: enters or leaves rotate mode, or offers to get items when none is owned.
    void OnRotate();
    // Opens the offer to get rotate items.
    void OnGetItem();
    // Leaves rotate mode without touching the pieces (the board has closed them or is about to).
    static void CloseItem();
    // The owned count on the badge while above 0; hidden otherwise.
    void RefreshCount();
    // 0: the "+" badge; 1: the count; 2: the unlimited badge.
    void SetButtonStatus(int buttonStatus);
    void SetAdd(bool show);
    void SetLimitless(bool show);
    // `isRotate` from the choosers of the pieces on offer.
    static void IsRotateCheck();
    // Turns the piece turned last back unless it is `blockGroup`: one piece is turned at a time.
    static void RotateCallBack(BlockGroup* blockGroup);

protected:
    void Create() override;
    void Destroy() override;

private:
    // The marker and the icon follow the mode.
    void ShowMode(bool on);

    engine::Ref<engine::Tween> markerPulse_;
    engine::Ref<engine::Tween> iconTurn_;
};

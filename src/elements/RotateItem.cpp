/*
 * Switches rotate mode on and off and keeps the button's badges and animations in step. OnRotate
 * checks that a press counts, puts away the hammer and the hints that would clash, flips the
 * shared `flag` and announces it through GroupChangeEvent. CloseItem drops the mode without
 * raising that event. IsRotateCheck and RotateCallBack are static and look only at the pieces'
 * choosers, so they need no button.
 */
#include "elements/RotateItem.h"

#include "board/BlockGroup.h"
#include "board/GameField.h"
#include "board/Square.h"
#include "elements/ChooseItem.h"
#include "elements/HammerUI.h"
#include "framework/DialogManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameconfigDataService.h"
#include "play/NoItemBorderUI.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace {

GameField* Board() { return GameField::inst.Get().Get(); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Rewinding comes first to bring the target back to its starting scale; killing alone would freeze
// it mid-pulse, say at 1.05. The caller's reference is cleared as well.
void StopTween(engine::Ref<engine::Tween>& tween) {
    if (engine::Tween* t = tween.Get()) {
        t->Rewind();
        t->Kill();
    }
    tween = nullptr;
}

} // namespace

void RotateItem::Create() { inst = engine::Ref<RotateItem>(this); }

void RotateItem::Destroy() {
    // Another button may have taken over `inst` by now, and its reference must survive the end of
    // this one.
    if (inst.Get().Get() == this) inst = nullptr;
}

void RotateItem::OnRotate() {
    if (GameFieldDataManager::gameProcess.Get() != GameProcess::Gameing || isBanRotate.Get()) return;
    GameField* field = Board();
    const int owned = UserDataManager::Inventory().consumable.rotateItem;
    const bool lessonLevel = GameManager::CurStageId() == GameconfigDataService::Instance().gameConfig.rotateCourseLevel;
    const bool unlimited = field && field->isCurInfinityRotate;
    // An empty stock leads to the offer only outside the lesson level and without unlimited
    // rotation. Nothing is deducted from the stock here.
    if (owned <= 0 && !lessonLevel && !unlimited) {
        OnGetItem();
        return;
    }
    CourseDataManager& course = CourseDataManager::Instance();
    // During the first rotate lesson the mode can be entered, but a second press does not leave
    // it.
    if (course.IsOnCourse(CourseType::FirstRotate) && flag.Get()) return;
    // The hammer and rotate mode exclude each other: an armed hammer is put away first.
    if (HammerUI::isReady.Get()) HammerUI::CloseHammerUI(false);

    if (field) {
        field->_hintCrushTime = 0;
        // A hint shown now would point at a shape the player is about to turn.
        for (BlockGroup* g : field->OfferedGroups()) {
            g->SetCourseBlock(false);
            g->IsCourse = false;
        }
        for (const auto& sq : field->GetSquares())
            if (sq) sq->SetSquareStatus(Square::SquareStatus::Normal);
    }

    isRotate = false;
    // The flag flips before the event, so a listener reading the static finds the same mode as in
    // its argument. On leaving, CloseRotateItem runs last, after the listeners.
    flag = !flag.Get();
    ShowMode(flag.Get());
    GroupChangeEvent->Invoke(flag.Get());
    if (!flag.Get() && field) field->CloseRotateItem();
}

void RotateItem::OnGetItem() {
    DialogManager* dialogs = DialogManager::Instance();
    NoItemBorderUI* offer = dialogs ? dialogs->ShowDialog<NoItemBorderUI>() : nullptr;
    if (!offer) {
        engine::Log::Warn("RotateItem: the offer to get rotate items cannot be opened");
        return;
    }
    // Not the storage slot's offer: no piece waits to be parked when it closes.
    offer->blockGroup = nullptr;
    offer->Init(ItemType::RotateItem);
}

void RotateItem::CloseItem() {
    // The flag drops even when no button exists; only the look needs one.
    flag = false;
    if (RotateItem* button = Get()) button->ShowMode(false);
}

void RotateItem::RefreshCount() {
    const int owned = UserDataManager::Inventory().consumable.rotateItem;
    shownCount = owned;
    if (engine::Text* t = count.Get()) t->SetText(std::to_string(owned));
    // With 3 owned the badge shows 3, yet under status 2 it stays hidden while its text is still
    // updated.
    Show(countBadge, owned > 0 && status != 2);
}

void RotateItem::SetButtonStatus(int buttonStatus) {
    // Stored first because RefreshCount reads it. SetAdd and SetLimitless can hide the count but
    // not show it, so status 1 has to bring it back through RefreshCount.
    status = buttonStatus;
    SetAdd(buttonStatus == 0);
    SetLimitless(buttonStatus == 2);
    if (buttonStatus == 1) RefreshCount();
    Show(lockMark, false);
}

void RotateItem::SetAdd(bool show) {
    Show(plus, show);
    if (show) Show(countBadge, false);
}

void RotateItem::SetLimitless(bool show) {
    Show(infinity, show);
    if (show) Show(countBadge, false);
}

void RotateItem::IsRotateCheck() {
    bool turned = false;
    if (GameField* field = Board()) {
        std::vector<BlockGroup*> pieces = field->OfferedGroups();
        // The stored piece counts too; one turned piece among them all is enough.
        if (BlockGroup* stored = field->StoredGroup()) pieces.push_back(stored);
        for (BlockGroup* g : pieces)
            if (ChooseItem* chooser = g->rotateChooseItem.Get(); chooser && chooser->isRotate) turned = true;
    }
    isRotate = turned;
}

void RotateItem::RotateCallBack(BlockGroup* blockGroup) {
    BlockGroup* last = curRotateBlock.Get().Get();
    // Turning the same piece further must not undo it, so only a different last piece is reset.
    // `curRotateBlock` itself is not changed here.
    if (!last || last == blockGroup) return;
    if (ChooseItem* chooser = last->rotateChooseItem.Get()) {
        chooser->ResetThisBlock();
        chooser->isRotate = false;
    }
}

void RotateItem::ShowMode(bool on) {
    Show(RotateAcive, on);
    // Both animations stop even when the mode goes on, so a repeated call cannot stack two pulses
    // on one object.
    StopTween(markerPulse_);
    StopTween(iconTurn_);
    if (!on) return;
    // The lit ring breathes while the mode waits for a tap on a piece; the icon gives a short kick.
    if (engine::GameObject* marker = RotateAcive.Get()) {
        marker->transform().SetLocalScale({1, 1, 1});
        // Runs from 1 to 1.08 in 0.6 seconds and back, 1.2 seconds a breath, without end until
        // StopTween.
        markerPulse_ = &engine::Tweens::Scale(marker->transform(), 1.08f, 0.6)
                            .SetEase(engine::Ease::InOutSine)
                            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (engine::GameObject* glyph = icon.Get()) {
        glyph->transform().SetLocalScale({1, 1, 1});
        iconTurn_ = &engine::Tweens::PunchScale(glyph->transform(), {0.25f, 0.25f, 0}, 0.35, 6);
    }
}

/*
 * Drives the drag-habit dialog through two flags that are lowered at each showing. Both buttons
 * leave through Close, which refuses while the dialog is visible and both flags are down, so
 * Choose and ClickClose raise theirs first. Choose also stores and saves the habit before closing,
 * which lets OnClose read the new value from the record.
 */
#include "tutorial/HabitChoose.h"

#include "board/GameField.h"
#include "framework/GameTips.h"
#include "framework/SoundManager.h"
#include "platform/TrackHelper.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace {

int Habit() { return UserDataManager::Inventory().consumable.operationHabit; }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

} // namespace

void HabitChoose::OnEnableProc() {
    isChoose = false;
    isClose = false;
    // -1 matches neither habit, so both selected looks start hidden.
    ShowSelected(-1);
    gameObject().SetAsLastSibling();
    // A player who never chose cannot leave without choosing.
    if (engine::Button* close = btnClose.Get()) close->gameObject().SetActive(Habit() >= 0);
    StartRoutine(ShowChosenNextFrame());
}

engine::Routine HabitChoose::ShowChosenNextFrame() {
    co_await engine::NextFrame();
    // A pick made in the frame the dialog opened stands.
    if (!isChoose && Habit() >= 0) ShowSelected(Habit() >= kRegular ? kRegular : kOffset);
}

void HabitChoose::ShowSelected(int habit) {
    Show(imgOffsetAct, habit == kOffset);
    Show(imgRegularAct, habit == kRegular);
}

void HabitChoose::Offset() { Choose(kOffset); }

void HabitChoose::Regular() { Choose(kRegular); }

void HabitChoose::Choose(int habit) {
    // A tap that arrives when the dialog is not visible neither changes nor saves the habit.
    if (!IsVisible()) return;
    SoundManager::Instance()->PlaySound(SoundType::btn);
    isChoose = true;
    ShowSelected(habit);
    UserDataManager::Inventory().consumable.operationHabit = habit;
    UserDataManager::Instance()->FlushData();
    Close();
}

void HabitChoose::ClickClose() {
    isChoose = true;
    isClose = true;
    Close();
}

void HabitChoose::Close() {
    // The refusal holds only while the dialog is visible; otherwise it closes without a choice.
    if (IsVisible() && !isChoose && !isClose) {
        GameTips::Instance()->PopTips(kChooseOneTip);
        return;
    }
    DialogBase::Close();
}

void HabitChoose::OnClose() {
    DialogBase::OnClose();
    // Leaving by the corner button changed no habit, so nothing is reported and the lesson's
    // display is not refreshed.
    if (isClose) return;
    TrackHelper::Habit(Habit() >= kRegular ? "normal" : "special");
    // The lesson's finger shows the drag again the way the player now holds pieces.
    const CourseDataManager& course = CourseDataManager::Instance();
    if (GameField::inst.Get().Get() &&
        (course.IsOnCourse(CourseType::FirstPut) || course.IsOnCourse(CourseType::FirstRotate)))
        CourseDataManager::Instance().CheckCourseUI();
}

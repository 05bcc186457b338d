/*
 * Drives the main menu: it fills the texts, runs the energy countdowns and opens the dialogs
 * behind the buttons. Enable writes the first values, subscribes to the shared ChangeUIEvent and
 * starts DelayedSetUp, which finishes the work a frame later. When the event is raised,
 * OnValueChange schedules Refresh for the next frame; Refresh sets the two countdown flags that
 * Tick reads to keep the timer texts current. Disable must drop the subscription that Enable made.
 */
#include "progress/MainUIManager.h"

#include "board/StageDataService.h"
#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "platform/AdManager.h"
#include "platform/PlatformManager.h"
#include "platform/TrackHelper.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GameUIManager.h"
#include "play/GameconfigDataService.h"
#include "progress/ChooseStageBorderUI.h"
#include "progress/FreeGoldBorderUI.h"
#include "progress/NoLimitEnergyBorderUI.h"
#include "progress/NoLimitEnergyUI.h"
#include "progress/PrivilegeVivo.h"
#include "progress/SettingBorderUI.h"
#include "progress/TaskBorderUI.h"
#include "progress/TaskButtonUI.h"
#include "progress/TimeManager.h"
#include "progress/UserDataManager.h"
#include "progress/UserInfoUI.h"
#include "tutorial/CourseDataManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

// Writes only when the string differs, so Tick can call it every frame while the text is set just
// when the shown value changes. An empty reference is ignored.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.Get(); text && text->text() != s) text->SetText(s);
}

// Ignores null and skips SetActive when the object already has the wanted state, so callers need
// neither check.
void Show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

void ShowText(const engine::Ref<engine::Text>& t, bool on) {
    if (engine::Text* text = t.Get()) Show(&text->gameObject(), on);
}

// Judges by the last saved stage record alone. The empty check must come first, because back() on
// an empty vector is undefined.
bool LastLevelWon() {
    const std::vector<UStageData>& stages = UserDataManager::GameData().stage.stageDatas;
    return !stages.empty() && stages.back().isPass;
}

std::string LevelText(int level) { return "第" + std::to_string(level) + "关"; }

} // namespace

void MainUIManager::Create() { inst = engine::Ref<MainUIManager>(this); }

void MainUIManager::Enable() {
    SetText(txtLevel, LevelText(UserDataManager::BestStage()));
    SetText(txtGold, std::to_string(UserDataManager::Inventory().consumable.gold));
    SetText(txtMaxEnergy, "/" + std::to_string(GameconfigDataService::Instance().gameConfig.MaxEnergy));
    // The same delegate member is handed to Remove in Disable, so each Enable is matched by one
    // removal.
    ChangeUIEvent->Add(onValueChange_);
    ::TimeManager::Instance();
    GameFieldDataManager::gameProcess = GameProcess::OutOfGame;
    // While the menu is up, the in-game interface puts its dialogs under the menu's parent and
    // takes the menu's gold icon as its coin target. Without that interface there is nothing to
    // redirect.
    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) {
        ui->borderParent = borderParent;
        ui->userGoldTran = imgGoldIcon;
    }
    StartRoutine(DelayedSetUp());
    if (PlatformManager::GetChannel() == kVivoChannel) {
        Show(imgVivoPrivilege.Get(), true);
        // The tips animation goes with the privilege button and is hidden once the privilege state
        // is 2.
        if (engine::SkeletonAnimation* tips = sgTips.Get())
            Show(&tips->gameObject(), UserDataManager::Instance()->GetVivoPrivilege() != 2);
    }
    SoundManager::Instance()->PlayMusic(SoundType::BGM);
    AdManager::ShowBanner(0);
}

void MainUIManager::Disable() {
    ChangeUIEvent->Remove(onValueChange_);
    if (engine::GameObject* c = course.Get()) engine::DestroyObject(c);
}

engine::Routine MainUIManager::DelayedSetUp() {
    co_await engine::NextFrame();
    // With the last record won there is no next level to name, so the level text's whole parent is
    // hidden and the maximum-level text takes its place.
    if (LastLevelWon()) {
        if (engine::Text* level = txtLevel.Get(); level && level->gameObject().parent())
            level->gameObject().parent()->SetActive(false);
        ShowText(txtMaxLevel, true);
    }
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    // Opens the unlimited-energy offer unasked after the player has first run out of energy.
    // Setting isShowInfinity straight away keeps later visits to the menu from opening it again
    // while the flag stands.
    if (!c.isShowInfinity && c.isFirstNoEnergy) {
        DialogManager::Instance()->ShowDialog<NoLimitEnergyBorderUI>();
        c.isShowInfinity = true;
    }
    // Refresh waits a frame of its own, so the full refresh comes two frames after Enable.
    OnValueChange();
}

void MainUIManager::OnValueChange() {
    // Stopping the pending routine merges bursts: three changes raised in one frame start three
    // routines, but only the last lives to refresh the menu.
    StopRoutine(refreshing_);
    refreshing_ = StartRoutine(Refresh());
}

engine::Routine MainUIManager::Refresh() {
    co_await engine::NextFrame();
    RefreshCurrency();
    UserDataManager* user = UserDataManager::Instance();
    // The recovery countdown needs time left to wait and no unlimited energy. Tick relies on this
    // flag and never raises it itself.
    isBeginEnergyCountDown = user->GetRecoverEnergyTime() > 0 && !UserDataManager::Inventory().IsNoLimitEnergy();
    ShowText(txtTime, isBeginEnergyCountDown);
    if (isBeginEnergyCountDown) SetText(txtTime, UserInfoUI::EnergyCountDownText(user->GetRecoverEnergyTime()));
    if (UserInfoUI::IsUnlimitedEnergy()) {
        // Only the alpha changes, so the counter object stays active; NoLimitEnergyBorderUI reads
        // its position as the target of the flying picture.
        if (engine::CanvasGroup* g = btnEnergy.Get()) g->SetAlpha(0);
        Show(imgNoLimitEnergy.Get(), true);
        // Hides the offer icon, which has nothing left to offer. The other branch does not bring
        // it back; NoLimitEnergyUI does that when it is enabled.
        if (NoLimitEnergyUI* n = noLimitEnergyUI.Get()) n->Finish();
        SetInfinityEnergy(true);
    } else {
        if (engine::CanvasGroup* g = btnEnergy.Get()) g->SetAlpha(1);
        Show(imgNoLimitEnergy.Get(), false);
        SetInfinityEnergy(false);
    }
    RefreshCurrency();
    if (TaskButtonUI* t = taskButtonUI.Get()) t->RefreshStatus();
}

void MainUIManager::RefreshCurrency() {
    SetText(txtGold, std::to_string(UserDataManager::Inventory().consumable.gold));
    SetText(txtEnergy, std::to_string(UserDataManager::Inventory().consumable.energy));
}

// Switches the countdown text and the flag together: Tick fills the text only while the flag is
// set, so one without the other would leave a stale or hidden timer.
void MainUIManager::SetInfinityEnergy(bool flag) {
    ShowText(txtNoLimitEnergyCountDown, flag);
    isBeginNoLimitEnergyCountDown = flag;
}

void MainUIManager::First() {
    CourseDataManager& courses = CourseDataManager::Instance();
    if (!courses.IsCoursePass(CourseType::FirstGame)) {
        courses.PassCourse(CourseType::FirstGame);
        PlatformManager::AgreePrivacyPolicy();
    }
    // Until the FirstPut course is passed, each start of the menu puts the tutorial step back to
    // -1.
    if (!courses.IsCoursePass(CourseType::FirstPut)) UserDataManager::Inventory().consumable.tutorialStep = -1;
    // This only hides the course object; Disable destroys it.
    if (course.Get()) CloseCourse();
}

void MainUIManager::Tick() {
    UserDataManager* user = UserDataManager::Instance();
    if (isBeginEnergyCountDown) {
        const int left = user->GetRecoverEnergyTime();
        // Once the wait is over the text is hidden and the flag cleared, so later frames skip this
        // part until Refresh finds a new wait.
        if (left <= 0) {
            isBeginEnergyCountDown = false;
            ShowText(txtTime, false);
        } else {
            SetText(txtTime, UserInfoUI::EnergyCountDownText(left));
        }
    }
    if (isBeginNoLimitEnergyCountDown) {
        // The check runs before infinityTime is read, so the text shows the time as it stands
        // after the check. Hiding the text is left to SetInfinityEnergy.
        user->CheckNoLimitEnergyTime();
        const int left = UserDataManager::infinityTime.Get();
        if (left > 0) SetText(txtNoLimitEnergyCountDown, ::TimeManager::ConvertSecondsToHmsTimeString(left));
    }
}

// --- Buttons -------------------------------------------------------------------------------------------

void MainUIManager::OnStartGame() {
    SoundManager::Instance()->PlaySound(SoundType::btn_start);
    // Without enough energy the level does not start: the energy dialog opens instead, and
    // curStageId keeps its value.
    if (!UserDataManager::Instance()->CheckEnergy()) {
        DialogManager::Instance()->ShowDialog(GameManager::EnergyDialogName());
        return;
    }
    const int levels = static_cast<int>(StageDataService::Instance().stageDatas.size());
    // With 50 levels and the last record won, level 50 is played again; otherwise the best stage
    // is, for example 12. The id is set before LoadScene, so it is in place when scene 2 starts.
    GameManager::curStageId = LastLevelWon() ? levels : UserDataManager::BestStage();
    OnValueChange();
    engine::Application::Current().world().LoadScene(2);
}

void MainUIManager::OnChooseStage() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    DialogManager::Instance()->ShowDialog<ChooseStageBorderUI>();
}

void MainUIManager::OnSetting() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    DialogManager::Instance()->ShowDialog<SettingBorderUI>();
}

void MainUIManager::OnShop() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    // The menu panel and the shop trade places inside the same scene; OnBackToMenu reverses it.
    Show(menuRoot.Get(), false);
    Show(shopUI.Get(), true);
    TrackHelper::Achievement(GameManager::curStageId.Get());
}

void MainUIManager::OnSpin() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    Show(menuRoot.Get(), false);
    Show(spinUI.Get(), true);
}

void MainUIManager::OnBackToMenu() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    // Serves both panels, so it hides both; Show skips the one that is already hidden.
    Show(shopUI.Get(), false);
    Show(spinUI.Get(), false);
    Show(menuRoot.Get(), true);
}

void MainUIManager::OnGold() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    // ShowDialog may give no dialog, so the coin target is set only on a real one, after it has
    // been shown.
    if (auto* gold = DialogManager::Instance()->ShowDialog<FreeGoldBorderUI>()) gold->goldParent = goldIcon;
}

void MainUIManager::OnEnergy() {
    SoundManager::Instance()->PlaySound(SoundType::btn);
    UserInfoUI::ShowEnergyOffer();
}

void MainUIManager::OnTask() { DialogManager::Instance()->ShowDialog<TaskBorderUI>(); }

void MainUIManager::OnVivoPrivilege() { DialogManager::Instance()->ShowDialog<PrivilegeVivo>(); }

void MainUIManager::OnUserInfo() { PlatformManager::ShowUserAgreement(); }

void MainUIManager::OnSecretInfo() { PlatformManager::ShowPrivacyPolicy(); }

void MainUIManager::CloseCourse() {
    if (engine::GameObject* c = course.Get()) c->SetActive(false);
}

// --- Development tools ---------------------------------------------------------------------------------

void MainUIManager::ResetGame() {
    UserDataManager* user = UserDataManager::Instance();
    user->ResetData();
    std::vector<UStageData>& stages = UserDataManager::GameData().stage.stageDatas;
    // Leaves at least one default record, so the stage list is not empty when the refresh comes.
    if (stages.empty()) stages.emplace_back();
    OnValueChange();
}

void MainUIManager::ResetGameId() {
    std::vector<UStageData>& stages = UserDataManager::GameData().stage.stageDatas;
    const size_t levels = StageDataService::Instance().stageDatas.size();
    while (stages.size() < levels) stages.emplace_back();
    // Pads the list to one record per level and makes its size the best stage: 12 records and 50
    // levels add 38 records and give stage 50. The loop never shortens a longer list.
    UserDataManager::SetBestStage(static_cast<int>(stages.size()));
}

void MainUIManager::CallAnotherBorder() { DialogManager::Instance()->ShowDialog("RewardBorder"); }

void MainUIManager::TestAD() { AdManager::ShowOptimizedInter("Test"); }

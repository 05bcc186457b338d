#pragma once
// The main menu: the best level, gold and energy with its countdowns, the start button, the level map
// and the buttons of the other dialogs, and the store-privilege button of the vivo build.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class SkeletonAnimation;
class Text;
class Transform;
} // namespace engine
class NoLimitEnergyUI;
class TaskButtonUI;

class MainUIManager : public engine::Component {
public:
    // The channel of the vivo store build, which shows the store-privilege button.
    static constexpr const char* kVivoChannel = "PZRVIVO";

    inline static engine::AppStatic<engine::Ref<MainUIManager>> inst;
    // Starts with one empty handler, so raising it never finds it empty.
    inline static engine::AppStatic<engine::Event<>> ChangeUIEvent{[] {
        engine::Event<> e;
        e.Add([] {});
        return e;
    }()};

    // The menu's own panel, hidden while the shop or the spin panel is up.
    engine::Ref<engine::GameObject> menuRoot;
    engine::Ref<engine::GameObject> shopUI;
    engine::Ref<engine::GameObject> spinUI;
    engine::Ref<engine::Button> btnStart;
    engine::Ref<engine::Button> btnShop;
    // Targets of flying coins.
    engine::Ref<engine::Transform> goldIcon;
    engine::Ref<engine::Transform> imgGoldIcon;
    // Where the in-game interface puts its dialogs while the menu is up.
    engine::Ref<engine::Transform> borderParent;
    engine::Ref<engine::Text> txtEnergy;
    engine::Ref<engine::Text> txtMaxEnergy;
    engine::Ref<engine::GameObject> imgNoLimitEnergy;
    engine::Ref<engine::Text> txtNoLimitEnergyCountDown;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtMaxLevel;
    // The energy counter's group, faded out while energy is unlimited.
    engine::Ref<engine::CanvasGroup> btnEnergy;
    engine::Ref<engine::Text> txtCheck;
    engine::Ref<engine::GameObject> courseTemplate;
    engine::Ref<engine::GameObject> course;
    engine::Ref<NoLimitEnergyUI> noLimitEnergyUI;
    engine::Ref<engine::GameObject> imgVivoPrivilege;
    engine::Ref<engine::SkeletonAnimation> sgTips;
    engine::Ref<TaskButtonUI> taskButtonUI;

    bool isBeginEnergyCountDown = false;
    bool isBeginNoLimitEnergyCountDown = false;
    int infinityEnergyCountDown = 0;

    // --- Buttons ---
    void OnStartGame();
    void OnChooseStage();
    void OnSetting();
    void OnShop();
    void OnSpin();
    void OnGold();
    void OnEnergy();
    void OnTask();
    void OnVivoPrivilege();
    void OnUserInfo();
    void OnSecretInfo();
    void CloseCourse();
    // Back from the shop or the spin panel.
    void OnBackToMenu();

    // Refreshes the menu a frame later.
    void OnValueChange();
    void RefreshCurrency();
    void SetInfinityEnergy(bool flag);

    // --- Development tools ---
    void ResetGame();
    void ResetGameId();
    void CallAnotherBorder();
    void TestAD();

protected:
    void Create() override;
    void Enable() override;
    void First() override;
    void Tick() override;
    void Disable() override;

private:
    engine::Routine DelayedSetUp();
    engine::Routine Refresh();

    engine::Delegate<void()> onValueChange_{this, &MainUIManager::OnValueChange};
    engine::RoutineHandle refreshing_;
};

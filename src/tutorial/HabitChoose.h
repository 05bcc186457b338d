#pragma once
// The choice of drag habit: the piece held a little above the finger ("offset", habit 0) or right under
// it ("regular", habit 1). A player who never chose must pick one before the dialog lets go; one who did
// may also leave it with the corner button. The choice is stored in the player record at once.
#include "framework/DialogBase.h"

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

class HabitChoose : public DialogBase {
public:
    static constexpr const char* kChooseOneTip = "请选择一种操作习惯";
    static constexpr int kOffset = 0;
    static constexpr int kRegular = 1;

    // --- Display, set by the template: each habit's selected look, caption and button ---
    engine::Ref<engine::GameObject> imgOffsetAct;
    engine::Ref<engine::Text> txtOffset;
    engine::Ref<engine::Button> btnOffset;
    engine::Ref<engine::GameObject> imgRegularAct;
    engine::Ref<engine::Text> txtRegular;
    engine::Ref<engine::Button> btnRegular;
    engine::Ref<engine::Button> btnClose;

    // A habit was picked (or the corner button pressed) in this showing.
    bool isChoose = false;
    // The corner button closed it.
    bool isClose = false;

    void Offset();
    void Regular();
    // The corner button: leaves the habit as it was.
    void ClickClose();
    // Refused, with a toast, until a habit has been picked in this showing or the corner button pressed.
    void Close() override;

protected:
    void OnEnableProc() override;
    void OnClose() override;

private:
    void Choose(int habit);
    void ShowSelected(int habit);
    engine::Routine ShowChosenNextFrame();
};

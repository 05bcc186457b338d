#pragma once
// The level scene's top interface object. It runs the end of an attempt: after a win the timed
// celebration and the result dialog, after a failure the failure tip and then the revival offer or the
// result dialog; and the hint shown when a tap on the board can do nothing.
#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"

#include <string>

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine
class GamePlayingUIManager;

class GameUIManager : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<GameUIManager>> inst;

    // The end presentation has started for this attempt.
    bool isShowSuccessOrFail = false;
    // The failure came from a declined last-piece warning: no revival offer.
    bool isForceFail = false;
    engine::Ref<GamePlayingUIManager> gamePlayingUIManager;
    // Lesson overlays: the tip panel with its text, and the rotate lesson's button.
    engine::Ref<engine::GameObject> courseTips;
    engine::Ref<engine::Text> courseTipsText;
    engine::Ref<engine::GameObject> courseRotateItem;
    engine::Ref<engine::Transform> borderParent;
    engine::Ref<engine::Transform> userGoldTran;
    // The forbidden-tap mark and the storage slot's attention pulse.
    engine::Ref<engine::GameObject> saForbid;
    engine::Ref<engine::GameObject> saStorage;
    // The rotate lesson's button has been pressed.
    bool isRotate = false;
    // How many times the end of the attempt was looked at (0.1 s after each put, at each failure).
    int onValueChangeCount = 0;

    static constexpr double kWinMaskWait = 1.0;
    static constexpr double kWinTipWait = 1.8;
    static constexpr double kWinMaskTweenWait = 0.3;
    static constexpr double kAfterClearWait = 0.3;
    static constexpr double kAfterConversionWait = 0.8;
    static constexpr double kPauseButtonBackWait = 2.0;
    static constexpr double kFailDialogWait = 1.0;
    static constexpr const char* kForbidTip = "点这里没用哦，请拖动下方拼图";

    // A revival: the end presentation may run again.
    void Init() {
        isShowSuccessOrFail = false;
        isForceFail = false;
    }
    void OnValueChange();
    void OnCourseRotate();
    // A tap at `worldPos` where the hammer can do nothing.
    void ForbidClick(engine::Vector3 worldPos);
    // Shows the lesson's tip panel with `text`; hides it for an empty text.
    void ShowCourseTip(const std::string& text);

    // The win sequence is running.
    bool IsWinSequenceRunning() const { return winRunning_; }

protected:
    void Create() override { inst = engine::Ref<GameUIManager>(this); }
    void Destroy() override;

private:
    engine::Routine WinSequence();
    engine::Routine FailSequence();

    bool winRunning_ = false;
};

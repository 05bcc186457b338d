#pragma once
// The banner that opens each level: the level number and its targets. After a second the targets fly to
// the HUD's target bar and the banner closes; closing lets the pieces move and the countdown run.
#include "play/TargetItem.h"
#include "framework/DialogBase.h"

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

class BeginBorderUI : public DialogBase {
public:
    static constexpr double kFlyDelay = 1.0;
    static constexpr double kFlyTime = 1.2;

    engine::Ref<engine::Image> star, clods, ice;
    engine::Ref<engine::RectTransform> targetTrans;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::Text> info;
    engine::Ref<engine::Text> stage;
    std::shared_ptr<engine::Template> remindStarTemplate;
    std::shared_ptr<engine::Template> targetItemTemplate;
    std::vector<engine::Ref<TargetItem>> _items;

protected:
    void OnEnableProc() override;
    void OnDisableProc() override;
    void OnClose() override;

private:
    engine::Routine FlyOut();
    void ClearItems();

    engine::RoutineHandle flyOut_;
};

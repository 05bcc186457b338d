#pragma once
// The in-level HUD controller. For now the members the board and the rules call, doing nothing; the
// HUD work builds the display. While no HUD object exists the board plays as on a board without HUD.
#include "board/Target.h"
#include "play/GameShowTipsType.h"
#include "play/TargetItem.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"

#include <vector>

class GamePlayingUIManager : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<GamePlayingUIManager>> inst;

    std::vector<engine::Ref<TargetItem>> curTargetItems;
    // The HUD's canvas; the full-board clear draws the board above it for a moment.
    engine::Ref<engine::Canvas> parentCanvas;

    void RefreshItemCount() {}
    void ResetHintTime() {}
    void ShowCrushScore() {}
    void SetShowTips(GameShowTipsType) {}
    void ShowSeriesEliminateTips() {}
    void InitForCourse() {}
    void SetStepLimit(int) {}
    // The last counter of `target`, or null.
    TargetItem* GetTargetItem(Target target) const {
        TargetItem* found = nullptr;
        for (const auto& item : curTargetItems)
            if (item && item->target == target) found = item.Get();
        return found;
    }
    void SetSingleTarget(Target target, int count) {
        if (TargetItem* item = GetTargetItem(target)) item->curCount -= count;
    }

    static GamePlayingUIManager* Get() { return inst.Get().Get(); }
    // The HUD is shown: a normal level rather than a tutorial board.
    static bool IsShown() {
        GamePlayingUIManager* m = Get();
        return m && m->isActiveAndEnabled();
    }

protected:
    void Create() override { inst = engine::Ref<GamePlayingUIManager>(this); }
};

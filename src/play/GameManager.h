#pragma once
// The level driver. For now the members the board and the level rules reach; the level start, the
// win sequence and the failure flow come with the level driver.
#include "play/GameMode.h"

#include "engine/AppStatic.h"
#include "engine/Component.h"
#include "engine/Ref.h"

class GameManager : public engine::Component {
public:
    inline static engine::AppStatic<engine::Ref<GameManager>> inst;
    // The level being played; survives scene loads.
    inline static engine::AppStatic<int> curStageId{1};
    inline static engine::AppStatic<GameMode> gameMode{GameMode::Normal};
    // The game is paused from the HUD; the countdown stands still.
    inline static engine::AppStatic<bool> isPause{false};

    int curFailCount = 0;

    // The rules report a win. Nothing yet.
    void OnSuccess() {}

    // The current level number; 0 before any level.
    static int CurStageId() { return curStageId.Get(); }

protected:
    void Create() override { inst = engine::Ref<GameManager>(this); }
};

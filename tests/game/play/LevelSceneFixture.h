#pragma once
// The level scene as the game builds it, over a record and tables of the test's own: five levels of
// empty boards (scores 100, 200, 300, a target of 50 blue blocks), a fresh record with energy, and the
// rotate and storage lessons out of the way.
#include "game/progress/ProgressFixture.h"

#include "board/BlockGroupDataService.h"
#include "board/BoardTemplates.h"
#include "board/GameField.h"
#include "framework/DialogManager.h"
#include "framework/DialogTemplates.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/LevelScene.h"
#include "play/LevelTemplates.h"
#include "play/StageLimitUI.h"
#include "progress/MainMenuScene.h"

#include <algorithm>
#include <string>
#include <vector>

class LevelSceneFixture : public ProgressFixture {
protected:
    void SetUp() override {
        config.NormalCostEnergy = -1;
        config.MaxEnergy = 7;
        config.getGoldForResultMutli = 0.1f;
        config.rotateCourseLevel = 100;
        config.storageCourseLevel = 100;
        config.hammerCourseLevel = 100;
        levels = 5;
        ProgressFixture::SetUp();
        registry->AddTable<BlockGroupDataService>();
        RegisterBoardTemplates(*registry);
        RegisterDialogTemplates(*registry);
        RegisterLevelTemplates(*registry);
        MainMenuScene::RegisterTemplates(*registry);
        for (StageData& s : StageDataService::Instance().stageDatas) {
            s.scores = {100, 200, 300};
            s.data.assign(StageData::kCellCount, SquareData{});
            s.targets = {TargetData{Target::blueBlock, 50}};
        }
        // A case of a table starts from a fresh record, though the save folder stays.
        udm().ResetData();
        udm().Init();
        inv().energy = 5;
    }

    // Scene 2 for `level`, as the menu loads it; its first frame starts the level.
    void LoadLevel(int level) {
        GameManager::curStageId = level;
        LevelScene::Build();
        Frame();
    }
    StageData& Level(int n) { return StageDataService::Instance().stageDatas.at(static_cast<size_t>(n - 1)); }

    GameManager& manager() { return *GameManager::inst.Get().Get(); }
    GameFieldDataManager& rules() { return *GameFieldDataManager::inst.Get().Get(); }
    GamePlayingUIManager& hud() { return *GamePlayingUIManager::Get(); }
    GameField& field() { return *GameField::inst.Get().Get(); }
    GameUIManager& ui() { return *GameUIManager::inst.Get().Get(); }
    StageLimitUI& limit() { return *StageLimitUI::Get(); }
    std::vector<std::string> Showing() { return DialogManager::Instance()->ShowingDialogs(); }
    bool IsShowing(const std::string& name) {
        const auto s = Showing();
        return std::find(s.begin(), s.end(), name) != s.end();
    }
    // The analytics lines of event `name` written so far.
    static std::vector<std::string> Tracked(const std::string& name) {
        std::vector<std::string> found;
        for (const std::string& line : engine::LogCapture::Lines())
            if (line.find("[\"" + name + "\"") != std::string::npos) found.push_back(line);
        return found;
    }
    void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
};

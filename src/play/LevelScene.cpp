#include "play/LevelScene.h"

#include "board/GameField.h"
#include "board/WaterWave.h"
#include "framework/AdaptationCamera2D.h"
#include "framework/AdaptationCanvas.h"
#include "framework/ResManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/StorageUI.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void LevelScene::Build() {
    ResManager& res = ResManager::Instance();
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    cameraObject->AddComponent<AdaptationCamera2D>();
    auto* ripple = cameraObject->AddComponent<WaterWave>();

    auto* background = engine::GameObject::Create("bg_game");
    auto* backgroundSprite = background->AddComponent<engine::SpriteRenderer>();
    backgroundSprite->SetSprite(engine::Sprite::Load("bg_game"));
    backgroundSprite->SetSortingOrder(-1000);

    auto* rules = engine::GameObject::Create("GameFieldDataManager")->AddComponent<GameFieldDataManager>();

    GamePlayingUIManager* hud = res.CreateEntity<GamePlayingUIManager>("GamePlayingUI");
    if (hud) {
        if (engine::Canvas* canvas = hud->parentCanvas.Get()) canvas->SetWorldCamera(camera);
        hud->gameObject().AddComponent<AdaptationCanvas>();
    }
    GameUIManager* ui = res.CreateEntity<GameUIManager>("GameUI", hud ? &hud->gameObject() : nullptr);
    if (ui) ui->gamePlayingUIManager = engine::Ref<GamePlayingUIManager>(hud);
    // A tap where nothing can be done points at the storage slot's button: its lock or its key chip. Not
    // at the slot itself, whose parked piece would be scaled under a finger picking it up.
    if (ui && hud && hud->storageUI) ui->saStorage = engine::Ref<engine::GameObject>(&hud->storageUI->gameObject());

    if (GameField* field = res.CreateEntity<GameField>("GameField")) {
        field->GameDataManager = engine::Ref<GameFieldDataManager>(rules);
        field->waterWaveShader = engine::Ref<WaterWave>(ripple);
    }
    // Last: its first frame starts the level, with everything above in place.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->startsLevel = true;
}

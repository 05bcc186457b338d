#include "DevBoard.h"

#include "DebugScenes.h"
#include "EnumText.h"

#include "board/BlockGroupDataService.h"
#include "board/GameField.h"
#include "board/StageData.h"
#include "board/StageDataService.h"
#include "board/Square.h"
#include "board/WaterWave.h"
#include "elements/RotateItem.h"
#include "framework/DialogManager.h"
#include "framework/ResManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/ItemButtonUI.h"
#include "progress/UserDataManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using engine::RectTransform;

// The overlay sits above the board, clear of the tray; it never takes a press, so the pieces and
// squares under it stay playable.
engine::Text* BuildOverlay() {
    auto* canvasObject = engine::GameObject::Create("DevOverlay");
    RectTransform::Of(*canvasObject);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();

    RectTransform* band = RectTransform::CreateObject("Band", canvasObject);
    band->SetAnchors({0, 1}, {1, 1});
    band->SetPivot({0.5f, 1});
    band->SetSizeDelta({0, 170});
    band->SetAnchoredPosition({0, 0});
    auto* shade = band->gameObject().AddComponent<engine::Image>();
    shade->SetColor({0, 0, 0, 0.45f});
    shade->SetRaycastTarget(false);

    RectTransform* label = RectTransform::CreateObject("Info", &band->gameObject());
    label->Stretch();
    label->SetSizeDelta({-40, -20});
    auto* text = label->gameObject().AddComponent<engine::Text>();
    text->SetFontSize(26);
    text->SetAlignment(engine::Text::Alignment::UpperLeft);
    text->SetColor({1, 1, 1, 1});
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

bool DevBoard::ParsePieces(const std::string& text, std::vector<int>& ids, std::string& error) {
    ids.clear();
    std::istringstream in(text);
    for (std::string word; std::getline(in, word, ',');) {
        size_t used = 0;
        int id = 0;
        try {
            id = std::stoi(word, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != word.size()) {
            error = "--dev-pieces: '" + word + "' is not a piece id (expected ids like 23,9,1)";
            return false;
        }
        ids.push_back(id);
    }
    if (ids.empty() || ids.size() > 3) {
        error = "--dev-pieces: the tray holds one to three pieces, got '" + text + "'";
        return false;
    }
    return true;
}

void DevBoard::TurnOnBonuses() {
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    c.isFullFire = true;
    c.isEffectCrush = true;
    c.isThreeSeriesCrushBonus = true;
    c.isSeriesCrushBonus = true;
    c.isManyCrushBonus = true;
    c.isHighSpeedFlush = true;
}

DevBoard* DevBoard::Build(int level, const std::vector<int>& pieces, std::string& error, bool bonuses) {
    // The game looks levels up by place and gives the last level for any number past the end; a person
    // asking for level 40 of a five-level table means a level that is not there.
    const auto& levels = StageDataService::Instance();
    const StageData* stage = levels.GetStageData(level);
    if (!stage || level > static_cast<int>(levels.stageDatas.size())) {
        error = "no level " + std::to_string(level) + " in the level table StageDataService (" +
                std::to_string(levels.stageDatas.size()) + " level(s))";
        return nullptr;
    }
    const auto& catalogue = BlockGroupDataService::Instance();
    for (int id : pieces)
        if (!catalogue.GetGroupData(id)) {
            error = "no piece " + std::to_string(id) + " in the piece catalogue BlockGroupDataService (" +
                    std::to_string(catalogue.groups.size()) + " piece(s))";
            return nullptr;
        }
    auto boardTemplate = ResManager::Instance().LoadRes<engine::Template>("GameField");
    if (!boardTemplate) {
        error = "no board template 'GameField' is registered";
        return nullptr;
    }

    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>()->SetMain(true);
    // The ripple bends the main camera's picture, as in the level scene; it stays off until a ring starts.
    auto* ripple = cameraObject->AddComponent<WaterWave>();

    auto* background = engine::GameObject::Create("bg_game");
    auto* backgroundSprite = background->AddComponent<engine::SpriteRenderer>();
    backgroundSprite->SetSprite(engine::Sprite::Load("bg_game"));
    backgroundSprite->SetSortingOrder(-1000);

    // The level scene's controllers, as the level driver finds them; the HUD stand-in makes the rules
    // score eliminations as in a normal level.
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* rules = engine::GameObject::Create("GameFieldDataManager")->AddComponent<GameFieldDataManager>();
    auto* hud = engine::GameObject::Create("GamePlayingUIManager")->AddComponent<GamePlayingUIManager>();
    // The rotate button without its picture, so that rotate mode can be played here too.
    hud->rotateItem = engine::Ref<ItemButtonUI>(engine::GameObject::Create("rotateItem")->AddComponent<RotateItem>());
    engine::GameObject::Create("GameUIManager")->AddComponent<GameUIManager>();

    engine::GameObject* boardObject = boardTemplate->Instantiate();
    GameField* field = boardObject ? boardObject->GetComponent<GameField>() : nullptr;
    if (!field) {
        error = "the board template 'GameField' has no GameField";
        return nullptr;
    }
    field->GameDataManager = engine::Ref<GameFieldDataManager>(rules);
    field->waterWaveShader = engine::Ref<WaterWave>(ripple);
    // Before the level starts: the rules and the board read the flags as the attempt goes.
    if (bonuses) TurnOnBonuses();

    auto* dev = engine::GameObject::Create("DevBoard")->AddComponent<DevBoard>();
    dev->level = level;
    dev->pieces = pieces;
    dev->stage_ = stage;
    dev->overlay = BuildOverlay();
    DebugScenes::Adapt();
    dev->StartLevel();
    dev->overlay->SetText(dev->Describe());
    return dev;
}

void DevBoard::StartLevel() {
    GameField* field = GameField::inst.Get().Get();
    if (!field || !stage_) return;
    GameManager::curStageId = level;
    field->ResetField();
    field->Init(stage_);
    if (!pieces.empty()) field->OrderSpawnGroup(pieces);
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->RefreshItemCount();
    // The level-start banner lets the countdown run once it closes; this scene has no banner.
    if (GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get()) rules->SetCountDown(true);
}

std::optional<FailType> DevBoard::Revive() {
    if (GameFieldDataManager::gameProcess.Get() != GameProcess::Fail) return std::nullopt;
    GameField* field = GameField::inst.Get().Get();
    GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    const GameFieldData* data = rules ? rules->gameFieldData.get() : nullptr;
    if (!field || !data) return std::nullopt;
    const FailType from = data->failType;
    // As the revival dialog: a failure of no other kind is met with more moves.
    switch (from) {
    case FailType::NoTime: field->ResetForNoTimeRevival(); break;
    case FailType::NoVaildGroup: field->ResetForNovaildGroupRevival(); break;
    default: field->ResetForNoStep(); break;
    }
    // As the dialog's closing: the failure stopped the countdown, which runs again from the next put
    // (only the time revival starts a fresh one itself).
    rules->SetCountDown(true);
    GameFieldDataManager::gameProcess = GameProcess::Gameing;
    // The revival offer the failure opened has done its work; the end presentation may run again.
    CloseLevelDialogs();
    // A press made while the attempt was over asked to play it again; the attempt goes on instead.
    restartAsked_ = false;
    return from;
}

void DevBoard::StartRipple() {
    GameField* field = GameField::inst.Get().Get();
    WaterWave* ripple = field ? field->waterWaveShader.Get() : nullptr;
    Square* centre = field ? field->SquareAt(40) : nullptr;
    if (ripple && centre) ripple->EnableWave(centre->transform().position());
}

void DevBoard::CloseLevelDialogs() {
    if (DialogManager::IsShowing()) DialogManager::Instance()->HideAllDialog();
    if (GameUIManager* ui = GameUIManager::inst.Get().Get()) ui->Init();
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->ResetUIForRevival();
}

void DevBoard::Restart() {
    restartAsked_ = false;
    CloseLevelDialogs();
    StartLevel();
}

std::string DevBoard::Describe() const {
    std::ostringstream s;
    s << "第 " << level << " 关   " << EnumText::Of(GameFieldDataManager::gameProcess.Get());
    const GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get();
    const GameFieldData* data = rules ? rules->gameFieldData.get() : nullptr;
    if (!data) return s.str();
    s << "\n分数 " << data->curScore << "   星 " << static_cast<int>(data->passStar);
    // A revival adds moves beyond the level's own, so only what is left is shown, not "of how many".
    if (stage_ && stage_->limit == LIMIT::Step) s << "   剩余步数 " << data->curStep;
    if (stage_ && stage_->limit == LIMIT::Time)
        s << "   剩余时间 " << static_cast<int>(std::ceil(std::max(0.0, rules->RemainingSeconds()))) << " 秒";
    std::string targets;
    for (int t = 0; t < GameFieldData::kTargetCount; ++t) {
        const size_t i = static_cast<size_t>(t);
        if (i >= data->targetList.size() || data->targetList[i] <= 0) continue;
        targets += "  " + EnumText::Of(static_cast<Target>(t)) + " " + std::to_string(data->curtargetList[i]) + "/" +
                   std::to_string(data->targetList[i]);
    }
    if (!targets.empty()) s << "\n目标" << targets;
    switch (GameFieldDataManager::gameProcess.Get()) {
    case GameProcess::Success: s << "\n过关！按 R 或点击屏幕再玩一次"; break;
    case GameProcess::Fail:
        s << "\n失败（" << EnumText::Of(data->failType) << "）  V: revive   按 R 或点击屏幕重新开始";
        break;
    default: break;
    }
    return s.str();
}

void DevBoard::Create() { inst = engine::Ref<DevBoard>(this); }

void DevBoard::Enable() {
    if (auto* input = engine::Application::Current().FindService<engine::InputService>())
        input->onPointerDown += engine::Delegate<void(const engine::PointerEvent&)>(this, &DevBoard::OnPointerDown);
}

void DevBoard::Disable() {
    if (auto* input = engine::Application::Current().FindService<engine::InputService>())
        input->onPointerDown -= engine::Delegate<void(const engine::PointerEvent&)>(this, &DevBoard::OnPointerDown);
}

void DevBoard::OnPointerDown(const engine::PointerEvent&) {
    const GameProcess p = GameFieldDataManager::gameProcess.Get();
    // Restarting inside the press would rebuild the board under the input service's feet.
    if (p == GameProcess::Success || p == GameProcess::Fail) restartAsked_ = true;
}

bool DevBoard::Pressed(int scancode, bool& wasDown) {
    // The keyboard state follows the window's event queue, which the input service drains each frame.
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const bool down = keys && keys[scancode];
    const bool pressed = down && !wasDown;
    wasDown = down;
    return pressed;
}

void DevBoard::Tick() {
    if (Pressed(SDL_SCANCODE_R, restartKeyDown_)) restartAsked_ = true;
    if (Pressed(SDL_SCANCODE_V, reviveKeyDown_)) Revive();
    if (Pressed(SDL_SCANCODE_W, rippleKeyDown_)) StartRipple();
    if (restartAsked_) Restart();
    if (!overlay) return;
    // Set only when it reads differently, so an idle board leaves the picture alone.
    if (std::string now = Describe(); now != overlay->text()) overlay->SetText(std::move(now));
}

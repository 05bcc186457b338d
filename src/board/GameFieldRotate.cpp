// The board's side of the rotate item: opening and closing the choosers of the pieces on offer, and
// charging an item when a turned piece is placed.
#include "board/ExtraStorage.h"
#include "board/GameField.h"
#include "elements/RotateItem.h"
#include "framework/SoundManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameconfigDataService.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"

void GameField::RotateBegin(bool flag) {
    SoundManager::Instance()->PlaySound(SoundType::game_itemRotate);
    std::vector<BlockGroup*> pieces = OfferedGroups();
    if (BlockGroup* stored = StoredGroup()) pieces.push_back(stored);
    for (BlockGroup* group : pieces)
        if (group->CheckCanRotate()) group->OnRotate(flag);
}

void GameField::CloseRotateItem() {
    std::vector<BlockGroup*> pieces = OfferedGroups();
    if (BlockGroup* stored = StoredGroup()) pieces.push_back(stored);
    for (BlockGroup* group : pieces) group->CloseRotateItem();
    RotateItem::CloseItem();
    RotateItem::isRotate = false;
    RotateItem::curRotateBlock = nullptr;
    if (gameObject().activeInHierarchy()) StartRoutine(CheckAfterRotateClosed());
}

engine::Routine GameField::CheckAfterRotateClosed() {
    co_await engine::NextFrame();
    // Blocks an elimination is still destroying would make the report see a fuller board than the next
    // frames will: the elimination's own check reports then.
    if (!HasPreCrushBlock()) UpdateGroupStatus(true);
}

void GameField::OnUseRotation() {
    UConsumableInventory& items = UserDataManager::Inventory().consumable;
    if (items.rotateItem <= 0) return;
    if (GameManager::CurStageId() == GameconfigDataService::Instance().gameConfig.rotateCourseLevel) return;
    TaskManager::Instance()->ReachTarget(TaskType::UseRotate, 1);
    if (isCurInfinityRotate) return;
    items.rotateItem -= 1;
    GamePlayingUIManager::OnUseItem->Invoke();
}

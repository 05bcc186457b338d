// Parking a piece in the storage slot: the keys it costs, the swap with a piece parked before, and the
// tray refill when the last tray piece is parked.
#include "board/GameField.h"

#include "board/ExtraStorage.h"
#include "elements/RotateItem.h"
#include "framework/SoundManager.h"
#include "platform/TrackHelper.h"
#include "play/GameconfigDataService.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "progress/TaskManager.h"
#include "progress/UserDataManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace {

// Whether the pointer, where it was last seen, is over the slot.
bool PointerOverSlot(const ExtraStorage& slot) {
    if (!engine::Application::Exists()) return false;
    const auto* input = engine::Application::Current().FindService<engine::InputService>();
    const engine::Camera* camera = engine::Camera::main();
    if (!input || !camera) return false;
    const engine::Vector2 screen = input->pointerPosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return slot.ContainPos(world.x, world.y);
}

bool PutLessonRuns() {
    const CourseDataManager& course = CourseDataManager::Instance();
    return course.IsOnCourse(CourseType::FirstPut) || course.IsOnCourse(CourseType::FirstRotate);
}

} // namespace

void GameField::SetExtraStorage(BlockGroup* group, engine::Transform* parent, bool isForce) {
    ExtraStorage* storage = storageItem.Get();
    if (!storage || !group) return;
    // Whatever the drop does, the preview it ends gives the parked piece back its place.
    storage->SetOriginalPos();
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    if (!c.isUnlockStorage) return;
    if (group->IsExtra) {
        // Dropped where it does not fit, the parked piece came back to the slot at tray size.
        group->Smaller();
        return;
    }
    // Only a piece on offer is parked: a piece put meanwhile, or one of another board, is not.
    const auto entry = std::find(_cubeGroups.begin(), _cubeGroups.end(), group);
    if (entry == _cubeGroups.end()) return;

    if (isForce || PointerOverSlot(*storage)) {
        const int level = GameManager::CurStageId();
        const bool lessonLevel = level == GameconfigDataService::Instance().gameConfig.storageCourseLevel;
        // With the level's unlimited keys the slot is free, whatever the player owns.
        if (c.storageItem <= 0 && !lessonLevel && !isCurInfinityKey) {
            storage->OnGetItem(group);
            return;
        }

        SoundManager::Instance()->PlaySound(SoundType::game_storage);
        if (BlockGroup* parked = storage->GetBlockGroup()) {
            // The swap: the parked piece takes the dropped piece's tray slot.
            engine::Transform* slot = parent ? parent : group->transform().parent();
            const engine::Vector3 from = parked->transform().position();
            storage->Release(parked);
            parked->gameObject().SetParent(slot ? &slot->gameObject() : nullptr, false);
            parked->transform().ResetLocal(engine::Vector3::zero());
            parked->transform().SetLocalEulerAngles(engine::Vector3::zero());
            parked->Smaller();
            engine::Tweens::Kill(parked->transform());
            parked->transform().SetPosition(from);
            engine::Tweens::LocalMove(parked->transform(), engine::Vector3::zero(), ExtraStorage::kMoveTime);
            _cubeGroups.erase(std::find(_cubeGroups.begin(), _cubeGroups.end(), group));
            _cubeGroups.emplace_back(parked);
            storage->SetItem(group);
            UpdateGroupStatus(true);
        } else {
            CourseDataManager& course = CourseDataManager::Instance();
            if (course.IsOnCourse(CourseType::ShowKey)) {
                TrackHelper::FinishTutorial("guide", c.tutorialStep, 1);
                course.PassCourse(CourseType::ShowKey);
                course.CloseCourse();
                RotateItem::isBanRotate = false;
                for (BlockGroup* g : OfferedGroups()) g->SetBoxCol2D(true);
            }
            _cubeGroups.erase(entry);
            storage->SetItem(group);
            if (!OfferedGroups().empty()) UpdateGroupStatus(true);
            else SpawnGroups();
        }

        GameFieldData* counters = GameDataManager ? GameDataManager->gameFieldData.get() : nullptr;
        if (counters) {
            counters->keyCount += 1;
            TrackHelper::UseProp(level, "storage", counters->keyCount);
        }
        if (!lessonLevel) {
            TaskManager::Instance()->ReachTarget(TaskType::UseKey, 1);
            if (!isCurInfinityKey) c.storageItem -= 1;
        }
        GamePlayingUIManager::OnUseItem->Invoke();
    }

    if (!PutLessonRuns())
        for (BlockGroup* g : OfferedGroups()) g->SetCubeAlpha(engine::Color::white());
    if (GamePlayingUIManager* hud = GamePlayingUIManager::Get()) hud->RefreshItemCount();
}

#include "tutorial/CourseDataManager.h"

#include "platform/AdManager.h"
#include "play/GameManager.h"
#include "progress/UserDataManager.h"

#include "engine/AppStatic.h"
#include "play/GameconfigDataService.h"

#include <cstddef>

namespace {
engine::AppStatic<CourseDataManager> instance;
// One flag per lesson, the last being the task dialog's.
constexpr std::size_t kCourseCount = static_cast<std::size_t>(CourseType::TaskBorder) + 1;
}

CourseDataManager& CourseDataManager::Instance() { return instance.Get(); }

void CourseDataManager::Init() {
    UConsumableInventory& c = UserDataManager::Inventory().consumable;
    const bool changed = c.courseFlags.size() < kCourseCount || !IsCoursePass(CourseType::GetItem) ||
                         (UserDataManager::BestStage() > 1 && c.operationHabit == -1);
    if (c.courseFlags.size() < kCourseCount) c.courseFlags.resize(kCourseCount, 0);
    if (!IsCoursePass(CourseType::GetItem)) {
        // The starting gift, once per player: a full day of online gold, full energy and a few items.
        const GameConfig& cfg = GameconfigDataService::Instance().gameConfig;
        c.getOnlineGoldCount = cfg.onlineGoldCount;
        c.leftOnlineGoldTime = 0;
        UserDataManager::Instance()->OnChangeEnergyCallBack(cfg.MaxEnergy, false);
        c.rotateItem += 3;
        c.storageItem += 2;
        if (!c.isFirstNoEnergy) c.isShowInfinity = true;
        PassCourse(CourseType::GetItem);
    }
    if (UserDataManager::BestStage() > 1 && c.operationHabit == -1) c.operationHabit = 0;
    if (changed) UserDataManager::Instance()->FlushData();
}

// No lesson runs until the tutorial itself is built; the board then plays as for a player past them all.
bool CourseDataManager::IsOnCourse(CourseType type) const {
    (void)type;
    // A lesson found due will set isCourse here.
    return false;
}

void CourseDataManager::CheckCourse(int isCheckNewElement) {
    (void)isCheckNewElement;
    isCourse = false;
    // The lessons' own checks come here and may find one due.
    if (GameManager::CurStageId() > kInterstitialAfterLevel && !isCourse) AdManager::ShowOptimizedInter("PassLevel");
}

bool CourseDataManager::IsCoursePass(CourseType type) const {
    const auto& flags = UserDataManager::Inventory().consumable.courseFlags;
    const auto index = static_cast<std::size_t>(type);
    return index < flags.size() && flags[index] == 1;
}

void CourseDataManager::PassCourse(CourseType type) {
    auto& flags = UserDataManager::Inventory().consumable.courseFlags;
    const auto index = static_cast<std::size_t>(type);
    // Records saved before a lesson existed have a shorter list.
    if (flags.size() <= index) flags.resize(index + 1, 0);
    flags[index] = 1;
}

#include "tutorial/CourseDataManager.h"

#include "platform/AdManager.h"
#include "play/GameManager.h"
#include "progress/UserDataManager.h"

#include "engine/AppStatic.h"

#include <cstddef>

namespace {
engine::AppStatic<CourseDataManager> instance;
}

CourseDataManager& CourseDataManager::Instance() { return instance.Get(); }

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

#include "ProgressFixture.h"

#include "tutorial/CourseDataManager.h"

#include <gtest/gtest.h>

namespace {

class StartingGiftTest : public ProgressFixture {
protected:
    void SetUp() override {
        config.MaxEnergy = 7;
        config.onlineGoldCount = 4;
        ProgressFixture::SetUp();
    }
};

// A first launch gives a full day of online gold, full energy and a few items, once per player, and
// keeps them across a restart; a lesson flag exists for every lesson.
TEST_F(StartingGiftTest, AFirstLaunchGivesTheStartingGiftOnceAndItIsSaved) {
    udm().Init();
    CourseDataManager::Instance().Init();
    EXPECT_EQ(inv().energy, 7);
    EXPECT_EQ(inv().rotateItem, 3);
    EXPECT_EQ(inv().storageItem, 2);
    EXPECT_EQ(inv().getOnlineGoldCount, 4);
    EXPECT_EQ(inv().leftOnlineGoldTime, 0);
    EXPECT_TRUE(inv().isShowInfinity);
    EXPECT_EQ(inv().courseFlags.size(), static_cast<size_t>(CourseType::TaskBorder) + 1);
    EXPECT_TRUE(CourseDataManager::Instance().IsCoursePass(CourseType::GetItem));
    EXPECT_EQ(inv().operationHabit, -1) << "a player still on level 1 chooses a habit later";

    // Spent, then the game starts again: nothing more is given.
    inv().rotateItem = 1;
    inv().energy = 2;
    udm().FlushData();
    app->Quit();
    Restart(Start());
    udm().Init();
    CourseDataManager::Instance().Init();
    EXPECT_EQ(inv().rotateItem, 1);
    EXPECT_EQ(inv().storageItem, 2);
    EXPECT_LT(inv().energy, 7) << "only recovery adds energy now";
}

TEST_F(StartingGiftTest, APlayerPastTheFirstLevelWithoutAHabitGetsTheDefaultOne) {
    udm().Init();
    UserDataManager::SetBestStage(3);
    CourseDataManager::Instance().Init();
    EXPECT_EQ(inv().operationHabit, 0);
    inv().operationHabit = 1;
    CourseDataManager::Instance().Init();
    EXPECT_EQ(inv().operationHabit, 1) << "a chosen habit is kept";
}

} // namespace

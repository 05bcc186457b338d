// The rotate button on the level's HUD: its badge, and the offer to get items when none is owned.
#include "game/play/LevelSceneFixture.h"

#include "elements/RotateItem.h"
#include "play/GameconfigDataService.h"
#include "play/NoItemBorderUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

class RotateButtonTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        GameconfigDataService::Instance().gameConfig.rotateCourseLevel = 2;
    }
    // Level `level` once its banner has gone.
    void Play(int level) {
        LoadLevel(level);
        Seconds(3);
    }
    RotateItem& button() { return *RotateItem::Get(); }
};

TEST_F(RotateButtonTest, TheButtonShowsFromTheLessonLevelWithItsBadge) {
    inv().rotateItem = 2;
    Play(1);
    ASSERT_NE(RotateItem::Get(), nullptr);
    EXPECT_FALSE(button().gameObject().activeSelf()) << "hidden before the rotate lesson's level";

    Play(3);
    EXPECT_TRUE(button().gameObject().activeSelf());
    EXPECT_TRUE(button().countBadge->activeSelf());
    EXPECT_FALSE(button().plus->activeSelf());

    button().button->onClick.Invoke();
    EXPECT_TRUE(RotateItem::flag.Get());
    EXPECT_TRUE(button().RotateAcive->activeSelf());
    button().button->onClick.Invoke();
    EXPECT_FALSE(RotateItem::flag.Get());
    EXPECT_FALSE(button().RotateAcive->activeSelf());
}

TEST_F(RotateButtonTest, WithoutItemsTheButtonOffersThemInsteadOfTheMode) {
    inv().rotateItem = 0;
    Play(3);
    EXPECT_TRUE(button().plus->activeSelf());
    button().button->onClick.Invoke();
    Seconds(1);
    EXPECT_FALSE(RotateItem::flag.Get());
    ASSERT_TRUE(IsShowing("NoItemBorderUI"));
    auto* offer = dynamic_cast<NoItemBorderUI*>(DialogManager::Instance()->PooledDialog("NoItemBorderUI"));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->itemType, ItemType::RotateItem);
}

// Toasts: one at a time, replaced at once, never drifting, on real time, and never in the finger's way.
#include "fixtures/AppFixture.h"

#include "framework/GameTips.h"
#include "framework/TipText.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

class GameTipsTest : public AppFixture {
protected:
    GameTips& tips() { return *GameTips::Instance(); }
    TipText& toast() { return *tips()._tipText; }
    // Height of the toast above its resting place: 0 at rest and 50 once it has fully risen.
    float Rise() { return engine::RectTransform::Of(toast().gameObject()).anchoredPosition().y; }
    float Alpha() { return toast().group->alpha(); }
};

TEST_F(GameTipsTest, AToastFadesInRisingHoldsAndFadesOut) {
    tips().PopTips("金币不足");
    EXPECT_EQ(tips().ShowingText(), "金币不足");
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Frames(15);
    // After 15 of the roughly 30 frames of the rise, the toast must be somewhere between its two
    // ends.
    EXPECT_GT(Rise(), 0);
    EXPECT_LT(Rise(), 50);
    Frames(16); // 0.5 s in
    EXPECT_NEAR(Rise(), 50, 1e-3);
    EXPECT_NEAR(Alpha(), 1, 1e-4);
    Frames(58); // held to 1.48 s
    EXPECT_NEAR(Alpha(), 1, 1e-4);
    Frames(30); // half way through the fade-out
    EXPECT_GT(Alpha(), 0.2f);
    EXPECT_LT(Alpha(), 0.8f);
    // The frames add up to 151, about 2.52 s at 60 a second, just past the end of a half-second
    // rise, a one-second hold and a one-second fade.
    Frames(32); // 2.52 s: gone
    EXPECT_EQ(tips().ShowingText(), "");
    EXPECT_FALSE(toast().gameObject().activeSelf());
    EXPECT_NEAR(Rise(), 0, 1e-4) << "back at rest for the next one";
}

TEST_F(GameTipsTest, ASecondToastReplacesTheFirstWithoutDrifting) {
    tips().PopTips("金币不足");
    Frames(18);
    // The first toast must be well off its resting place when it is replaced, or the drift check
    // below would prove nothing.
    ASSERT_GT(Rise(), 20);

    tips().PopTips("今日已领取完毕，明天再来吧");
    EXPECT_EQ(tips().ShowingText(), "今日已领取完毕，明天再来吧");
    EXPECT_NEAR(Rise(), 0, 1e-4);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    Frames(31);
    EXPECT_NEAR(Rise(), 50, 1e-3) << "the second toast rises 50 from rest, not from where the first was";
    // The first toast's timing is gone: the second is held for its own full second.
    Frames(58);
    EXPECT_NEAR(Alpha(), 1, 1e-4);
    // Counted from the second toast, this is again frame 151, so it gets the full duration and
    // inherits nothing from the first.
    Frames(62);
    EXPECT_EQ(tips().ShowingText(), "");
    EXPECT_EQ(toast().gameObject().parent()->childCount(), 1u) << "one toast box, reused";
}

TEST_F(GameTipsTest, AToastRunsOnRealTimeOverAPausedGame) {
    // A time scale of 0 freezes game time. The toast must still be held after 60 frames, 1 s, and
    // be gone after 160, about 2.67 s.
    engine::Time::SetTimeScale(0);
    tips().PopTips("需同意《用户协议》和《隐私政策》方可进行游戏");
    Frames(60);
    EXPECT_NEAR(Alpha(), 1, 1e-4);
    Frames(100);
    EXPECT_EQ(tips().ShowingText(), "");
}

TEST_F(GameTipsTest, PressesGoThroughAToast) {
    auto& input = app->GetService<engine::InputService>();
    tips().PopTips("金币不足");
    // By frame 31 the toast is fully opaque, so the press is tested while it is on show and not
    // during the fade-in.
    Frames(31);
    const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f + 30};
    EXPECT_FALSE(input.IsPointerOverControl(centre));
}

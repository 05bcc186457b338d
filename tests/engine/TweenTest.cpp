/*
 * Drives tweens through a real app loop in fixed steps of 1/60 s and checks where they put their
 * targets and which callbacks they fire. Most cases make a tween on a fresh box, run a counted
 * number of frames, then compare position, scale, rotation or colour with values worked out from
 * the ease. Watch connects a tween to a Calls record, which keeps both totals and firing order,
 * while small probe components look at the scene from inside Tick and LateTick. Because every
 * expectation is tied to a frame number, changing the fixture's step shifts nearly all of them.
 */
#include "fixtures/TweenFixture.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/Tweens.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Everything a tween told us, in order; updates are counted but kept out of the order unless asked for.
struct Calls {
    // One total per callback. They catch a callback that fires twice or not at all, while `order`
    // catches one that fires out of turn.
    int start = 0, update = 0, step = 0, complete = 0, kill = 0, rewind = 0;
    std::vector<std::string> order;
    // Set it before the frames of interest. Left false, a list such as {"step", "complete",
    // "kill"} says nothing about whether an update came first.
    bool orderUpdates = false;
};

// The lambdas hold `c` by reference, so the record has to live as long as the tween can still call
// back. Hooks that already fired are not replayed, so watch a tween before running frames.
void Watch(Tween& t, Calls& c) {
    t.OnStart([&c] { ++c.start, c.order.push_back("start"); })
        .OnUpdate([&c] {
            ++c.update;
            if (c.orderUpdates) c.order.push_back("update");
        })
        .OnStepComplete([&c] { ++c.step, c.order.push_back("step"); })
        .OnComplete([&c] { ++c.complete, c.order.push_back("complete"); })
        .OnKill([&c] { ++c.kill, c.order.push_back("kill"); })
        .OnRewind([&c] { ++c.rewind, c.order.push_back("rewind"); });
}

// Runs a function in its first Tick, to make tweens from inside a frame.
class OnFirstTick : public Component {
public:
    std::function<void()> action;

protected:
    void Tick() override {
        // std::exchange empties `action` before the call is made, so the function runs once even
        // if it throws, and it may store a new action without having it wiped afterwards.
        if (action) std::exchange(action, nullptr)();
    }
};

// Notes its object's x in Tick and LateTick, which frame each tween phase has run by then.
class XProbe : public Component {
public:
    float inTick = 0, inLateTick = 0;

protected:
    void Tick() override { inTick = transform().localPosition().x; }
    void LateTick() override { inLateTick = transform().localPosition().x; }
};

// Stands in for a sprite, an image or a fading group: all a fade needs is an alpha to move.
class Faded : public Component {
public:
    float alpha = 1;
    Color color{0.2f, 0.4f, 0.6f, 1};
};

class TweenTest : public TweenFixture {
protected:
    // The curve expected wherever a test sets no ease, which pins OutQuad as the default. One
    // frame into a 0.5 s move, t = 1/30 and the result is 1/30 * (2 - 1/30) = 0.0656, clearly
    // apart from the linear 0.0333.
    static float OutQuad(double t) { return static_cast<float>(t * (2 - t)); }
};

// --- when tweens advance and read their start ---

TEST_F(TweenTest, MadeBetweenFramesItFirstAdvancesInTheNextFrame) {
    Transform& box = Box();
    Tweens::MoveX(box, 1, 0.5);
    EXPECT_EQ(X(box), 0) << "nothing moves at creation";
    Frame();
    EXPECT_NEAR(X(box), OutQuad(kFrame / 0.5), 1e-6) << "the first advance takes that frame's delta";
}

TEST_F(TweenTest, MadeDuringATickItWaitsForTheFollowingFrame) {
    Transform& box = Box();
    Frame();
    // Adding the component runs no Tick, so there is still time to set the action before the next
    // frame picks it up.
    box.gameObject().AddComponent<OnFirstTick>()->action = [&box] { Tweens::MoveX(box, 1, 0.5); };
    Frame(); // the tween is made in this frame's Tick, before the tween phase
    EXPECT_EQ(X(box), 0);
    Frame();
    EXPECT_NEAR(X(box), OutQuad(kFrame / 0.5), 1e-6);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsNotWhenMade) {
    Transform& box = Box();
    Calls calls;
    Watch(Tweens::MoveX(box, 10, 0.5).SetDelay(0.25).SetEase(Ease::Linear), calls);
    // The 0.25 s delay is 15 frames long, so these ten and the four below all fall inside it.
    Frames(10);
    box.SetLocalPosition({5, 0, 0}); // during the delay: this is where the tween must start from
    Frames(4);
    EXPECT_EQ(X(box), 5) << "the delay holds the value untouched";
    EXPECT_EQ(calls.start, 0);
    Frame(); // frame 15: 0.25 s have passed
    EXPECT_EQ(calls.start, 1);
    EXPECT_NEAR(X(box), 5, 1e-5);
    Frame();
    // One frame of the 30 has passed, measured from the moved start: 5 + 5/30 = 5.167. Had the
    // start been read at creation, the box would be at 10/30 instead.
    EXPECT_NEAR(X(box), 5 + 5 * (kFrame / 0.5), 1e-5);
    Frames(30);
    EXPECT_EQ(X(box), 10);
    EXPECT_EQ(calls.start, 1) << "OnStart fires once";
}

TEST_F(TweenTest, ThePartOfAFrameBeyondTheDelayCountsTowardsTheTween) {
    Transform& box = Box();
    Tweens::MoveX(box, 1, 0.5).SetDelay(0.11).SetEase(Ease::Linear);
    Frames(6);
    EXPECT_EQ(X(box), 0);
    // Starting the tween at zero on this frame would lose 0.00667 s; carried over, it gives
    // 0.00667 / 0.5 = 0.0133.
    Frame(); // 7/60 s: 0.00667 s past the delay
    EXPECT_NEAR(X(box), (7.0 / 60 - 0.11) / 0.5, 1e-6);
}

TEST_F(TweenTest, FinishesOnItsLastFrameExactlyOnTheEndValueThenFrees) {
    Transform& box = Box({0.1f, 0.2f, 0});
    const Vector3 end{0.7f, -0.3f, 0.3f};
    Calls calls;
    calls.orderUpdates = true;
    Ref<Tween> handle = Tweens::Move(box, end, 0.5).SetEase(Ease::InOutSine);
    Watch(*handle, calls);
    Frames(29);
    EXPECT_NE(box.localPosition(), end);
    EXPECT_EQ(calls.complete, 0);
    // Drops the "start" and the 29 updates so far, so that the list below holds the last frame
    // alone.
    calls.order.clear();
    Frame(); // 30 frames of 1/60 s: 0.5 s, however the float sum rounds
    // An exact comparison on purpose: start plus delta in floats may miss the end by a rounding
    // step, so the last advance has to land on the end value itself.
    EXPECT_EQ(box.localPosition(), end);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"update", "step", "complete", "kill"}));
    EXPECT_TRUE(handle == nullptr) << "auto-kill frees the tween at the end of the pass";
    Frames(5);
    EXPECT_EQ(calls.update, 30);
}

TEST_F(TweenTest, ATweenOfNoLengthLandsOnItsEndAtItsFirstAdvance) {
    Transform& box = Box();
    Calls calls;
    Watch(Tweens::MoveX(box, 4, 0).SetLoops(-1), calls);
    Frame();
    EXPECT_EQ(X(box), 4);
    EXPECT_EQ(calls.complete, 1) << "endless loops of nothing would never end; it plays once";
    uint64_t calledAt = 0;
    // A call with no delay still waits for the next tween pass instead of running here. One frame
    // has been played, so it fires in frame 2.
    Tweens::DelayedCall(0, [&] { calledAt = Time::frameCount(); });
    Frame();
    EXPECT_EQ(calledAt, 2u);
}

struct EaseAtFrame {
    Ease ease;
    int frames;
    float expected; // x of a 0 -> 2 move over 1 s, after `frames` frames
};

// The factor 2 is the distance moved. OutBack at half way is 1.0876975 * 2 = 2.175395, past the
// end, and InBack at 0.2 falls below the start, so neither may be clamped to the range of the
// move.
TEST_F(TweenTest, ValueIsStartPlusDeltaTimesTheEasedFraction) {
    const std::vector<EaseAtFrame> cases = {
        {Ease::Linear, 12, 0.4f},           {Ease::OutQuad, 30, 1.5f},  {Ease::InCubic, 30, 0.25f},
        {Ease::OutBack, 30, 2.175395f},     {Ease::InBack, 12, -0.09290112f},
        {Ease::InOutQuad, 42, 1.64f},
    };
    for (const auto& c : cases) {
        Transform& box = Box();
        Tweens::MoveX(box, 2, 1.0).SetEase(c.ease);
        Frames(c.frames);
        EXPECT_NEAR(X(box), c.expected, 1e-5) << "ease " << static_cast<int>(c.ease);
        // Ends the unfinished tween, and the frame after it lets the pass free it, so each case
        // begins with no tween left over.
        Tweens::KillAll();
        Frame();
    }
}

TEST_F(TweenTest, RelativeEndIsTheStartReadAtTheFirstAdvancePlusTheValue) {
    Transform& box = Box({2, 0, 0});
    Tweens::MoveX(box, 3, 0.2).SetRelative();
    // Moved after creation but before the first advance, so the end is 4 + 3 = 7; an end fixed at
    // creation would be 5.
    box.SetLocalPosition({4, 0, 0});
    Frames(12);
    EXPECT_EQ(X(box), 7);
}

// --- loops ---

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    // Pairs of frame number and expected x, in rising frame order, because the test runs just the
    // difference between neighbours. The last pair must be the frame on which the tween completes.
    std::vector<std::pair<int, float>> xAtFrame; // 0 -> 1 over 0.5 s, linear
    int steps, completes;
};

// With 30 frames a cycle, yoyo at frame 36 is 6 frames into the way back, 1 - 6/30 = 0.8, and
// incremental at frame 45 is one whole cycle plus half of the next, 1.5. The final frame does not
// wrap round: restart shows 1 at frame 60, not 0.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    const std::vector<LoopCase> cases = {
        // A restart cycle begins on the very frame the last one ended: that frame shows the start again.
        {"restart", LoopType::Restart, 2, {{15, 0.5f}, {30, 0}, {33, 0.1f}, {45, 0.5f}, {60, 1}}, 2, 1},
        {"yoyo A->B->A", LoopType::Yoyo, 2, {{15, 0.5f}, {30, 1}, {36, 0.8f}, {45, 0.5f}, {60, 0}}, 2, 1},
        {"incremental", LoopType::Incremental, 3, {{30, 1}, {45, 1.5f}, {60, 2}, {75, 2.5f}, {90, 3}}, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& box = Box();
        Calls calls;
        Watch(Tweens::MoveX(box, 1, 0.5).SetEase(Ease::Linear).SetLoops(c.loops, c.type), calls);
        int frame = 0;
        for (const auto& [at, x] : c.xAtFrame) {
            Frames(at - frame);
            frame = at;
            EXPECT_NEAR(X(box), x, 1e-5) << "frame " << at;
        }
        EXPECT_EQ(X(box), c.xAtFrame.back().second) << "the last cycle ends exactly";
        EXPECT_EQ(calls.step, c.steps);
        EXPECT_EQ(calls.complete, c.completes);
        // Another cycle's worth of frames, to show that a finished tween neither moves its target
        // nor completes again.
        Frames(30);
        EXPECT_EQ(X(box), c.xAtFrame.back().second);
        EXPECT_EQ(calls.complete, c.completes);
    }
}

TEST_F(TweenTest, YoyoPlaysTheSameEaseBackwards) {
    Transform& box = Box();
    Tweens::MoveX(box, 1, 0.5).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frames(10); // a third into the first cycle
    EXPECT_NEAR(X(box), 1.0f / 9, 1e-5);
    Frames(30); // a third into the second: the first cycle's two-thirds point, played back
    // Frame 40 is 10 frames into the way back, so the time to ease is 2/3 and InQuad gives 4/9.
    // Easing the return trip afresh from B would give 1 - 1/9 = 8/9.
    EXPECT_NEAR(X(box), 4.0f / 9, 1e-5);
}

TEST_F(TweenTest, DelayComesOnlyBeforeTheFirstCycle) {
    Transform& box = Box();
    Tweens::MoveX(box, 1, 0.25).SetEase(Ease::Linear).SetDelay(0.5).SetLoops(2);
    // 30 frames of delay, 15 for the first cycle and 3 of the second: 3/15 = 0.2. A delay before
    // each cycle would still be holding the second one back.
    Frames(30 + 15 + 3);
    EXPECT_NEAR(X(box), 0.2f, 1e-5) << "the second cycle follows the first at once";
}

TEST_F(TweenTest, EndlessLoopsStepForeverAndNeverComplete) {
    Transform& box = Box();
    Calls calls;
    Tween& t = Tweens::MoveX(box, 1, 0.25).SetLoops(-1, LoopType::Yoyo);
    Watch(t, calls);
    Frames(600);
    // 600 frames are 10 s, or 40 cycles of 0.25 s. The two frames run after Complete are too few
    // to end another cycle, so the count has to stay at 40 below.
    EXPECT_EQ(calls.step, 40);
    EXPECT_EQ(calls.complete, 0);
    t.Complete();
    Frames(2);
    EXPECT_EQ(calls.complete, 0) << "Complete means nothing to an endless tween";
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(calls.step, 40);
}

// --- control ---

TEST_F(TweenTest, KillStopsWhereItIsAndFiresOnlyOnKill) {
    Transform& box = Box();
    Calls calls;
    Ref<Tween> t = Tweens::MoveX(box, 1, 0.5);
    Watch(*t, calls);
    Frames(10);
    const float where = X(box);
    calls.order.clear();
    t->Kill();
    // Killing takes effect at once, but the tween itself stays readable until a later pass frees
    // it, which is why the handle is tested for null only after more frames.
    EXPECT_FALSE(t->IsActive());
    Frames(40);
    EXPECT_EQ(X(box), where);
    EXPECT_EQ(calls.order, std::vector<std::string>{"kill"});
    EXPECT_TRUE(t == nullptr);
}

TEST_F(TweenTest, RewindingATargetPutsItBackAndStopsItsTweens) {
    Transform& box = Box({0.5f, 0, 0});
    Transform& other = Box();
    Tweens::MoveX(box, 2, 0.5);
    Tweens::MoveY(box, 3, 0.5);
    Tweens::MoveX(other, 1, 0.5);
    Frames(10);

    // The count covers both tweens of this target. Each restores its own axis, x to 0.5 and y to
    // 0, and the tween on `other` plays on to its end.
    EXPECT_EQ(Tweens::Rewind(box), 2);
    EXPECT_EQ(box.localPosition(), (Vector3{0.5f, 0, 0}));
    EXPECT_FALSE(Tweens::IsTweening(box));
    Frames(40);
    EXPECT_EQ(box.localPosition(), (Vector3{0.5f, 0, 0}));
    EXPECT_FLOAT_EQ(X(other), 1);
}

TEST_F(TweenTest, KillWithCompleteLandsOnTheEndFirst) {
    Transform& box = Box();
    Calls calls;
    Tween& t = Tweens::MoveX(box, 1, 0.5);
    Watch(t, calls);
    Frames(10);
    calls.order.clear();
    t.Kill(true);
    // No frame runs between Kill and this check: the jump to the end and its callbacks happen
    // inside the call.
    EXPECT_EQ(X(box), 1);
    EXPECT_EQ(calls.order, (std::vector<std::string>{"step", "complete", "kill"}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenDuringTheDelay) {
    Transform& box = Box({3, 0, 0});
    Calls calls;
    Ref<Tween> t = Tweens::MoveX(box, 1, 0.5).SetDelay(1).SetLoops(3, LoopType::Yoyo);
    Watch(*t, calls);
    Frames(5);
    // Five frames are far short of the 1 s delay, so the start has not been read yet. Complete has
    // to begin the tween first, hence one OnStart. An even number of yoyo cycles would end back on
    // 3.
    t->Complete();
    EXPECT_EQ(X(box), 1) << "three yoyo cycles end on B";
    EXPECT_EQ(calls.start, 1);
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(calls.kill, 1) << "auto-kill after completing";
    EXPECT_EQ(calls.step, 1) << "a jump passes the inner cycle ends silently";
}

TEST_F(TweenTest, WithoutAutoKillAFinishedTweenStaysForRewindAndRestart) {
    Transform& box = Box({2, 0, 0});
    Calls calls;
    // Without this the handle would read null after the 40 frames, and there would be nothing left
    // to rewind.
    Ref<Tween> t = Tweens::MoveX(box, 1, 0.5).SetAutoKill(false);
    Watch(*t, calls);
    Frames(40);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_EQ(calls.kill, 0);

    t->Rewind();
    EXPECT_EQ(X(box), 2) << "back to the start read at the first advance";
    EXPECT_EQ(calls.rewind, 1);
    Frames(10);
    EXPECT_EQ(X(box), 2) << "a rewound tween is paused";
    t->Rewind();
    EXPECT_EQ(calls.rewind, 1) << "nothing moved, so no OnRewind";

    t->Restart();
    Frames(30);
    EXPECT_EQ(X(box), 1);
    EXPECT_EQ(calls.start, 2) << "a replay starts anew";
    EXPECT_EQ(calls.complete, 2);
}

TEST_F(TweenTest, RewindMidwayRestoresTheStartAndRearmsTheDelay) {
    Transform& box = Box({2, 0, 0});
    Calls calls;
    Tween& t = Tweens::MoveX(box, 4, 0.5).SetDelay(0.1).SetLoops(3);
    Watch(t, calls);
    // 6 frames of delay and 34 of play, which is 4 frames into the second of three cycles.
    Frames(40); // into the second cycle
    t.Rewind();
    EXPECT_EQ(X(box), 2);
    EXPECT_EQ(t.CompletedLoops(), 0);
    EXPECT_EQ(t.Elapsed(), 0);
    EXPECT_EQ(calls.rewind, 1);
    // Rewind leaves the tween paused, so it needs Play to move again.
    t.Play();
    Frames(5);
    EXPECT_EQ(X(box), 2) << "the delay runs again";
    // One frame uses up the rest of the 0.1 s delay, then three cycles of 30 frames follow.
    Frames(1 + 90);
    EXPECT_EQ(X(box), 4);
    EXPECT_EQ(calls.complete, 1);
}

TEST_F(TweenTest, PausedTweensStandStillUntilPlayed) {
    Transform& box = Box();
    Tween& t = Tweens::MoveX(box, 1, 0.5).SetEase(Ease::Linear);
    Frames(6);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(20);
    EXPECT_NEAR(X(box), 0.2f, 1e-5);
    t.Play();
    Frames(6);
    EXPECT_NEAR(X(box), 0.4f, 1e-5);
}

// --- clocks ---

TEST_F(TweenTest, IndependentTimeRunsAtTimeScaleZeroWhileScaledTimeStands) {
    Transform& scaled = Box();
    Transform& independent = Box();
    Tweens::MoveX(scaled, 1, 0.5).SetEase(Ease::Linear);
    Tweens::MoveX(independent, 1, 0.5).SetEase(Ease::Linear).SetIndependentTime();
    app->SetTimeScale(0);
    Frames(15);
    EXPECT_EQ(X(scaled), 0);
    EXPECT_NEAR(X(independent), 0.5f, 1e-5);
    app->SetTimeScale(0.5);
    Frames(15);
    // 15 frames at half speed are 0.125 s, a quarter of the move. The independent tween took full
    // frames in both stretches and has had its 30.
    EXPECT_NEAR(X(scaled), 0.25f, 1e-5);
    EXPECT_EQ(X(independent), 1);
}

TEST_F(TweenTest, TweenTimeScaleMultipliesItsClockIncludingTheDelay) {
    Transform& box = Box();
    Calls calls;
    Watch(Tweens::MoveX(box, 1, 0.5).SetDelay(0.5).SetTimeScale(2), calls);
    // Delay and move make 1 s of the tween's own time, which at double speed takes 30 frames. If
    // the scale skipped the delay, it would need 45.
    Frames(29);
    EXPECT_EQ(calls.complete, 0);
    Frame();
    EXPECT_EQ(calls.complete, 1);
    EXPECT_EQ(X(box), 1);
}

TEST_F(TweenTest, LateTweensAdvanceAfterLateTickNormalOnesBeforeIt) {
    Transform& normal = Box();
    Transform& late = Box();
    auto* normalProbe = normal.gameObject().AddComponent<XProbe>();
    auto* lateProbe = late.gameObject().AddComponent<XProbe>();
    Tweens::MoveX(normal, 1, 0.5).SetEase(Ease::Linear);
    Tweens::MoveX(late, 1, 0.5).SetEase(Ease::Linear).SetLate();
    Frame();
    const float step = static_cast<float>(kFrame / 0.5);
    // The four readings fix the order inside a frame: Tick, normal tweens, LateTick, late tweens.
    // The late box has moved by the end of the frame, but its own LateTick did not see it.
    EXPECT_EQ(normalProbe->inTick, 0);
    EXPECT_NEAR(normalProbe->inLateTick, step, 1e-6);
    EXPECT_EQ(lateProbe->inLateTick, 0);
    EXPECT_NEAR(X(late), step, 1e-6);
}

// --- targets and handles ---

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsQuietly) {
    Transform& moving = Box();
    Transform& waiting = Box();
    Calls movingCalls, waitingCalls;
    Ref<Tween> a = Tweens::Move(moving, {1, 1, 0}, 0.5);
    // Still in its 1 s delay when its target goes, so its list should hold a kill without any
    // start, although that list is never cleared.
    Ref<Tween> b = Tweens::Scale(waiting, 2.0f, 0.5).SetDelay(1);
    Watch(*a, movingCalls);
    Watch(*b, waitingCalls);
    Frames(10);
    movingCalls.order.clear();
    DestroyObject(&moving.gameObject());
    DestroyObject(&waiting.gameObject());
    Frames(60);
    EXPECT_EQ(movingCalls.order, std::vector<std::string>{"kill"});
    EXPECT_EQ(waitingCalls.order, std::vector<std::string>{"kill"});
    EXPECT_TRUE(a == nullptr);
    EXPECT_TRUE(b == nullptr);
    EXPECT_EQ(Tweens::Manager().Count(), 0u);
}

TEST_F(TweenTest, AHandleReadsNullOnceTheTweenIsFreed) {
    Transform& box = Box();
    Ref<Tween> t = Tweens::MoveX(box, 1, 0.5);
    t->Kill();
    ASSERT_TRUE(t) << "freed at the next pass, so a caller may still read it now";
    EXPECT_FALSE(t->IsActive());
    Frame();
    EXPECT_FALSE(t);
    EXPECT_THROW(t->Kill(), NullReferenceError);
}

TEST_F(TweenTest, KillingTheTweensOfOneTargetLeavesTheOthers) {
    Transform& a = Box();
    Transform& b = Box();
    Tweens::MoveX(a, 1, 0.5);
    Tweens::Scale(a, 2.0f, 0.5);
    Tweens::MoveX(b, 1, 0.5);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Returns how many tweens were killed. No frame has run yet, so the box must keep its first
    // position and scale.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Frames(30);
    EXPECT_EQ(X(a), 0);
    EXPECT_EQ(a.localScale(), Vector3::one());
    EXPECT_EQ(X(b), 1);
}

TEST_F(TweenTest, KillingFromInsideItsOwnCallbackIsSafe) {
    Transform& box = Box();
    // Declared before the tween is made because the callback captures the handle by reference. It
    // is filled by the assignment below, well before the first update can run.
    Ref<Tween> t;
    int updates = 0;
    t = Tweens::MoveX(box, 1, 0.5).OnUpdate([&] {
        if (++updates == 3) t->Kill();
    });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(t);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndPlayGoesOn) {
    Transform& box = Box();
    // Empties the capture so that a message from an earlier test cannot satisfy the check below.
    LogCapture::Clear();
    Tweens::MoveX(box, 1, 0.5).OnStart([] { throw std::runtime_error("bad start"); });
    Frames(30);
    EXPECT_TRUE(LogCapture::Contains("bad start"));
    EXPECT_EQ(X(box), 1);
}

// --- shortcuts and values ---

struct RotateCase {
    const char* name;
    float from, to;
    RotateMode mode;
    float atHalf, atEnd; // linear, so half way is the middle of the turn taken
};

// Angles are not wrapped into 0..360. From 350 to 10 the short way is +20, so the turn ends on 370
// and passes 360 half way; Beyond360 takes the plain difference of -340 and passes 180.
TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    const std::vector<RotateCase> cases = {
        {"forward across 360", 350, 10, RotateMode::Shortest, 360, 370},
        {"backward across 0", 10, 350, RotateMode::Shortest, 0, -10},
        {"as given", 0, 720, RotateMode::Beyond360, 360, 720},
        {"as given backwards", 350, 10, RotateMode::Beyond360, 180, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& box = Box();
        box.SetLocalEulerAngles({15, 25, c.from});
        Tweens::Rotate(box, c.to, 0.5, c.mode).SetEase(Ease::Linear);
        Frames(15);
        EXPECT_NEAR(box.eulerAngles().z, c.atHalf, 1e-3);
        Frames(15);
        EXPECT_FLOAT_EQ(box.eulerAngles().z, c.atEnd);
        EXPECT_EQ(box.eulerAngles().x, 15) << "a turn about the view axis leaves x and y";
        EXPECT_EQ(box.eulerAngles().y, 25);
    }
}

TEST_F(TweenTest, SingleAxisMovesLeaveTheOtherAxesToOthers) {
    Transform& box = Box({0, 0, 5});
    Tweens::MoveX(box, 1, 0.5);
    // Ends at frame 21, while the x move is still running. If either tween wrote the whole
    // position from its own start, it would undo the other's axis.
    Tweens::MoveY(box, -2, 0.25).SetDelay(0.1);
    Frames(30);
    EXPECT_EQ(box.position(), Vector3(1, -2, 5));
}

TEST_F(TweenTest, WorldMovesUnderAMovedParentEndAtTheWorldPoint) {
    auto* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = GameObject::Create("child", parent);
    // The target is a world point, so the child's local x has to become (12 - 10) / 2 = 1 under
    // the shifted and doubled parent.
    Tweens::Move(child->transform(), {12, 4, 0}, 0.5);
    Frames(30);
    EXPECT_NEAR(child->transform().position().x, 12, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 4, 1e-5);
    EXPECT_NEAR(child->transform().localPosition().x, 1, 1e-5);
}

TEST_F(TweenTest, UniformScaleSetsAllThreeAxes) {
    Transform& box = Box();
    box.SetLocalScale({1, 2, 3});
    Tweens::Scale(box, 0.5f, 0.3);
    Frames(18);
    EXPECT_EQ(box.localScale(), Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(TweenTest, GenericTweensFadeAnAlphaThroughGetterAndSetter) {
    auto* faded = GameObject::Create("panel")->AddComponent<Faded>();
    Calls calls;
    // The shape a fade of a sprite, an image or a fading group takes.
    Watch(Tweens::To<float>(
              faded, [faded] { return faded->alpha; }, [faded](float a) { faded->alpha = a; }, 0.0f, 0.5)
              .SetEase(Ease::Linear),
          calls);
    Frames(15);
    EXPECT_NEAR(faded->alpha, 0.5f, 1e-5);
    Frames(15);
    EXPECT_EQ(faded->alpha, 0);
    EXPECT_EQ(calls.complete, 1);

    // Destroying the faded component (not its object) ends the fade too.
    Ref<Tween> again = Tweens::To<float>(
        faded, [faded] { return faded->alpha; }, [faded](float a) { faded->alpha = a; }, 1.0f, 0.5);
    Frames(5);
    // Getter and setter hold a bare pointer to the component, so the tween must stop calling them
    // once it is gone. The first argument to To names the object whose life the tween follows.
    DestroyImmediate(faded);
    Frames(30);
    EXPECT_FALSE(again);
}

TEST_F(TweenTest, AlphaTweensMoveOnlyTheAlphaOfAColour) {
    auto* faded = GameObject::Create("sprite")->AddComponent<Faded>();
    Tweens::ToAlpha(
        faded, [faded] { return faded->color; }, [faded](Color c) { faded->color = c; }, 0.25f, 0.5)
        .SetEase(Ease::Linear);
    Frames(15);
    // The red survives only if the tween reads the colour anew at each advance and replaces its
    // alpha. Writing back the colour seen at the start would return red to 0.2.
    faded->color.r = 1; // tinted meanwhile by something else
    Frames(15);
    EXPECT_EQ(faded->color, Color(1, 0.4f, 0.6f, 0.25f));
}

TEST_F(TweenTest, ColourTweensBlendEveryChannel) {
    Color c{0, 0, 0, 1};
    Tweens::To<Color>(nullptr, [&c] { return c; }, [&c](Color v) { c = v; }, Color(1, 0.5f, 0.25f, 0), 1.0)
        .SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(c.r, 0.5f, 1e-5);
    EXPECT_NEAR(c.g, 0.25f, 1e-5);
    EXPECT_NEAR(c.b, 0.125f, 1e-5);
    EXPECT_NEAR(c.a, 0.5f, 1e-5);
    Frames(30);
    EXPECT_EQ(c, Color(1, 0.5f, 0.25f, 0));
}

// --- Catmull-Rom paths ---

TEST(TweenPath, PointsFollowTheCatmullRomFormulaWithOpenEnds) {
    // Worked by hand: the point before the first waypoint is the first waypoint itself; the point past
    // the last continues the last segment, here (3, 2).
    const CatmullRomPath path({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
    // With two segments, 0.25 is the middle of the first, where the formula becomes (-p0 + 9*p1 +
    // 9*p2 - p3) / 16. With p0 = p1 = (0, 0), p2 = (1, 0) and p3 = (2, 1), this gives (7/16,
    // -1/16).
    const Vector3 firstMiddle = path.PointAt(0.25);
    const Vector3 secondMiddle = path.PointAt(0.75);
    EXPECT_NEAR(firstMiddle.x, 0.4375f, 1e-6);
    EXPECT_NEAR(firstMiddle.y, -0.0625f, 1e-6);
    EXPECT_NEAR(secondMiddle.x, 1.5f, 1e-6);
    EXPECT_NEAR(secondMiddle.y, 0.4375f, 1e-6);
    EXPECT_EQ(path.PointAt(0.5), Vector3(1, 0, 0)) << "the curve passes through every waypoint";
}

TEST_F(TweenTest, PathStartsFromWhereTheObjectIsAndEndsOnTheLastWaypoint) {
    Transform& box = Box({-3, 0, 0});
    Ref<Tween> t = Tweens::Path(box, {{0, 0, 0}, {0, 4, 0}, {1, 4, 0}}, 1.0).SetEase(Ease::Linear).SetAutoKill(false);
    // A tween reads its start at its first advance, so one frame has to run before the waypoints
    // are examined.
    Frame();
    auto* path = dynamic_cast<PathTween*>(t.Get());
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->Path().Waypoints().size(), 4u) << "the start was not a waypoint, so it was put in front";
    EXPECT_EQ(path->Path().Waypoints().front(), Vector3(-3, 0, 0));
    Frames(59);
    EXPECT_EQ(box.position(), Vector3(1, 4, 0));
}

TEST_F(TweenTest, PathAlreadyAtItsFirstWaypointAddsNoPoint) {
    Transform& box = Box({0, 0, 0});
    Ref<Tween> t = Tweens::Path(box, {{0, 0, 0}, {2, 0, 0}}, 1.0);
    Frame();
    // Putting the start in front here would give three points, the first two equal, and so a
    // segment of no length.
    EXPECT_EQ(dynamic_cast<PathTween*>(t.Get())->Path().Waypoints().size(), 2u);
}

TEST_F(TweenTest, PathMovesAtConstantSpeedOverUnevenSegments) {
    // Segments of length 1, 2 and 1.4: by the curve's own parameter the box would change speed twice.
    Transform& box = Box({0, 0, 0});
    Tweens::Path(box, {{1, 0, 0}, {3, 0, 0}, {4, 1, 0}}, 1.0).SetEase(Ease::Linear);
    std::vector<float> steps;
    float total = 0;
    Vector3 last = box.position();
    for (int i = 0; i < 60; ++i) {
        Frame();
        // Measures the straight distance covered in each frame, slightly less than the arc where
        // the path bends; the 3% allowance leaves room for that. Stepping by the curve's parameter
        // would spend 20 frames on each segment, about 0.05, 0.1 and 0.07 a frame, far outside it.
        steps.push_back(Vector3::Distance(last, box.position()));
        total += steps.back();
        last = box.position();
    }
    const float mean = total / 60;
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], mean, mean * 0.03f) << "frame " << i + 1;
}

} // namespace

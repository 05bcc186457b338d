/*
 * Drives sequences of tweens through simulated frames and compares transforms, callback frames and
 * handles with values worked out from the timeline. A test chains tweens, intervals and callbacks
 * into a sequence, steps the clock with Frame or Frames, then reads the box back. Time is counted
 * at sixty frames a second, so 15 frames make 0.25 s. A sequence has to be filled before its first
 * frame, because once started it refuses further tweens.
 */
#include "fixtures/TweenFixture.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class TweenSequenceTest : public TweenFixture {
protected:
    // Linear ease replaces the default OutQuad, so an expected position is simply the distance
    // times elapsed time over duration.
    static Tween& LinearX(Transform& t, float to, double d) { return Tweens::MoveX(t, to, d).SetEase(Ease::Linear); }
    static Tween& LinearY(Transform& t, float to, double d) { return Tweens::MoveY(t, to, d).SetEase(Ease::Linear); }
    static uint64_t Now() { return Time::frameCount(); }
};

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalAndCallbackLandOnTheirTimes) {
    Transform& box = Box();
    uint64_t calledAt = 0;
    Sequence& s = Tweens::NewSequence();
    // The handle reads null after the sequence is freed, whereas the plain reference s must not be
    // used from then on.
    const Ref<Sequence> handle = s;
    s.Append(LinearX(box, 1, 0.5))                                         // 0.00 - 0.50
        .Join(Tweens::Scale(box, 2.0f, 0.25).SetEase(Ease::Linear))        // 0.00 - 0.25
        .AppendInterval(0.25)                                              // 0.50 - 0.75
        .AppendCallback([&] { calledAt = Now(); })                         // 0.75
        .Append(LinearY(box, 1, 0.25))                                     // 0.75 - 1.00
        .Insert(0.25, Tweens::LocalRotate(box, 90, 0.5).SetEase(Ease::Linear)); // 0.25 - 0.75
    // The length is the furthest end on the timeline: 0.5 + 0.25 + 0 + 0.25 s. The inserted
    // rotation ends at 0.75 s and adds nothing.
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);

    Frames(15);
    EXPECT_NEAR(X(box), 0.5f, 1e-5);
    EXPECT_EQ(box.localScale(), Vector3(2, 2, 2)) << "the joined tween ran alongside and ended";
    EXPECT_NEAR(box.localEulerAngles().z, 0, 1e-4) << "the inserted one begins at 0.25 s";
    // Frame 30 is 0.5 s: the x move is done and the rotation, begun at 0.25 s, is halfway to 90.
    Frames(15);
    EXPECT_EQ(X(box), 1);
    EXPECT_NEAR(box.localEulerAngles().z, 45, 1e-4);
    Frames(14);
    EXPECT_EQ(calledAt, 0u);
    Frame();
    EXPECT_EQ(calledAt, 45u) << "0.75 s: 45 frames";
    EXPECT_EQ(box.localEulerAngles().z, 90);
    EXPECT_NEAR(Y(box), 0, 1e-5);
    Frames(15);
    EXPECT_EQ(Y(box), 1);
    EXPECT_FALSE(handle) << "finished and freed";
}

TEST_F(TweenSequenceTest, JoinFollowsTheLastIntervalOrCallbackToo) {
    Transform& box = Box();
    Sequence& s = Tweens::NewSequence();
    // The join takes the interval's start, 0.5 s, not its end, so the y move ends at 0.75 s and
    // the length stays 1.0.
    s.Append(LinearX(box, 1, 0.5)).AppendInterval(0.5).Join(LinearY(box, 1, 0.25));
    // The z move runs from 0.1 to 0.2 s; frame 9 is 0.15 s, its middle.
    s.InsertCallback(0.1, [] {}).Join(Tweens::LocalMoveZ(box, 1, 0.1).SetEase(Ease::Linear));
    EXPECT_DOUBLE_EQ(s.Duration(), 1.0);
    Frames(9);
    EXPECT_NEAR(box.localPosition().z, 0.5f, 1e-5) << "joined at the callback's place, 0.1 s";
    Frames(27);
    EXPECT_NEAR(Y(box), 0.4f, 1e-5) << "joined at the interval's start, 0.5 s";
}

TEST_F(TweenSequenceTest, ANestedTweenReadsItsStartWhenTheSequenceReachesIt) {
    Transform& box = Box();
    Sequence& s = Tweens::NewSequence();
    s.Append(LinearX(box, 1, 0.5)).Append(LinearX(box, 3, 0.5));
    s.Insert(0.5, LinearY(box, 5, 0.5));
    Frames(10);
    box.SetLocalPosition({X(box), 1, 0}); // y, not yet reached, is moved by someone else
    // Frame 45 is 0.75 s, halfway through both later moves: x is between 1 and 3, y between 1 and
    // 5. Starts read at creation would give 1.5 and 2.5 instead.
    Frames(35);
    EXPECT_NEAR(X(box), 2, 1e-5) << "the second move starts where the first ended";
    EXPECT_NEAR(Y(box), 3, 1e-5) << "and the y move from where y was when reached";
    Frames(15);
    EXPECT_EQ(box.localPosition(), Vector3(3, 5, 0));
}

TEST_F(TweenSequenceTest, TheSequenceEaseBendsTheWholeTimeline) {
    Transform& a = Box();
    Transform& b = Box();
    Tweens::NewSequence().Append(LinearX(a, 1, 1.0)).SetEase(Ease::InQuad);
    // Halfway, the sequence's InQuad turns 0.5 into 0.25, which is x for the linear move above.
    // Here OutQuad is applied on top of that: 0.25 * 1.75 = 0.4375.
    Tweens::NewSequence().Append(Tweens::MoveX(b, 1, 1.0).SetEase(Ease::OutQuad)).SetEase(Ease::InQuad);
    Frames(30);
    EXPECT_NEAR(X(a), 0.25f, 1e-5);
    EXPECT_NEAR(X(b), 0.4375f, 1e-5) << "the nested ease applies to the time the sequence gives it";
}

TEST_F(TweenSequenceTest, ANestedDelayBecomesTimeOnTheTimelineAndEndlessLoopsCountOnce) {
    Transform& box = Box();
    Sequence& s = Tweens::NewSequence();
    // The timeline is 0.25 s of delay, 0.25 s of x and one 0.25 s pass of y.
    s.Append(LinearX(box, 1, 0.25).SetDelay(0.25)).Append(LinearY(box, 1, 0.25).SetLoops(-1));
    EXPECT_DOUBLE_EQ(s.Duration(), 0.75);
    int completes = 0;
    s.OnComplete([&] { ++completes; });
    Frames(15);
    EXPECT_NEAR(X(box), 0, 1e-5);
    Frames(15);
    EXPECT_EQ(X(box), 1);
    Frames(15);
    EXPECT_EQ(Y(box), 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, CallbacksFireOncePerPassIncludingOneAtTheStart) {
    Transform& box = Box();
    std::vector<std::pair<std::string, uint64_t>> log;
    Sequence& s = Tweens::NewSequence();
    s.InsertCallback(0, [&] { log.emplace_back("at 0", Now()); })
        .Append(LinearX(box, 1, 0.5)
                    .OnStart([&] { log.emplace_back("move start", Now()); })
                    .OnComplete([&] { log.emplace_back("move complete", Now()); }))
        .InsertCallback(0.2, [&] { log.emplace_back("at 0.2", Now()); })
        .OnComplete([&] { log.emplace_back("sequence complete", Now()); });
    Frames(40);
    // Order counts within a frame as well: at frame 1 the callback comes before the move's start,
    // and at frame 30 the nested completion before the sequence's. 0.2 s is frame 12.
    const std::vector<std::pair<std::string, uint64_t>> expected = {
        {"at 0", 1}, {"move start", 1}, {"at 0.2", 12}, {"move complete", 30}, {"sequence complete", 30}};
    EXPECT_EQ(log, expected);
}

struct SequenceLoopCase {
    const char* name;
    LoopType type;
    std::vector<std::pair<int, Vector3>> at; // x then y, 0.25 s each, two loops
};

TEST_F(TweenSequenceTest, SequencesLoopAsOneTween) {
    // One cycle is 30 frames. At yoyo frame 38 the timeline has run 8 frames back, so y is 1 -
    // 8/15 = 7/15. On restart, frame 33 is 3 frames into a new cycle: x is 3/15 and y is back at
    // 0.
    const std::vector<SequenceLoopCase> cases = {
        {"yoyo", LoopType::Yoyo, {{15, {1, 0, 0}}, {30, {1, 1, 0}}, {38, {1, 7.0f / 15, 0}}, {45, {1, 0, 0}},
                                  {51, {0.6f, 0, 0}}, {60, {0, 0, 0}}}},
        {"restart", LoopType::Restart, {{15, {1, 0, 0}}, {29, {1, 14.0f / 15, 0}}, {33, {0.2f, 0, 0}},
                                        {45, {1, 0, 0}}, {60, {1, 1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& box = Box();
        int ticks = 0, steps = 0, completes = 0;
        Sequence& s = Tweens::NewSequence();
        // A yoyo passes this callback at 0.1 s going forward and at 0.9 s coming back, hence two
        // ticks there too.
        s.Append(LinearX(box, 1, 0.25)).Append(LinearY(box, 1, 0.25)).InsertCallback(0.1, [&] { ++ticks; });
        s.SetLoops(2, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        int frame = 0;
        for (const auto& [when, where] : c.at) {
            Frames(when - frame);
            frame = when;
            EXPECT_NEAR(box.localPosition().x, where.x, 1e-5) << "frame " << when;
            EXPECT_NEAR(box.localPosition().y, where.y, 1e-5) << "frame " << when;
        }
        EXPECT_EQ(box.localPosition(), c.at.back().second);
        EXPECT_EQ(ticks, 2) << "the callback fires in each cycle";
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenSequenceTest, SequencesNestInSequences) {
    Transform& box = Box();
    Sequence& inner = Tweens::NewSequence();
    inner.Append(LinearX(box, 1, 0.25)).Append(LinearY(box, 1, 0.25));
    Sequence& outer = Tweens::NewSequence();
    // One outer cycle is 0.25 + 0.5 = 0.75 s. Frame 30 falls in the middle of the inner sequence,
    // frame 45 on the turn, and frame 90 back at the start.
    outer.AppendInterval(0.25).Append(inner).SetLoops(2, LoopType::Yoyo);
    EXPECT_TRUE(inner.IsSequenced());
    Frames(30);
    EXPECT_EQ(box.localPosition(), Vector3(1, 0, 0));
    Frames(15);
    EXPECT_EQ(box.localPosition(), Vector3(1, 1, 0));
    Frames(45);
    EXPECT_EQ(box.localPosition(), Vector3(0, 0, 0));
}

TEST_F(TweenSequenceTest, PrependIntervalPushesEverythingLater) {
    Transform& box = Box();
    uint64_t calledAt = 0;
    // Prepending shifts what is already placed: the move now covers 0.25 to 0.5 s and the callback
    // goes from 0.1 to 0.35 s, which is frame 21.
    Tweens::NewSequence()
        .Append(LinearX(box, 1, 0.25))
        .InsertCallback(0.1, [&] { calledAt = Now(); })
        .PrependInterval(0.25);
    Frames(15);
    EXPECT_NEAR(X(box), 0, 1e-5);
    Frames(15);
    EXPECT_EQ(X(box), 1);
    EXPECT_EQ(calledAt, 21u);
}

TEST_F(TweenSequenceTest, KillingASequenceStopsWhatItHoldsAndFiresOnlyItsOnKill) {
    Transform& box = Box();
    std::vector<std::string> log;
    Ref<Tween> nested = LinearX(box, 1, 0.5).OnKill([&] { log.push_back("nested kill"); });
    Ref<Sequence> s = Tweens::NewSequence();
    s->Append(*nested)
        .AppendCallback([&] { log.push_back("callback"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("sequence kill"); });
    Frames(10);
    const float where = X(box);
    s->Kill();
    EXPECT_FALSE(nested->IsActive());
    Frames(30);
    EXPECT_EQ(X(box), where);
    EXPECT_EQ(log, std::vector<std::string>{"sequence kill"});
    EXPECT_FALSE(s);
    EXPECT_FALSE(nested) << "freed with its sequence";
}

TEST_F(TweenSequenceTest, ANestedTweenIgnoresControlsAndItsOwnTimeSettings) {
    Transform& box = Box();
    Tween& nested = LinearX(box, 1, 0.5);
    Tweens::NewSequence().Append(nested);
    // These three are called after the hand-over, when only the sequence may drive the tween; x
    // still reaches half at frame 15.
    nested.Pause();
    nested.Kill();
    nested.Complete();
    Frames(15);
    EXPECT_NEAR(X(box), 0.5f, 1e-5);
    EXPECT_TRUE(nested.IsActive());
    EXPECT_EQ(Tweens::Manager().Count(), 1u) << "the manager sees only the sequence";
}

TEST_F(TweenSequenceTest, RewindPutsEveryValueBackInReverseOrderAndReplaysCallbacks) {
    Transform& box = Box({-1, 0, 0});
    int calls = 0, rewinds = 0;
    // Auto-kill is switched off below, so the handle outlives the finish at frame 30 and can be
    // rewound.
    Ref<Sequence> s = Tweens::NewSequence();
    s->Append(LinearX(box, 1, 0.25))
        .Append(LinearX(box, 3, 0.25))
        .Join(LinearY(box, 2, 0.25))
        .AppendCallback([&] { ++calls; })
        .SetAutoKill(false)
        .OnRewind([&] { ++rewinds; });
    Frames(40);
    EXPECT_EQ(box.localPosition(), Vector3(3, 2, 0));
    // Undoing runs from last to first: the second x move puts back 1, then the first puts back -1.
    // The other order would leave the box at 1.
    s->Rewind();
    EXPECT_EQ(box.localPosition(), Vector3(-1, 0, 0)) << "the first move's start, not the second's";
    EXPECT_EQ(rewinds, 1);
    s->Restart();
    Frames(20);
    EXPECT_NEAR(X(box), 5.0f / 3, 1e-5);
    Frames(10);
    EXPECT_EQ(box.localPosition(), Vector3(3, 2, 0));
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenSequenceTest, CompleteJumpsToTheEndWithoutTheInnerCallbacks) {
    Transform& box = Box();
    int inner = 0, completes = 0;
    Sequence& s = Tweens::NewSequence();
    s.Append(LinearX(box, 1, 0.5).OnComplete([&] { ++inner; }))
        .AppendCallback([&] { ++inner; })
        .Append(LinearY(box, 1, 0.5))
        .OnComplete([&] { ++completes; });
    Frame();
    s.Complete();
    EXPECT_EQ(box.localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, AStartedSequenceTakesNothingMore) {
    Transform& box = Box();
    Sequence& s = Tweens::NewSequence();
    s.Append(LinearX(box, 1, 0.25));
    Frame();
    Tween& late = LinearY(box, 1, 0.25);
    s.Append(late);
    EXPECT_FALSE(late.IsSequenced());
    EXPECT_DOUBLE_EQ(s.Duration(), 0.25);
    // Made after frame 1, the refused tween first advances in frame 2 and needs all 15 of these
    // frames for its 0.25 s.
    Frames(15);
    EXPECT_EQ(box.localPosition(), Vector3(1, 1, 0)) << "refused, it plays on its own";
}

TEST_F(TweenSequenceTest, ANestedTweenWhoseTargetDiesLeavesTheRestPlaying) {
    Transform& doomed = Box();
    Transform& survivor = Box();
    int kills = 0, completes = 0;
    Tweens::NewSequence()
        .Append(LinearX(doomed, 1, 0.5).OnKill([&] { ++kills; }))
        .Join(LinearX(survivor, 1, 0.5))
        .OnComplete([&] { ++completes; });
    Frames(5);
    DestroyObject(&doomed.gameObject());
    Frames(30);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(X(survivor), 1);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, DelayedCallsFireOnTimeAndMayIgnoreTimeScale) {
    uint64_t scaled = 0, independent = 0;
    Tweens::DelayedCall(0.5, [&] { scaled = Now(); });
    Tweens::DelayedCall(0.5, [&] { independent = Now(); }).SetIndependentTime();
    // Set before the first frame, so the scaled clock gains nothing for 40 frames and its call
    // falls at 40 + 30 = 70.
    app->SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(scaled, 0u);
    EXPECT_EQ(independent, 30u);
    app->SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(scaled, 70u);
}

} // namespace

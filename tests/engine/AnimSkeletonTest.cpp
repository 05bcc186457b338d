/*
 * Drives SkeletonAnimation through simulated frames of fixed length and checks when it completes,
 * whom it tells and how its clock runs. Play starts a named animation with an optional callback;
 * the frames then advance it, and completion shows up in the state getters, the callback and the
 * completed event. The tests also cover looping, unknown names, chaining from a callback, and
 * replacing or stopping an animation. Expected values follow from the number of steps times 0.125
 * s.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/SkeletonAnimation.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so lengths land on frame boundaries without rounding doubt.
constexpr double kStep = 0.125;

class AnimSkeletonTest : public AppFixture {
protected:
    // In steps of kStep, "pop" lasts four frames and "glow" two; the frame counts in the tests
    // build on that.
    SkeletonAnimation* Make() {
        auto* a = GameObject::Create("Effect")->AddComponent<SkeletonAnimation>();
        a->AddAnimation("pop", 0.5f, AnimationLook::Burst);
        a->AddAnimation("glow", 0.25f, AnimationLook::Pulse);
        return a;
    }
};

TEST_F(AnimSkeletonTest, PlayedOnceCompletesAtItsLengthAndCallsBackOnce) {
    auto* a = Make();
    int calls = 0, events = 0;
    a->completed += [&](const std::string& name) {
        EXPECT_EQ(name, "pop");
        ++events;
    };
    a->Play("pop", false, [&] { ++calls; });
    // Three steps reach 0.375 s of 0.5 s, so nothing may have fired yet; the fourth lands exactly
    // on the end.
    Frames(3, kStep);
    EXPECT_FALSE(a->isComplete());
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_TRUE(a->isComplete());
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(calls, 1);
    Frames(10, kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events, 1);
    // The last pose is held.
    EXPECT_DOUBLE_EQ(a->time(), 0.5);
    EXPECT_FLOAT_EQ(a->progress(), 1.0f);
    EXPECT_EQ(a->animationName(), "pop");
}

TEST_F(AnimSkeletonTest, LoopingNeverCompletesButCountsEachCycle) {
    auto* a = Make();
    int calls = 0, loops = 0;
    a->loopCompleted += [&](const std::string&) { ++loops; };
    a->Play("glow", true, [&] { ++calls; });
    Frames(21, kStep); // 2.625 s of a 0.25 s cycle
    EXPECT_FALSE(a->isComplete());
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(calls, 0);
    // 2.625 / 0.25 is 10.5: ten whole cycles are counted and the eleventh is halfway, hence the
    // progress of 0.5.
    EXPECT_EQ(loops, 10);
    EXPECT_EQ(a->loopCount(), 10);
    EXPECT_FLOAT_EQ(a->progress(), 0.5f);
}

TEST_F(AnimSkeletonTest, UnknownNameCompletesAtOnceWithOneLogLine) {
    auto* a = Make();
    LogCapture::Clear();
    int calls = 0;
    a->Play("no_such_anim", false, [&] { ++calls; });
    // Completion is visible right after Play, while the callback count is read only after a frame,
    // so the test does not pin down which of the two moments it runs in.
    EXPECT_TRUE(a->isComplete());
    Frame(kStep);
    EXPECT_EQ(calls, 1);
    a->Play("no_such_anim", true, [&] { ++calls; }); // even looping: there is nothing to loop
    Frame(kStep);
    EXPECT_EQ(calls, 2);
    int lines = 0;
    for (const auto& l : LogCapture::Lines())
        if (l.find("no_such_anim") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(AnimSkeletonTest, ACallbackMayChainTheNextAnimation) {
    auto* a = Make();
    std::vector<std::string> done;
    a->Play("glow", false, [&] {
        done.push_back("glow");
        // Play runs inside the completion callback of "glow", so finishing the old animation must
        // not wipe out the one just started. "glow" ends after two frames and "pop" needs four
        // more from there.
        a->Play("pop", false, [&] { done.push_back("pop"); });
    });
    Frames(2, kStep);
    EXPECT_EQ(done, std::vector<std::string>{"glow"});
    EXPECT_EQ(a->animationName(), "pop");
    EXPECT_FALSE(a->isComplete());
    Frames(4, kStep);
    EXPECT_EQ(done, (std::vector<std::string>{"glow", "pop"}));
}

TEST_F(AnimSkeletonTest, ReplacedOrStoppedAnimationsDropTheirCallbacks) {
    auto* a = Make();
    int first = 0;
    a->Play("pop", false, [&] { ++first; });
    Frame(kStep);
    a->Play("glow", false);
    // Eight frames are a full second, longer than "pop" would have needed, so a callback that
    // survived the replacement would have shown itself.
    Frames(8, kStep);
    a->Play("pop", false, [&] { ++first; });
    a->Stop();
    Frames(8, kStep);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(a->animationName().empty());
}

TEST_F(AnimSkeletonTest, TimeFollowsTheClockAndItsOwnScale) {
    struct Case {
        const char* name;
        double appScale;
        float animScale;
        bool unscaled;
        // Four steps are 0.5 s, multiplied by the animation's own scale and, unless it runs
        // unscaled, by the app's. HalfOwnScale gives 0.5 * 0.5 = 0.25.
        double expected; // seconds after four steps
    };
    const Case cases[] = {
        {"Normal", 1, 1, false, 0.5},
        {"HalfOwnScale", 1, 0.5f, false, 0.25},
        {"GameSlowedDown", 0.5, 1, false, 0.25},
        {"GameFrozen", 0, 1, false, 0},
        {"OwnScaleFrozen", 1, 0, false, 0},
        {"UnscaledIgnoresGameScale", 0, 1, true, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        auto* a = GameObject::Create("Effect")->AddComponent<SkeletonAnimation>();
        // Ten seconds is far beyond the half second played, so the end of the animation never caps
        // the time being measured.
        a->AddAnimation("long", 10);
        a->SetTimeScale(c.animScale);
        a->SetUnscaledTime(c.unscaled);
        app->SetTimeScale(c.appScale);
        a->Play("long", false);
        Frames(4, kStep);
        EXPECT_DOUBLE_EQ(a->time(), c.expected);
    }
}

} // namespace

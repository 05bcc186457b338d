/*
 * Exercises the Animator state machine frame by frame: parameters, conditions, exit times,
 * cross-fades and time scales, and the dialog set-up built on top of it. The tests add parameters,
 * states and transitions, change a parameter, run frames and then read the current state. A
 * parameter change takes effect when a frame evaluates the transitions, so a frame must run
 * between a set and the check of its result. The dialog tests use the same machinery through
 * DialogController, which hands the pose of the opening or closing state to a callback.
 */
#include "fixtures/AppFixture.h"

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DialogController.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Exact in binary, so sums of steps can be compared with state lengths and exit times without
// rounding error.
constexpr double kStep = 0.125;
using P = Animator::ParameterType;
using C = Animator::Compare;

// Runs a test's own code during the component tick, which lets a test look at the Animator in the
// middle of a frame and not just between frames.
class TickProbe final : public Component {
public:
    std::function<void()> onTick;

protected:
    void Tick() override {
        // Calling an empty std::function throws, and a probe has no function until the test
        // assigns one.
        if (onTick) onTick();
    }
};

class AnimatorTest : public AppFixture {
protected:
    // Idle (1 s, looping) goes to Run (0.5 s, once) while "Go" holds; Run goes back when it clears.
    Animator* MakeIdleRun() {
        auto* a = GameObject::Create("Hero")->AddComponent<Animator>();
        a->AddParameter("Go", P::Bool);
        // Idle is added first and is the current state without any call to Play; the tests that
        // use this helper count on it.
        a->AddState({"Idle", 1, true});
        a->AddState({"Run", 0.5f, false});
        // With no exit time given, the condition alone decides, so either state can be left
        // partway through.
        a->AddTransition({"Idle", "Run", {{"Go", C::If}}});
        a->AddTransition({"Run", "Idle", {{"Go", C::IfNot}}});
        return a;
    }
};

TEST_F(AnimatorTest, BoolSetDuringTickSwitchesInThatFrameWhileTheTickStillSeesTheOldState) {
    auto* a = MakeIdleRun();
    auto* probe = a->gameObject().AddComponent<TickProbe>();
    std::vector<std::string> seenInTick;
    probe->onTick = [&] {
        seenInTick.push_back(a->GetCurrentStateInfo().name);
        // The name is pushed before the size is checked, so "Go" is set in the second tick. That
        // tick has already recorded Idle, the frame ends in Run at time 0, and the third tick is
        // the first to see Run.
        if (seenInTick.size() == 2) a->SetBool("Go", true);
    };
    Frame(kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
    Frame(kStep);
    EXPECT_EQ(seenInTick.back(), "Idle");
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Run");
    EXPECT_DOUBLE_EQ(a->GetCurrentStateInfo().normalizedTime, 0);
    Frame(kStep);
    EXPECT_EQ(seenInTick.back(), "Run");
}

TEST_F(AnimatorTest, NormalisedTimeRisesPastOneOrCountsLoops) {
    struct Case {
        const char* name;
        float length;
        bool loop;
        int steps;
        // Elapsed time over state length, not capped at 1. Eight steps are 1 s, which is 2.0 for a
        // 0.5 s state; twenty steps are 2.5 s, or 2.5 for a 1 s state.
        double normalized;
        int loops;
        // The part of the state to show: a looping state takes the fraction of its cycle, 2.5
        // giving 0.5, while a state played once stays at 1 after its end.
        float pose;
        bool finished;
    };
    const Case cases[] = {
        {"OnceMidway", 0.5f, false, 2, 0.5, 0, 0.5f, false},
        {"OnceHoldsItsLastPose", 0.5f, false, 8, 2.0, 2, 1.0f, true},
        {"LoopingCountsCycles", 1, true, 20, 2.5, 2, 0.5f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        auto* a = GameObject::Create("A")->AddComponent<Animator>();
        a->AddState({"S", c.length, c.loop});
        Frames(c.steps, kStep);
        const auto& info = a->GetCurrentStateInfo();
        EXPECT_DOUBLE_EQ(info.normalizedTime, c.normalized);
        EXPECT_EQ(info.loopCount(), c.loops);
        EXPECT_FLOAT_EQ(info.pose(), c.pose);
        EXPECT_EQ(a->IsFinished(), c.finished);
    }
}

TEST_F(AnimatorTest, StateSpeedScalesNormalisedTime) {
    auto* a = GameObject::Create("A")->AddComponent<Animator>();
    a->AddState({"S", 1, false, 2});
    // Two steps are 0.25 s, and speed 2 doubles that to half of the one-second state.
    Frames(2, kStep);
    EXPECT_DOUBLE_EQ(a->GetCurrentStateInfo().normalizedTime, 0.5);
}

TEST_F(AnimatorTest, ExitTimeWaitsForNormalisedTimeAndForTheConditions) {
    auto* a = GameObject::Create("A")->AddComponent<Animator>();
    a->AddParameter("Ready", P::Bool, 1);
    a->AddState({"A", 1, false});
    a->AddState({"B", 1, false});
    // The condition holds from the start, since Ready begins at 1, so only the exit time of 0.75
    // holds the transition back: 0.625 after five steps, 0.75 after six.
    a->AddTransition({"A", "B", {{"Ready", C::If}}, 0.75f});
    Frames(5, kStep); // 0.625
    EXPECT_EQ(a->GetCurrentStateInfo().name, "A");
    Frame(kStep); // 0.75
    EXPECT_EQ(a->GetCurrentStateInfo().name, "B");

    a->Play("A");
    a->SetBool("Ready", false);
    // Ten steps take A to 1.25, well past its exit time, yet it stays because the condition is now
    // false.
    Frames(10, kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "A");
    a->SetBool("Ready", true); // past the exit time already: goes at the next evaluation
    Frame(kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "B");
}

TEST_F(AnimatorTest, TriggersStaySetUntilATransitionConsumesThem) {
    auto* a = GameObject::Create("A")->AddComponent<Animator>();
    a->AddParameter("Hit", P::Trigger);
    a->AddState({"Idle", 1, true});
    a->AddState({"Flinch", 0.25f, false});
    a->AddState({"Locked", 1, true});
    a->AddTransition({"Idle", "Flinch", {{"Hit", C::If}}});
    // No conditions and an exit time of 1 mean that Flinch leaves by itself once it has played
    // through, after two steps.
    a->AddTransition({"Flinch", "Idle", {}, 1.0f});
    // Locked has no transitions, so the trigger set next finds nothing to consume it until Play
    // puts Idle back.
    a->Play("Locked");
    a->SetTrigger("Hit");
    Frames(3, kStep);
    EXPECT_TRUE(a->GetBool("Hit")); // nothing out of Locked uses it
    a->Play("Idle");
    Frame(kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Flinch");
    EXPECT_FALSE(a->GetBool("Hit"));
    Frames(2, kStep); // Flinch ends, back to Idle; the spent trigger must not send it again
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
    Frames(4, kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
}

TEST_F(AnimatorTest, ConditionsOnNumbers) {
    struct Case {
        const char* name;
        C mode;
        float threshold;
        float value;
        bool fires;
    };
    const Case cases[] = {
        {"GreaterHolds", C::Greater, 1.5f, 2, true},  {"GreaterIsStrict", C::Greater, 2, 2, false},
        {"LessHolds", C::Less, 1, 0, true},           {"EqualsInt", C::Equals, 3, 3, true},
        {"EqualsFails", C::Equals, 3, 4, false},      {"NotEqual", C::NotEqual, 3, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        auto* a = GameObject::Create("A")->AddComponent<Animator>();
        a->AddParameter("f", P::Float);
        a->AddParameter("i", P::Int);
        a->AddState({"A", 1, true});
        a->AddState({"B", 1, true});
        // Equality modes are tested on the Int parameter and ordering modes on the Float one; the
        // condition and the setter below must pick the same parameter.
        const bool isEquality = c.mode == C::Equals || c.mode == C::NotEqual;
        a->AddTransition({"A", "B", {{isEquality ? "i" : "f", c.mode, c.threshold}}});
        if (isEquality) a->SetInteger("i", static_cast<int>(c.value));
        else a->SetFloat("f", c.value);
        Frame(kStep);
        EXPECT_EQ(a->GetCurrentStateInfo().name, c.fires ? "B" : "A");
    }
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesItAndUnscaledKeepsGoing) {
    auto* scaled = MakeIdleRun();
    auto* unscaled = MakeIdleRun();
    unscaled->SetUnscaledTime(true);
    Frames(2, kStep);
    app->SetTimeScale(0);
    Frames(5, kStep);
    EXPECT_DOUBLE_EQ(scaled->GetCurrentStateInfo().normalizedTime, 0.25);
    // Idle lasts 1 s, so normalised time equals seconds: the unscaled one ran all seven steps,
    // 0.875, and the scaled one only the two before the freeze, 0.25.
    EXPECT_DOUBLE_EQ(unscaled->GetCurrentStateInfo().normalizedTime, 0.875);
    app->SetTimeScale(1);
    // With the app's scale back at 1, the animator's own speed of 0 has to hold it still by
    // itself.
    scaled->SetSpeed(0);
    Frames(3, kStep);
    EXPECT_DOUBLE_EQ(scaled->GetCurrentStateInfo().normalizedTime, 0.25);
}

TEST_F(AnimatorTest, TransitionWithADurationCrossFades) {
    auto* a = MakeIdleRun();
    a->AddState({"Jump", 1, false});
    a->AddParameter("Up", P::Trigger);
    // The empty source name lets this fire from Idle without naming it. nullopt means no exit
    // time, and 0.25 is the length of the fade, two steps.
    a->AddTransition({"", "Jump", {{"Up", C::If}}, std::nullopt, 0.25f});
    a->SetTrigger("Up");
    Frame(kStep);
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_FALSE(a->IsFinished());
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
    EXPECT_EQ(a->GetNextStateInfo().name, "Jump");
    // Until the fade is over, Idle stays current and Jump is only the next state. Jump's own time
    // runs during the fade, so it takes over at 0.25 and not at 0.
    Frames(2, kStep);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Jump");
    EXPECT_DOUBLE_EQ(a->GetCurrentStateInfo().normalizedTime, 0.25);
}

TEST_F(AnimatorTest, TurningOffAndOnStartsAfreshUnlessToldToKeepState) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep" : "reset");
        StartApp();
        auto* a = MakeIdleRun();
        a->SetKeepStateOnDisable(keep);
        a->SetBool("Go", true);
        Frames(2, kStep);
        ASSERT_EQ(a->GetCurrentStateInfo().name, "Run");
        a->gameObject().SetActive(false);
        Frames(2, kStep);
        a->gameObject().SetActive(true);
        // Read straight after reactivation with no frame in between, so the reset, or the lack of
        // one, has to be in place at once. Without keeping state, both the parameter and the
        // current state fall back to their starting values.
        EXPECT_EQ(a->GetBool("Go"), keep);
        EXPECT_EQ(a->GetCurrentStateInfo().name, keep ? "Run" : "Idle");
    }
}

TEST_F(AnimatorTest, DialogOpensAndClosesThroughIsOpen) {
    auto* a = GameObject::Create("Dialog")->AddComponent<Animator>();
    std::vector<std::pair<bool, float>> poses;
    // Opening takes 0.25 s, two steps, and closing 0.5 s, four steps; the callback records which
    // way the dialog moves and how far it has got.
    DialogController::Setup(*a, {0.25f, 0.5f, [&](bool opening, float pose) { poses.push_back({opening, pose}); }});
    EXPECT_TRUE(a->GetBool(DialogController::kIsOpen));
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Open");
    Frames(2, kStep);
    EXPECT_GE(a->GetCurrentStateInfo().normalizedTime, 1.0);
    EXPECT_EQ(poses.back(), std::make_pair(true, 1.0f));

    a->SetBool(DialogController::kIsOpen, false);
    // This frame only makes the switch to Close; the four that follow play its half second.
    Frame(kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Close");
    EXPECT_LT(a->GetCurrentStateInfo().normalizedTime, 1.0);
    Frames(4, kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Close");
    EXPECT_GE(a->GetCurrentStateInfo().normalizedTime, 1.0);
    EXPECT_EQ(poses.back(), std::make_pair(false, 1.0f));

    // A pooled dialog is hidden after closing and opens again when shown.
    a->gameObject().SetActive(false);
    // Hiding and showing brings the open parameter back to its starting value of true, so the
    // dialog opens without anyone setting it.
    a->gameObject().SetActive(true);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Open");
    EXPECT_TRUE(a->GetBool(DialogController::kIsOpen));

    // Reopened before the close finished: back to Open.
    a->SetBool(DialogController::kIsOpen, false);
    Frame(kStep);
    a->SetBool(DialogController::kIsOpen, true);
    Frame(kStep);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Open");
}

TEST_F(AnimatorTest, DialogScaleDrivePopsInAndShrinksOut) {
    auto* o = GameObject::Create("Dialog");
    auto* a = o->AddComponent<Animator>();
    DialogController::Setup(*a, {0.5f, 0.25f, DialogController::ScaleDrive(o->transform(), 0.5f)});
    Frame(kStep);
    const float early = o->transform().localScale().x;
    EXPECT_GT(early, 0.5f);
    // The bound lies above 1 because a pop-in may overshoot its resting size on the way.
    EXPECT_LT(early, 1.2f);
    Frames(4, kStep);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.0f);
    a->SetBool(DialogController::kIsOpen, false);
    // One frame switches to the closing state and two more cover its 0.25 s, ending at the 0.5
    // scale given to ScaleDrive.
    Frames(3, kStep);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 0.5f);
}

} // namespace

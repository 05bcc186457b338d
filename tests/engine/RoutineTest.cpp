/*
 * Checks when coroutine routines start, resume and end, measured in frame numbers. Runner's
 * routines record a label with the current frame count, and the tests advance the application by
 * hand, then look up the frame of a label. A default frame lasts 1/60 second, so waits in seconds
 * turn into exact frame numbers. Starting, stopping and ownership go through the component that
 * runs the routine.
 */
#include "fixtures/AppFixture.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"

#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

// Runs routines and notes the frame at which each step happened.
class Runner : public Component {
public:
    // Labels in the order they were recorded, each with its frame number; anything recorded before
    // the first frame has number 0.
    std::vector<std::pair<std::string, uint64_t>> marks;

    void Mark(std::string what) { marks.emplace_back(std::move(what), Time::frameCount()); }

    Routine WaitThenMark(double seconds) {
        Mark("start");
        co_await Wait(seconds);
        Mark("done");
    }
    Routine RealtimeThenMark(double seconds) {
        co_await WaitRealtime(seconds);
        Mark("done");
    }
    // With n at 0 the loop never suspends, so the mark would be made during the start itself.
    Routine FramesThenMark(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
        Mark("done");
    }
    Routine Child() {
        Mark("child start");
        co_await NextFrame();
        Mark("child end");
    }
    // Awaiting another routine suspends this one until that one has finished.
    Routine Parent() {
        co_await Child();
        Mark("parent after child");
    }
    // Waits a frame first, so the exception is raised while frames run and not inside
    // StartRoutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class RoutineTest : public AppFixture {
protected:
    Runner* MakeRunner(GameObject* parent = nullptr) {
        return GameObject::Create("runner", parent)->AddComponent<Runner>();
    }
    // Returns the first match only. A result of 0 means the label is absent or was recorded before
    // the first frame, so tests using 0 for "not yet" rely on the label coming later.
    static uint64_t FrameOf(const Runner& r, const std::string& what) {
        for (const auto& [w, f] : r.marks)
            if (w == what) return f;
        return 0;
    }
};

TEST_F(RoutineTest, BodyRunsInsideStartUpToItsFirstWait) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->WaitThenMark(1));
    ASSERT_EQ(r->marks.size(), 1u);
    EXPECT_EQ(r->marks[0].first, "start");
}

TEST_F(RoutineTest, ScaledWaitResumesOnTheFirstFrameWhereEnoughGameTimeHasPassed) {
    Runner* r = MakeRunner();
    Frame(); // frame 1: the wait starts here
    r->StartRoutine(r->WaitThenMark(0.5));
    Frames(29);
    EXPECT_EQ(FrameOf(*r, "done"), 0u) << "29 frames are 0.483 s";
    Frame();
    EXPECT_EQ(FrameOf(*r, "done"), 31u) << "30 frames after the waiting frame";
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameResumeInTheFollowingFrameNeverTheSame) {
    Runner* r = MakeRunner();
    Frame();
    r->StartRoutine(r->WaitThenMark(0));
    r->StartRoutine(r->FramesThenMark(2));
    Frame();
    EXPECT_EQ(FrameOf(*r, "done"), 2u);
    Frame();
    // Both routines record "done", and FrameOf finds only the earlier one, so the two-frame wait
    // is read from the end of the list: started in frame 1, finished in frame 3.
    EXPECT_EQ(r->marks.back(), (std::pair<std::string, uint64_t>{"done", 3u}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealtimeWaitsOrFrames) {
    Runner* scaled = MakeRunner();
    Runner* real = MakeRunner();
    Runner* frames = MakeRunner();
    app->SetTimeScale(0);
    scaled->StartRoutine(scaled->WaitThenMark(0.1));
    real->StartRoutine(real->RealtimeThenMark(0.5));
    frames->StartRoutine(frames->FramesThenMark(3));
    Frames(120);
    EXPECT_EQ(FrameOf(*scaled, "done"), 0u);
    // Started at frame 0, half a second of real time is 30 frames of 1/60 second.
    EXPECT_EQ(FrameOf(*real, "done"), 30u);
    EXPECT_EQ(FrameOf(*frames, "done"), 3u);
    app->SetTimeScale(1);
    Frames(6);
    // The 120 frozen frames added nothing to the wait, so its full 0.1 second, 6 frames, is still
    // due: 120 + 6 = 126.
    EXPECT_EQ(FrameOf(*scaled, "done"), 126u);
}

TEST_F(RoutineTest, DeltaIsCappedAtAThirdOfASecondAndScaled) {
    app->SetTimeScale(2);
    Frame(1.0);
    // The one-second frame is first cut to 1/3 and then doubled by the time scale, giving 2/3. The
    // unscaled delta stays at the full second.
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(Time::unscaledDeltaTime(), 1.0);
    EXPECT_DOUBLE_EQ(Time::time(), 2.0 / 3.0);
    EXPECT_EQ(Time::frameCount(), 1u);
}

TEST_F(RoutineTest, SubRoutineRunsToItsEndBeforeTheCallerGoesOn) {
    Runner* r = MakeRunner();
    r->StartRoutine(r->Parent());
    // Only "child start" so far: starting the parent ran straight into the child, up to the
    // child's wait.
    EXPECT_EQ(r->marks.size(), 1u);
    Frame();
    // The parent goes on in the same frame in which the child ends, without losing one.
    ASSERT_EQ(r->marks.size(), 3u);
    EXPECT_EQ(r->marks[1].first, "child end");
    EXPECT_EQ(r->marks[2].first, "parent after child");
}

// Each case starts a two-frame routine, applies one way of stopping, then runs three frames,
// enough for a routine that survived to finish.
TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* name;
        void (*stop)(Runner&, RoutineHandle);
        bool stops;
    };
    const Case cases[] = {
        {"explicit stop", [](Runner& r, RoutineHandle h) { r.StopRoutine(h); }, true},
        {"stop all", [](Runner& r, RoutineHandle) { r.StopAllRoutines(); }, true},
        {"object deactivated", [](Runner& r, RoutineHandle) { r.gameObject().SetActive(false); }, true},
        {"ancestor deactivated", [](Runner& r, RoutineHandle) { r.gameObject().parent()->SetActive(false); }, true},
        {"component destroyed", [](Runner& r, RoutineHandle) { DestroyImmediate(&r); }, true},
        {"component only disabled", [](Runner& r, RoutineHandle) { r.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartApp();
        GameObject* parent = GameObject::Create("parent");
        Runner* r = MakeRunner(parent);
        RoutineHandle h = r->StartRoutine(r->FramesThenMark(2));
        // One case destroys the component, so later access goes through this reference, which then
        // tests false, and not through the raw pointer.
        Ref<Runner> ref(r);
        c.stop(*r, h);
        // Turning everything back on must not revive a stopped routine.
        parent->SetActive(true);
        if (ref) ref->gameObject().SetActive(true);
        Frames(3);
        // Holds in the surviving case as well, because that routine has finished by now.
        EXPECT_FALSE(h.IsRunning());
        const bool finished = ref && FrameOf(*ref, "done") != 0;
        EXPECT_EQ(finished, !c.stops);
    }
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    struct Gate : Component {
        bool open = true;
        uint64_t at = 0;
        Routine Run() {
            co_await WaitUntil([this] { return open; });
            at = Time::frameCount();
        }
    };
    auto* g = GameObject::Create("g")->AddComponent<Gate>();
    // Closed before the start, so the condition fails in frames 1 to 3 and first holds in frame 4.
    g->open = false;
    g->StartRoutine(g->Run());
    Frames(3);
    EXPECT_EQ(g->at, 0u);
    g->open = true;
    Frame();
    EXPECT_EQ(g->at, 4u);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture::Clear();
    Runner* r = MakeRunner();
    RoutineHandle bad = r->StartRoutine(r->Throws());
    RoutineHandle good = r->StartRoutine(r->FramesThenMark(2));
    Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(LogCapture::Contains("boom"));
    // The other routine throws in frame 1; this one still gets its second frame.
    EXPECT_EQ(FrameOf(*r, "done"), 2u);
    EXPECT_FALSE(good.IsRunning());
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
    Runner* r = MakeRunner();
    r->gameObject().SetActive(false);
    RoutineHandle h = r->StartRoutine(r->WaitThenMark(0));
    EXPECT_FALSE(h.IsRunning());
    // Calling WaitThenMark only creates the routine. Its body, including the "start" mark, runs
    // when it is started, which is refused here.
    EXPECT_TRUE(r->marks.empty());
}

} // namespace

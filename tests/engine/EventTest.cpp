/*
 * Checks how event handlers are matched for removal and how per-application statics are reset.
 * Handlers are added as delegates, raised through Invoke, and removed by an equal delegate.
 */
#include "engine/AppStatic.h"
#include "engine/Application.h"
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

// Equality covers the object as well as the method: removing the handler of a leaves the one of b,
// though both name On.
TEST(EventTest, MemberHandlersAreRemovedByAnEqualDelegate) {
    Event<int> e;
    Listener a, b;
    e += Delegate<void(int)>(&a, &Listener::On);
    e += Delegate<void(int)>(&b, &Listener::On);
    e.Invoke(1);
    e -= Delegate<void(int)>(&a, &Listener::On);
    e.Invoke(2);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
}

TEST(EventTest, LambdaHandlersAreRemovedOnlyByTheirOwnCopies) {
    Event<> e;
    int calls = 0;
    Delegate<void()> h([&] { ++calls; });
    // Same body as h but a separate delegate, so removing it must do nothing; calls would
    // otherwise end at 0.
    Delegate<void()> lookalike([&] { ++calls; });
    e += h;
    e -= lookalike;
    e.Invoke();
    e -= h;
    e.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, RemovingDuringARaiseTakesEffectFromTheNextRaise) {
    Event<> e;
    std::vector<std::string> order;
    // Declared before the handler that captures it by reference.
    Delegate<void()> second([&] { order.push_back("second"); });
    e += [&] {
        order.push_back("first");
        e -= second;
    };
    e += second;
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(AppStaticTest, EveryNewApplicationStartsFromTheInitialValue) {
    // Static, so that the same two objects live on across both applications below.
    static AppStatic<int> counter{3};
    static AppStatic<Event<>> changed;
    {
        Application app;
        EXPECT_EQ(counter.Get(), 3);
        counter = 10;
        changed->Add([] {});
        EXPECT_EQ(counter.Get(), 10);
    }
    Application next;
    EXPECT_EQ(counter.Get(), 3);
    EXPECT_TRUE(changed->Empty());
}

} // namespace

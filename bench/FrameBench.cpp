// One frame of a busy scene: 1,000 objects, each with a ticking component, a running routine and a
// running tween.
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

    // The loop has no end, so the routine stays with the scheduler for the whole run. At 60 steps
    // a second a wait of 0.25 s spans about fifteen frames, so most frames find it still waiting.
    engine::Routine Pulse() {
        for (;;) {
            co_await engine::Wait(0.25);
            ++pulses;
        }
    }
    int pulses = 0;

protected:
    void Tick() override {
        angle += 1.5f;
        // A tick adds only 1.5, so one subtraction is enough: 360 stays as it is and 361.5 becomes
        // 1.5.
        if (angle > 360) angle -= 360;
    }
};

void BM_FrameOfThousandObjects(benchmark::State& state) {
    engine::ApplicationOptions options;
    options.seed = 1;
    options.simulatedClock = true;
    engine::Application app(options);
    for (int i = 0; i < 1000; ++i) {
        auto* o = engine::GameObject::Create("o" + std::to_string(i));
        auto* s = o->AddComponent<Spinner>();
        s->StartRoutine(s->Pulse());
        engine::Tweens::Move(o->transform(), {1, 2, 0}, 2.0).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Only Step is timed; building the scene above is not.
    for (auto _ : state) app.Step(1.0 / 60.0);
    // One item is one object in one frame, so the rate reads as objects per second.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOfThousandObjects);

} // namespace

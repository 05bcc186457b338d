#include "progress/ResultShine.h"

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace {

void Stop(engine::Ref<engine::Tween>& t) {
    if (engine::Tween* tween = t.Get()) tween->Kill();
    t = {};
}

} // namespace

void ResultShine::Enable() {
    Stop(grow_);
    Stop(breathe_);
    engine::Transform& t = transform();
    t.SetLocalScale({0, 0, 1});
    grow_ = engine::Tweens::Scale(t, 1.0f, growTime).SetEase(engine::Ease::OutBack).SetIndependentTime(true);
    if (breatheScale > 0)
        breathe_ = engine::Tweens::Scale(t, breatheScale, breatheTime)
                       .SetEase(engine::Ease::InOutSine)
                       .SetDelay(growTime)
                       .SetLoops(-1, engine::LoopType::Yoyo)
                       .SetIndependentTime(true);
}

void ResultShine::Disable() {
    // An endless breath of a hidden light would run on unseen; the next showing starts afresh.
    Stop(grow_);
    Stop(breathe_);
}

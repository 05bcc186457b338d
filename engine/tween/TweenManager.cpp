/*
 * Two frame hooks drive one loop over the tween list, each pass taking the tweens of its own
 * phase. Killing or rewinding leaves a tween in the list until the end of a pass, so the searches
 * and counts skip killed tweens and the empty slots left by Adopt.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

TweenManager::TweenManager(Application& app) : app_(app) {
    tickHook_ = app_.AddFrameHook(FramePhase::AfterTick, [this] { Advance(false); });
    lateHook_ = app_.AddFrameHook(FramePhase::AfterLateTick, [this] { Advance(true); });
}

TweenManager::~TweenManager() {
    // Both hooks capture this, so they must be gone before the manager is.
    app_.RemoveFrameHook(tickHook_);
    app_.RemoveFrameHook(lateHook_);
}

void TweenManager::Advance(bool late) {
    const TimeState& time = app_.time();
    ++passes_;
    // By index: callbacks may make new tweens, which wait for the next frame anyway.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // A callback that makes tweens may reallocate the vector, but that moves only the owning
        // pointers, so t stays valid.
        Tween* t = tweens_[i].get();
        if (!t || t->late_ != late || t->createdFrame_ >= time.frameCount) continue;
        t->Advance(t->independent_ ? time.unscaledDeltaTime : time.deltaTime);
    }
    --passes_;
    // Passes can nest through a callback; only the outermost one frees, since an outer loop may
    // still be using a tween.
    if (passes_ == 0) FreeDead();
}

void TweenManager::FreeDead() {
    // Moved out before destruction: a tween's destructor may free nested tweens, never touch this list.
    std::vector<std::unique_ptr<Tween>> dead;
    for (auto& t : tweens_)
        if (t && t->killed_) dead.push_back(std::move(t));
    // Also drops the slots Adopt emptied.
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t; });
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    // Null matches nothing, so tweens made without a target are not caught by it.
    if (!target) return 0;
    int killed = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t && !t->killed_ && t->hasTarget_ && t->target_.Get() == target) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::RewindTweensOf(const Object* target) {
    if (!target) return 0;
    int rewound = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t && !t->killed_ && t->hasTarget_ && t->target_.Get() == target) {
            t->Rewind();
            // Killed without completing, which keeps the start value just written.
            t->Kill(false);
            ++rewound;
        }
    }
    return rewound;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t && !t->killed_) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::unique_ptr<Tween>& t) {
        return t && !t->killed_ && t->hasTarget_ && t->target_.Get() == target;
    });
}

size_t TweenManager::Count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const std::unique_ptr<Tween>& t) {
        return t && !t->killed_;
    }));
}

std::unique_ptr<Tween> TweenManager::Adopt(Tween& tween) {
    // The emptied slot stays in place, so the indices of a running pass do not shift. A tween not
    // in the list gives null.
    for (auto& t : tweens_)
        if (t.get() == &tween) return std::move(t);
    return nullptr;
}

} // namespace engine

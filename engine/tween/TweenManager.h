#pragma once
// Owns and advances every tween of the application: normal tweens right after Tick, late ones right
// after LateTick. A tween first advances in the frame after the one it was made in, which leaves that
// frame for setting it up and for building sequences. Killed and finished tweens are freed at the end
// of a pass, never in the middle of one, so a callback may kill any tween (its own included) safely.
#include "engine/Application.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {

class TweenManager final : public Service {
public:
    explicit TweenManager(Application& app);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    template <class T, class... A>
    T& Make(A&&... args) {
        auto made = std::make_unique<T>(std::forward<A>(args)...);
        T& tween = *made;
        static_cast<Tween&>(tween).createdFrame_ = app_.time().frameCount;
        tweens_.push_back(std::move(made));
        return tween;
    }

    // Tweens nested in sequences belong to their sequence and are not counted or killed here.
    int KillTweensOf(const Object* target, bool complete = false);
    // Back to their start values, then killed.
    int RewindTweensOf(const Object* target);
    int KillAll(bool complete = false);
    bool IsTweening(const Object* target) const;
    // Live tweens the manager plays itself (sequences count once, whatever they hold).
    size_t Count() const;

    // Hands a not yet started tween over to a sequence.
    std::unique_ptr<Tween> Adopt(Tween& tween);

private:
    void Advance(bool late);
    void FreeDead();

    Application& app_;
    std::vector<std::unique_ptr<Tween>> tweens_; // null where a sequence took a tween over
    int tickHook_ = 0;
    int lateHook_ = 0;
    int passes_ = 0;
};

} // namespace engine

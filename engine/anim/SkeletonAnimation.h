#pragma once
// Stands in for a skeletal animation: named animations, each with a length and a procedural look, played
// once or looping on one track, drawn as a simple effect over the object's rectangle (plus an optional
// resting picture, the "setup pose", drawn underneath whether or not anything plays).
//
// Time advances in Tick on scaled time (or unscaled, when asked) times the animation's own time scale.
// A non-looping animation completes in the first Tick where its time reaches its length: its time is held
// at the length (the last pose stays drawn), `isComplete` turns true, then the callback given to Play runs
// once, then `completed` is raised. A looping animation never completes; `loopCompleted` is raised at the
// end of every cycle instead. Replacing or stopping an animation drops its callback unheard.
//
// On an interface element (an object with a RectTransform under a canvas) it draws as the canvas's
// graphics do: over the element's rectangle, which takes the place of `size` and of the resting picture's
// own size, in the canvas's pass and in its order among the graphics there, faded by the canvas groups
// above it. Anywhere else it draws in the world, over its object's local space.
//
// An unknown name logs one line (once per name and component) and completes at once: `isComplete` is true
// on return from Play and the callback runs at the next Tick, so flows that wait on it never hang.
#include "engine/Event.h"
#include "engine/Vector2.h"
#include "engine/anim/AnimationLook.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine {

class Canvas;
class RectTransform;

class SkeletonAnimation final : public Renderer {
public:
    struct Clip {
        float length = 1;
        AnimationLook look = AnimationLook::None;
    };

    // Adds or replaces an animation. Lengths are in seconds; zero completes at the first Tick.
    void AddAnimation(const std::string& name, float lengthSeconds, AnimationLook look = AnimationLook::None);
    bool HasAnimation(const std::string& name) const { return clips_.count(name) != 0; }
    const std::map<std::string, Clip>& animations() const { return clips_; }

    // Starts `name` from its beginning, replacing whatever played.
    void Play(const std::string& name, bool loop = false, std::function<void()> onComplete = {});
    void SetAnimation(const std::string& name, bool loop) { Play(name, loop); }
    // Clears the track: nothing plays and only the resting picture is drawn.
    void Stop();

    // Empty when nothing plays.
    const std::string& animationName() const { return current_; }
    // Seconds into the current animation; for a looping one it keeps rising across cycles.
    double time() const { return time_; }
    float length() const { return clip_.length; }
    bool loop() const { return loop_; }
    bool isPlaying() const { return playing_; }
    bool isComplete() const { return complete_; }
    // Completed cycles of a looping animation.
    int loopCount() const { return loops_; }
    // Where the pose is within the current cycle, 0..1.
    float progress() const;

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool v) { unscaled_ = v; }

    // The rectangle the effect covers in the world, in local units, centred on the object.
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    const Sprite& sprite() const { return sprite_; }

    Event<const std::string&> completed;
    Event<const std::string&> loopCompleted;

    // The element's rectangle when the skeleton draws on a canvas; null in the world.
    const RectTransform* interfaceRect() const;

    void Draw(DrawContext& context) override;
    bool drawsOverScreen() const override;
    bool DrawnBy(const Camera& camera) const override;

protected:
    void Tick() override;

private:
    void Complete();
    struct Space;
    // The space the effect is drawn in: the element's on a canvas, the object's in the world.
    Space DrawSpace(const DrawContext& context) const;
    void DrawLook(DrawContext& context, const Space& space, AnimationLook look, float p);

    std::map<std::string, Clip> clips_;
    std::set<std::string> reportedUnknown_;
    std::string current_;
    Clip clip_;
    bool loop_ = false;
    bool playing_ = false;
    bool complete_ = false;
    bool unknown_ = false;
    double time_ = 0;
    int loops_ = 0;
    float timeScale_ = 1;
    bool unscaled_ = false;
    std::function<void()> onComplete_;
    Vector2 size_{1, 1};
    Sprite sprite_;
};

} // namespace engine

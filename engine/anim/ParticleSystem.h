#pragma once
// A particle effect: particles emitted over a duration (a steady rate and timed bursts), each with a
// start lifetime, speed, size and colour (each optionally random between two values), flying out from
// the object and fading, drawn as small sprites (a soft dot unless an art name is given).
//
// Play starts the system and those of its children; playing again while playing does nothing; after a
// stop it starts a new cycle from time 0, keeping particles still alive. Stop ends emission and lets live
// particles finish; Stop with Clear also removes them. A non-looping system ends when its duration has
// passed (counted after the start delay) and its last particle died; a stopped one when its last particle
// died. On ending, `finished` is raised, then the action when finished (none, turn the object off,
// destroy it) runs.
//
// Simulation runs in LateTick on scaled time (or unscaled), so a Play issued in Tick or by a routine emits
// in the same frame. Each step first ages and moves the live particles, then emits: a particle is born
// with age 0 and dies in the step its age reaches its lifetime. Random draws come from the shared
// generator, or from a generator of its own when a seed is set (reseeded at every Play, so each play
// repeats); fixed values draw nothing.
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/anim/ColorGradient.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ParticleSystem final : public Renderer {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class StopAction { None, Disable, Destroy };
    // Local: particles move with the object. World: once born they stay where the world put them, so a
    // moving emitter leaves a trail.
    enum class Space { Local, World };

    struct FloatRange {
        float min = 0, max = 0;
        constexpr FloatRange() = default;
        constexpr FloatRange(float v) : min(v), max(v) {}
        constexpr FloatRange(float a, float b) : min(a), max(b) {}
    };
    struct ColorRange {
        Color a, b;
        constexpr ColorRange() = default;
        constexpr ColorRange(Color c) : a(c), b(c) {}
        constexpr ColorRange(Color x, Color y) : a(x), b(y) {}
    };
    struct Burst {
        float time = 0;
        int count = 1;
    };
    struct Particle {
        Vector3 position; // local or world, by the system's space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        float rotation = 0; // radians
        Color color;
    };

    // Settings; read as the system runs, so they may change while it plays.
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    bool looping() const { return looping_; }
    void SetLooping(bool v) { looping_ = v; }
    float startDelay() const { return startDelay_; }
    void SetStartDelay(float seconds) { startDelay_ = seconds < 0 ? 0 : seconds; }
    FloatRange startLifetime() const { return lifetime_; }
    void SetStartLifetime(FloatRange r) { lifetime_ = r; }
    FloatRange startSpeed() const { return speed_; }
    void SetStartSpeed(FloatRange r) { speed_ = r; }
    FloatRange startSize() const { return size_; }
    void SetStartSize(FloatRange r) { size_ = r; }
    FloatRange startRotation() const { return rotation_; }
    void SetStartRotation(FloatRange radians) { rotation_ = radians; }
    ColorRange startColor() const { return color_; }
    // One colour, or a colour picked at random on the line between two.
    void SetStartColor(ColorRange c) { color_ = c; }
    float emissionRate() const { return rate_; }
    void SetEmissionRate(float perSecond) { rate_ = perSecond < 0 ? 0 : perSecond; }
    const std::vector<Burst>& bursts() const { return bursts_; }
    void SetBursts(std::vector<Burst> b) { bursts_ = std::move(b); }
    int maxParticles() const { return maxParticles_; }
    void SetMaxParticles(int n) { maxParticles_ = n < 0 ? 0 : n; }
    // Particles leave in directions within `spreadDegrees` around `angleDegrees` (0 = +x, 90 = up), from
    // a disc of `radius` around the object.
    void SetShape(float angleDegrees, float spreadDegrees, float radius = 0) {
        angle_ = angleDegrees;
        spread_ = spreadDegrees;
        radius_ = radius;
    }
    Vector2 gravity() const { return gravity_; }
    void SetGravity(Vector2 g) { gravity_ = g; }
    // Alpha falls to nothing over each particle's life; size goes to start size x endSizeFactor.
    void SetFadeOut(bool v) { fadeOut_ = v; }
    void SetEndSizeFactor(float k) { endSize_ = k; }
    // Colour over lifetime: each particle is drawn with its start colour times the gradient at its
    // normalised age (age / lifetime). While a gradient is set it replaces the fade-out above.
    const std::optional<ColorGradient>& colorOverLifetime() const { return colorOverLifetime_; }
    void SetColorOverLifetime(ColorGradient g) { colorOverLifetime_ = std::move(g); }
    void ClearColorOverLifetime() { colorOverLifetime_.reset(); }
    Space space() const { return space_; }
    void SetSpace(Space s) { space_ = s; }
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool v) { unscaled_ = v; }
    // Plays each time the component turns on (the first time included), starting afresh.
    bool playOnStart() const { return playOnStart_; }
    void SetPlayOnStart(bool v) { playOnStart_ = v; }
    StopAction stopAction() const { return stopAction_; }
    void SetStopAction(StopAction a) { stopAction_ = a; }
    void SetSeed(std::optional<uint32_t> seed);
    // An art name for the particles; empty draws the soft dot.
    void SetArt(const std::string& name);
    void SetBlend(BlendMode b) { blend_ = b; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether or not the system plays.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting, or particles still alive.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle, after the start delay.
    double time() const { return time_; }

    Event<> finished;

    void Draw(DrawContext& context) override;
    // The colour `p` is drawn with now: start colour, colour over lifetime (or fade-out) and the tint.
    Color DrawColor(const Particle& p) const;
    // One simulation step; LateTick calls it with the frame's delta.
    void Simulate(double seconds);

protected:
    void Enable() override;
    void LateTick() override;

private:
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void EmitSpan(double from, double to);
    void EmitOne();
    void StartCycle();
    Rng& Generator();
    float Pick(FloatRange r);
    void CheckFinished();

    float duration_ = 1;
    bool looping_ = false;
    float startDelay_ = 0;
    FloatRange lifetime_{0.6f};
    FloatRange speed_{2.0f};
    FloatRange size_{0.15f};
    FloatRange rotation_{0.0f};
    ColorRange color_{Color::white()};
    float rate_ = 10;
    std::vector<Burst> bursts_;
    int maxParticles_ = 1000;
    float angle_ = 90, spread_ = 360, radius_ = 0;
    Vector2 gravity_;
    bool fadeOut_ = true;
    float endSize_ = 1;
    std::optional<ColorGradient> colorOverLifetime_;
    Space space_ = Space::Local;
    bool unscaled_ = false;
    bool playOnStart_ = true;
    StopAction stopAction_ = StopAction::None;
    std::optional<uint32_t> seed_;
    Rng ownRng_;
    std::string art_;
    Sprite artSprite_;
    BlendMode blend_ = BlendMode::Alpha;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool alive_ = false; // played and not yet ended
    double delayLeft_ = 0;
    double time_ = 0;
    bool cycleStartPending_ = false;
    double carry_ = 0; // fraction of a particle owed by the steady rate
};

} // namespace engine

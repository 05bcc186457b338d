/*
 * Runs a particle effect as a step-by-step simulation with separate drawing. Play only resets the
 * clocks and flags; the first particles, bursts at time 0 included, come from the next Simulate.
 * That step moves and removes particles, then turns the elapsed time into births through
 * StartCycle and EmitSpan, which both end in EmitOne. CheckFinished closes every step and every
 * stop, and decides when the run is over. Draw only reads the particles, deriving size and colour
 * from their age.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/EffectDraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// How far through its life a particle is, 0..1.
float LifeFraction(const ParticleSystem::Particle& p) {
    // A lifetime of zero counts as fully lived, which also avoids dividing by zero.
    return p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
}

} // namespace

void ParticleSystem::SetSeed(std::optional<uint32_t> seed) {
    seed_ = seed;
    // Seeded here as well as in PlaySelf, so a direct Emit without a Play also follows the seed.
    if (seed_) ownRng_.Seed(*seed_);
}

void ParticleSystem::SetArt(const std::string& name) {
    art_ = name;
    artSprite_ = name.empty() ? Sprite{} : Sprite::Load(name);
}

void ParticleSystem::Enable() {
    if (!playOnStart_) return;
    particles_.clear();
    // PlaySelf returns early while this is set, so it must be cleared for the restart to happen.
    playing_ = false;
    PlaySelf();
}

void ParticleSystem::LateTick() {
    const auto& t = Application::Current().time();
    Simulate(unscaled_ ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        PlaySelf();
        return;
    }
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    if (!withChildren) {
        StopSelf(behavior);
        return;
    }
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->StopSelf(behavior);
}

// Does not check for the end itself; a run left without particles is ended by the next Simulate or
// Stop.
void ParticleSystem::Clear(bool withChildren) {
    if (!withChildren) {
        particles_.clear();
        return;
    }
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->particles_.clear();
}

void ParticleSystem::PlaySelf() {
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    alive_ = true;
    time_ = 0;
    carry_ = 0;
    delayLeft_ = startDelay_;
    cycleStartPending_ = true;
    if (seed_) ownRng_.Seed(*seed_);
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
    // With no particles left, `finished` is raised inside this call rather than on a later frame.
    CheckFinished();
}

Rng& ParticleSystem::Generator() { return seed_ ? ownRng_ : Application::Current().random(); }

float ParticleSystem::Pick(FloatRange r) { return r.min == r.max ? r.min : Generator().Range(r.min, r.max); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // Births over the limit are dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= maxParticles_) return;
    Particle p;
    p.lifetime = Pick(lifetime_);
    const float speed = Pick(speed_);
    p.size = Pick(size_);
    p.rotation = Pick(rotation_);
    p.color = color_.a == color_.b ? color_.a : Color::Lerp(color_.a, color_.b, Generator().Value());
    // The spread is centred on the angle: 90 with a spread of 60 gives 60 to 120 degrees.
    const float angle = (spread_ > 0 ? angle_ + spread_ * (Generator().Value() - 0.5f) : angle_) * kDegrees;
    const Vector3 dir{std::cos(angle), std::sin(angle), 0};
    // The square root spreads births evenly over the disc's area instead of crowding the middle: a
    // draw of 0.25 lands at half the radius.
    const float r = radius_ > 0 ? radius_ * std::sqrt(Generator().Value()) : 0;
    p.position = dir * r;
    p.velocity = dir * speed;
    if (space_ == Space::World) {
        const Transform& t = transform();
        const Vector3 origin = t.TransformPoint({0, 0, 0});
        // Subtracting the origin leaves only the direction, and normalising it keeps the object's
        // scale out of the speed. If the scale collapses it to zero length, the untransformed
        // direction is used.
        Vector3 wd = t.TransformPoint(dir) - origin;
        const float len = wd.Length();
        wd = len > 0 ? wd / len : dir;
        p.position = t.TransformPoint(p.position);
        p.velocity = wd * speed;
    }
    particles_.push_back(p);
}

void ParticleSystem::EmitSpan(double from, double to) {
    if (to <= from) return;
    // The fraction is kept between steps: at rate 10 and steps of 0.016 s, the seventh step
    // reaches 1.12, emits one and carries 0.12.
    carry_ += rate_ * (to - from);
    const int n = static_cast<int>(carry_);
    carry_ -= n;
    Emit(n);
    // Bursts at the very start of a cycle are fired by the cycle start, so that a start delay that ends
    // exactly on a frame does not push them a frame later.
    for (const auto& b : bursts_)
        if (b.time > 0 && b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::StartCycle() {
    for (const auto& b : bursts_)
        if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Simulate(double seconds) {
    if (seconds < 0) seconds = 0;
    const float dt = static_cast<float>(seconds);
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts in this step. It is applied in
        // the particle's own space, so for Local it turns with the object.
        p.velocity += Vector3(gravity_) * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles_.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (playing_ && emitting_) {
        double step = seconds;
        if (delayLeft_ > 0) {
            delayLeft_ -= step;
            // Time left over after the delay is still used: 0.05 s of delay in a 0.08 s step
            // leaves 0.03 s for emission.
            step = delayLeft_ < 0 ? -delayLeft_ : 0;
            if (delayLeft_ < 0) delayLeft_ = 0;
        }
        if (delayLeft_ <= 0 && cycleStartPending_) {
            cycleStartPending_ = false;
            StartCycle();
        }
        if (step > 0) {
            double from = time_, to = time_ + step;
            if (looping_ && duration_ > 0) {
                // Splits a step that crosses the end of a cycle: with duration 1, going from 0.9
                // by 0.3 emits over 0.9..1, starts a cycle, then emits over 0..0.2. A long step
                // may pass several cycles.
                while (to >= duration_) {
                    EmitSpan(from, duration_);
                    from = 0;
                    to -= duration_;
                    StartCycle();
                }
                EmitSpan(from, to);
                time_ = to;
            } else {
                EmitSpan(from, std::min<double>(to, duration_));
                time_ = std::min<double>(to, duration_);
                // playing_ stays set until the last particle dies, so Play does nothing during
                // that time.
                if (to >= duration_) emitting_ = false;
            }
        }
    }
    CheckFinished();
}

void ParticleSystem::CheckFinished() {
    // alive_ makes each run end once, and keeps particles from a bare Emit from raising
    // `finished`.
    if (!alive_ || (playing_ && emitting_) || !particles_.empty()) return;
    // The flags are cleared before the event, so a handler that calls Stop cannot raise it again.
    alive_ = false;
    playing_ = false;
    emitting_ = false;
    finished.Invoke();
    switch (stopAction_) {
    case StopAction::None: break;
    case StopAction::Disable: gameObject().SetActive(false); break;
    case StopAction::Destroy: DestroyObject(&gameObject()); break;
    }
}

Color ParticleSystem::DrawColor(const Particle& p) const {
    const float f = LifeFraction(p);
    Color c = p.color;
    if (colorOverLifetime_) {
        c = EffectDraw::Multiply(c, colorOverLifetime_->Evaluate(f));
    } else if (fadeOut_) {
        c.a *= 1 - f;
    }
    return EffectDraw::Multiply(c, color());
}

void ParticleSystem::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    const Transform& t = transform();
    // Particles are square, so the x scale alone sizes them; the absolute value keeps mirrored
    // objects visible.
    const float scale = std::abs(t.lossyScale().x);
    const float ppu = context.pixelsPerUnit();
    Texture dot;
    for (const auto& p : particles_) {
        const float f = LifeFraction(p);
        const bool local = space_ == Space::Local;
        // Size moves linearly to its end factor: 0.2 with factor 0 at 75% of life gives 0.05.
        // World particles ignore the object's scale here.
        const float size = p.size * (1 + (endSize_ - 1) * f) * (local ? scale : 1.0f);
        const Color c = DrawColor(p);
        if (size <= 0 || c.a <= 0) continue;
        Texture tex;
        if (!art_.empty()) {
            // Particles change size every frame; stepped rasters keep that to a few textures.
            tex = context.textures.ForSprite(artSprite_, size * ppu, size * ppu, false, false);
        } else {
            // Fetched at the first visible particle and reused for the rest of this draw.
            if (!dot) dot = EffectDraw::SoftDot(context.textures);
            tex = dot;
        }
        const Vector3 at = local ? t.TransformPoint(p.position) : p.position;
        // Only the particle's own rotation is passed, so turning the object moves local particles
        // without turning their sprites.
        EffectDraw::WorldQuad(context, at, {size, size}, p.rotation, tex, c, blend_);
    }
}

} // namespace engine

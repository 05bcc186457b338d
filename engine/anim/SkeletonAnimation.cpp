#include "engine/anim/SkeletonAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/EffectDraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kBurstRays = 8;
constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

void SkeletonAnimation::AddAnimation(const std::string& name, float lengthSeconds, AnimationLook look) {
    clips_[name] = Clip{std::max(0.0f, lengthSeconds), look};
}

void SkeletonAnimation::Play(const std::string& name, bool loop, std::function<void()> onComplete) {
    current_ = name;
    loop_ = loop;
    time_ = 0;
    loops_ = 0;
    onComplete_ = std::move(onComplete);
    auto it = clips_.find(name);
    unknown_ = it == clips_.end();
    if (unknown_) {
        if (reportedUnknown_.insert(name).second)
            Log::Warn("animation '{}' is not known to '{}'; treated as finished", name, gameObject().name());
        clip_ = Clip{0, AnimationLook::None};
        playing_ = true; // until the next Tick delivers the completion
        complete_ = true;
        return;
    }
    clip_ = it->second;
    playing_ = true;
    complete_ = false;
}

void SkeletonAnimation::Stop() {
    current_.clear();
    playing_ = false;
    complete_ = false;
    unknown_ = false;
    time_ = 0;
    loops_ = 0;
    onComplete_ = nullptr;
}

float SkeletonAnimation::progress() const {
    if (current_.empty()) return 0;
    if (clip_.length <= 0) return 1;
    if (loop_) {
        const double cycle = std::fmod(time_, static_cast<double>(clip_.length));
        return static_cast<float>(cycle / clip_.length);
    }
    return static_cast<float>(std::min(1.0, time_ / clip_.length));
}

void SkeletonAnimation::Tick() {
    if (!playing_) return;
    if (unknown_) {
        Complete();
        return;
    }
    const double dt = (unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()) * timeScale_;
    time_ += dt;
    if (loop_) {
        if (clip_.length <= 0) return;
        while (time_ >= static_cast<double>(loops_ + 1) * clip_.length) {
            ++loops_;
            loopCompleted.Invoke(current_);
            if (!playing_ || !loop_) return; // a handler changed the animation
        }
        return;
    }
    if (time_ >= clip_.length) {
        time_ = clip_.length;
        Complete();
    }
}

void SkeletonAnimation::Complete() {
    playing_ = false;
    complete_ = true;
    const std::string name = current_;
    // Moved out first: the callback commonly chains the next animation, which brings its own.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
    completed.Invoke(name);
}

void SkeletonAnimation::Draw(DrawContext& context) {
    const Color tint = color();
    if (!sprite_.empty() && sprite_.size.x > 0 && sprite_.size.y > 0) {
        const Vector2 ws = sprite_.worldSize();
        const Vector3 p0 = transform().TransformPoint({0, 0, 0}), p1 = transform().TransformPoint({ws.x, 0, 0});
        const float px = Vector3::Distance(p0, p1) * context.pixelsPerUnit();
        // Its bones move it every frame; stepped rasters keep that to a few textures.
        const Texture t = context.textures.ForSprite(sprite_, px, px * ws.y / std::max(ws.x, 1e-6f), false, false);
        const Vector2 center{(0.5f - sprite_.pivot.x) * ws.x, (0.5f - sprite_.pivot.y) * ws.y};
        EffectDraw::LocalQuad(context, transform(), center, ws, 0, t, tint);
    }
    if (current_.empty() || unknown_) return;
    DrawLook(context, clip_.look, progress());
}

void SkeletonAnimation::DrawLook(DrawContext& context, AnimationLook look, float p) {
    const Color tint = color();
    const Transform& tr = transform();
    switch (look) {
    case AnimationLook::None:
        return;
    case AnimationLook::Pulse: {
        const Texture dot = EffectDraw::SoftDot(context.textures);
        // Rests at full size at both ends of a cycle, so a looping pulse has no visible seam.
        const float swell = 0.5f * (1 - std::cos(2 * kPi * p));
        const float k = 1.0f + 0.25f * swell;
        Color c = tint;
        c.a *= 0.7f + 0.3f * swell;
        EffectDraw::LocalQuad(context, tr, {}, size_ * k, 0, dot, c, BlendMode::Additive);
        return;
    }
    case AnimationLook::Flash: {
        const Texture white = context.textures.White();
        Color c = tint;
        // Fast at first: most of the light is gone in the first third.
        c.a *= (1 - p) * (1 - p);
        EffectDraw::LocalQuad(context, tr, {}, size_, 0, white, c, BlendMode::Additive);
        return;
    }
    case AnimationLook::Burst: {
        const Texture dot = EffectDraw::SoftDot(context.textures);
        const float reach = 0.5f * std::max(size_.x, size_.y);
        const float eased = 1 - (1 - p) * (1 - p);
        Color c = tint;
        c.a *= 1 - p;
        const float dotSize = 0.35f * std::min(size_.x, size_.y) * (1 - 0.6f * p);
        EffectDraw::LocalQuad(context, tr, {}, size_ * (0.6f * (1 - p)), 0, dot, c, BlendMode::Additive);
        for (int i = 0; i < kBurstRays; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kBurstRays;
            const Vector2 dir{std::cos(a), std::sin(a)};
            EffectDraw::LocalQuad(context, tr, dir * (reach * eased), {dotSize, dotSize}, 0, dot, c,
                                  BlendMode::Additive);
        }
        return;
    }
    case AnimationLook::Sweep: {
        const Texture dot = EffectDraw::SoftDot(context.textures);
        const float bar = 0.25f * size_.x;
        // Starts and ends just outside the rectangle, so the bar enters and leaves rather than pops.
        const float x = -size_.x / 2 - bar / 2 + p * (size_.x + bar);
        Color c = tint;
        c.a *= 0.85f;
        EffectDraw::LocalQuad(context, tr, {x, 0}, {bar, size_.y}, 0, dot, c, BlendMode::Additive);
        return;
    }
    }
}

} // namespace engine

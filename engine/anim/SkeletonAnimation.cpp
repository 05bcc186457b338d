#include "engine/anim/SkeletonAnimation.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/EffectDraw.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr int kBurstRays = 8;
constexpr float kPi = std::numbers::pi_v<float>;

} // namespace

struct SkeletonAnimation::Space {
    // Local points of the effect (origin at the middle of its rectangle) to screen pixels.
    EffectDraw::ToScreen toScreen;
    // The effect's rectangle, centred on the origin.
    Vector2 size;
    Color tint;
    bool onCanvas = false;
};

void SkeletonAnimation::AddAnimation(const std::string& name, float lengthSeconds, AnimationLook look) {
    // A clip already playing has its own copy in clip_, so replacing its entry here takes effect
    // at the next Play.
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
        // time_ keeps growing while looping: 5 s into a clip of 2 s is 1 s into the third cycle,
        // which gives 0.5.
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
        // With a length of zero the loop below would never end.
        if (clip_.length <= 0) return;
        // A long step can finish several cycles: a length of 0.5 s and a time of 1.2 s raise the
        // event twice. Comparing with a multiple of the length leaves time_ itself untouched.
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
    // The state is settled before the callback runs, so a Play made inside it is not overwritten
    // here.
    playing_ = false;
    complete_ = true;
    // Copied because the callback may change current_, while the event must still name the
    // animation that ended.
    const std::string name = current_;
    // Moved out first: the callback commonly chains the next animation, which brings its own.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
    completed.Invoke(name);
}

const RectTransform* SkeletonAnimation::interfaceRect() const {
    const auto* rect = GetComponent<RectTransform>();
    return rect && rect->canvas() ? rect : nullptr;
}

bool SkeletonAnimation::drawsOverScreen() const {
    const RectTransform* rect = interfaceRect();
    return rect && rect->canvas()->drawsOverScreen();
}

bool SkeletonAnimation::DrawnBy(const Camera& camera) const {
    // As the canvas's graphics: binding the canvas to a camera puts it in that camera's picture.
    if (const RectTransform* rect = interfaceRect()) {
        const Canvas* c = rect->canvas();
        if (c->renderMode() == Canvas::RenderMode::ScreenSpaceCamera && c->worldCamera())
            return c->worldCamera() == &camera;
    }
    return Renderer::DrawnBy(camera);
}

SkeletonAnimation::Space SkeletonAnimation::DrawSpace(const DrawContext& context) const {
    Space space;
    space.tint = color();
    const RectTransform* rect = interfaceRect();
    if (!rect) {
        const Transform* tr = &transform();
        space.toScreen = [tr, &context](Vector2 local) { return context.WorldToScreen(tr->TransformPoint(local)); };
        space.size = size_;
        return space;
    }
    // A canvas lays out without turning, so the element's space reaches the screen as origin and two
    // axes; the scales of the element and of its parents (a tween's pop) are in them.
    const Rect r = rect->rect();
    const float k = rect->canvas()->scaleFactor();
    const Vector2 mid = r.center();
    const Vector2 o = rect->LocalToCanvas(mid) * k;
    const Vector2 ax = rect->LocalToCanvas(mid + Vector2{1, 0}) * k - o;
    const Vector2 ay = rect->LocalToCanvas(mid + Vector2{0, 1}) * k - o;
    space.toScreen = [o, ax, ay](Vector2 local) { return o + ax * local.x + ay * local.y; };
    space.size = r.size();
    space.tint.a *= CanvasGroup::AlphaAt(gameObject());
    space.onCanvas = true;
    return space;
}

void SkeletonAnimation::Draw(DrawContext& context) {
    if (const RectTransform* rect = interfaceRect()) {
        const Canvas* c = rect->canvas();
        if (!c->drawsOverScreen() && c->worldCamera() != &context.camera) return;
    }
    const Space space = DrawSpace(context);
    if (!(space.tint.a > 0)) return;
    if (!sprite_.empty() && sprite_.size.x > 0 && sprite_.size.y > 0) {
        // On a canvas the picture fills its element, as an image does; in the world it has its own size,
        // placed by its pivot.
        Vector2 size = space.size, center;
        if (!space.onCanvas) {
            size = sprite_.worldSize();
            center = {(0.5f - sprite_.pivot.x) * size.x, (0.5f - sprite_.pivot.y) * size.y};
        }
        const float px = Vector2::Distance(space.toScreen({0, 0}), space.toScreen({size.x, 0}));
        // Its bones move it every frame; stepped rasters keep that to a few textures.
        const Texture t = context.textures.ForSprite(sprite_, px, px * size.y / std::max(size.x, 1e-6f), false, false);
        EffectDraw::Quad(context, space.toScreen, center, size, 0, t, space.tint);
    }
    if (current_.empty() || unknown_) return;
    DrawLook(context, space, clip_.look, progress());
}

void SkeletonAnimation::DrawLook(DrawContext& context, const Space& space, AnimationLook look, float p) {
    const Color tint = space.tint;
    const Vector2 size = space.size;
    const auto& at = space.toScreen;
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
        EffectDraw::Quad(context, at, {}, size * k, 0, dot, c, BlendMode::Additive);
        return;
    }
    case AnimationLook::Flash: {
        const Texture white = context.textures.White();
        Color c = tint;
        // Fast at first: most of the light is gone in the first third.
        c.a *= (1 - p) * (1 - p);
        EffectDraw::Quad(context, at, {}, size, 0, white, c, BlendMode::Additive);
        return;
    }
    case AnimationLook::Burst: {
        const Texture dot = EffectDraw::SoftDot(context.textures);
        const float reach = 0.5f * std::max(size.x, size.y);
        const float eased = 1 - (1 - p) * (1 - p);
        Color c = tint;
        c.a *= 1 - p;
        const float dotSize = 0.35f * std::min(size.x, size.y) * (1 - 0.6f * p);
        EffectDraw::Quad(context, at, {}, size * (0.6f * (1 - p)), 0, dot, c, BlendMode::Additive);
        for (int i = 0; i < kBurstRays; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / kBurstRays;
            const Vector2 dir{std::cos(a), std::sin(a)};
            EffectDraw::Quad(context, at, dir * (reach * eased), {dotSize, dotSize}, 0, dot, c, BlendMode::Additive);
        }
        return;
    }
    case AnimationLook::Sweep: {
        const Texture dot = EffectDraw::SoftDot(context.textures);
        const float bar = 0.25f * size.x;
        // Starts and ends just outside the rectangle, so the bar enters and leaves rather than pops.
        const float x = -size.x / 2 - bar / 2 + p * (size.x + bar);
        Color c = tint;
        c.a *= 0.85f;
        EffectDraw::Quad(context, at, {x, 0}, {bar, size.y}, 0, dot, c, BlendMode::Additive);
        return;
    }
    }
}

} // namespace engine

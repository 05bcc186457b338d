#include "engine/input/InputService.h"

#include "engine/GameObject.h"
#include "engine/input/HitArea2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <SDL.h>

#include <cmath>

namespace engine {
namespace {

// Without a main camera the screen point is returned unchanged.
Vector2 ToWorld(Vector2 screen) {
    const Camera* c = Camera::main();
    return c ? c->ScreenToWorldPoint({screen.x, screen.y, 0}).xy() : screen;
}

// Collects parents before their children and children in order, which HitAreaAt relies on to
// settle ties. An inactive object hides its whole subtree.
void CollectHitAreas(const GameObject& o, std::vector<HitArea2D*>& out) {
    if (!o.activeSelf()) return;
    for (HitArea2D* h : o.GetComponents<HitArea2D>())
        if (h->isActiveAndEnabled()) out.push_back(h);
    for (size_t i = 0; i < o.childCount(); ++i) CollectHitAreas(*o.GetChild(i), out);
}

} // namespace

InputService::InputService(Application& app) : app_(app) {
    if (auto* render = app_.FindService<RenderService>()) render->SetPumpsEvents(false);
    hook_ = app_.AddFrameHook(FramePhase::FrameStart, [this] { PumpEvents(); });
}

InputService::~InputService() { app_.RemoveFrameHook(hook_); }

void InputService::PumpEvents() {
    auto* render = app_.FindService<RenderService>();
    if (!render || !render->window()) return;
    render->SetPumpsEvents(false);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The window's events are the render service's, but a focus loss also ends every press.
        const bool window = render->HandleEvent(e);
        if (!window || e.type == SDL_WINDOWEVENT) HandleEvent(e);
    }
}

bool InputService::HandleEvent(const SDL_Event& e) {
    auto* render = app_.FindService<RenderService>();
    auto windowPoint = [&](int x, int y) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        return render ? render->WindowPointToScreen(fx, fy) : Vector2{fx, static_cast<float>(Screen::height()) - fy};
    };
    auto touchPoint = [](float x, float y) {
        // Touch points are fractions of the window, from its top left.
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        return Vector2{x * w, h - y * h};
    };
    // Fingers count from 1 so the first does not share an id with the mouse while both are down.
    auto fingerId = [](SDL_FingerID f) { return 1 + static_cast<int>(f & 0xffff); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events; the finger events carry them already.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        Press(windowPoint(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
        Move(windowPoint(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
        Release(windowPoint(e.button.x, e.button.y));
        return true;
    case SDL_FINGERDOWN: Press(touchPoint(e.tfinger.x, e.tfinger.y), fingerId(e.tfinger.fingerId)); return true;
    case SDL_FINGERMOTION: Move(touchPoint(e.tfinger.x, e.tfinger.y), fingerId(e.tfinger.fingerId)); return true;
    case SDL_FINGERUP: Release(touchPoint(e.tfinger.x, e.tfinger.y), fingerId(e.tfinger.fingerId)); return true;
    case SDL_WINDOWEVENT:
        // The release of a press held while the window loses the focus goes elsewhere, if anywhere.
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return false;
        CancelAll();
        return true;
    case SDL_KEYDOWN:
        if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
            Key(BackKey::Escape);
            return true;
        }
        return false;
    default: return false;
    }
}

// `p` is null for a pointer that is not down; the press position is then simply the current one.
PointerEvent InputService::MakeEvent(int pointerId, Vector2 screen, const Pointer* p) const {
    PointerEvent e;
    e.pointerId = pointerId;
    e.screenPosition = screen;
    e.worldPosition = ToWorld(screen);
    e.pressScreenPosition = p ? p->pressScreen : screen;
    e.pressWorldPosition = p ? p->pressWorld : e.worldPosition;
    return e;
}

bool InputService::IsPointerOverControl(Vector2 screenPoint) const {
    return GraphicRaycaster::Raycast(app_.world(), screenPoint) != nullptr;
}

Selectable* InputService::ControlAt(Vector2 screenPoint) const {
    const Graphic* g = GraphicRaycaster::Raycast(app_.world(), screenPoint);
    return g ? GraphicRaycaster::ControlOf(*g) : nullptr;
}

// Using >= lets a later area replace an earlier one of equal priority: with priorities 1, 2, 2 the
// third wins.
HitArea2D* InputService::HitAreaAt(Vector2 worldPoint) const {
    std::vector<HitArea2D*> all;
    for (const auto& root : app_.world().Roots()) CollectHitAreas(*root, all);
    HitArea2D* best = nullptr;
    for (HitArea2D* h : all)
        if (h->ContainsWorldPoint(worldPoint) && (!best || h->priority() >= best->priority())) best = h;
    return best;
}

void InputService::Press(Vector2 screenPoint, int pointerId) {
    // A press on a pointer still down: its release was lost, so the old press ends without one, where
    // the pointer was last seen.
    Cancel(pointerId);
    lastPosition_ = screenPoint;
    Pointer p;
    p.pressScreen = screenPoint;
    p.pressWorld = ToWorld(screenPoint);
    const PointerEvent e = MakeEvent(pointerId, screenPoint, &p);
    if (Graphic* g = GraphicRaycaster::Raycast(app_.world(), screenPoint)) {
        Selectable* s = GraphicRaycaster::ControlOf(*g);
        if (!s || !s->usesDrag()) p.scroll = Ref<ScrollRect>(ScrollRect::Above(g->gameObject()));
        if (s && s->IsInteractable()) {
            p.control = Ref<Selectable>(s);
            pointers_[pointerId] = p;
            s->SendPointerDown(e);
        } else {
            pointers_[pointerId] = p;
        }
    } else if (HitArea2D* h = HitAreaAt(p.pressWorld)) {
        p.hitArea = Ref<HitArea2D>(h);
        pointers_[pointerId] = p;
        h->SendPointerDown(e);
    } else {
        pointers_[pointerId] = p;
    }
    onPointerDown.Invoke(e);
}

// A pointer that is not down has no record, so its move reaches only the onPointerMove listeners.
void InputService::Move(Vector2 screenPoint, int pointerId) {
    lastPosition_ = screenPoint;
    auto it = pointers_.find(pointerId);
    Pointer* p = it == pointers_.end() ? nullptr : &it->second;
    const PointerEvent e = MakeEvent(pointerId, screenPoint, p);
    if (p && !p->scrolling && p->scroll) {
        const Vector2 d = screenPoint - p->pressScreen;
        // The distance is measured in a straight line from the press, not along the path. With the
        // threshold at 10, going from (100, 100) to (106, 108) is exactly 10 and starts the
        // scroll.
        if (std::hypot(d.x, d.y) >= dragThreshold_) {
            // The scroll view takes the press over: the control under it lets go without clicking.
            p->scrolling = true;
            // Both targets are copied out first: a handler that releases this pointer erases the
            // record, and `p` would then point at nothing.
            const Ref<Selectable> taken = p->control;
            const Ref<ScrollRect> view = p->scroll;
            p->control = nullptr;
            if (Selectable* s = taken.Get()) s->SendPointerCancel();
            if (ScrollRect* v = view.Get()) v->SendBeginDrag(e);
            onPointerMove.Invoke(e);
            // This move only begins the drag; SendDrag starts with the next one.
            return;
        }
    }
    if (p) {
        // Copied for the same reason as above. The scroll view is left empty until it has taken
        // over, so before that the control or hit area goes on hearing the drag.
        const Ref<Selectable> control = p->control;
        const Ref<HitArea2D> area = p->hitArea;
        const Ref<ScrollRect> scroll = p->scrolling ? p->scroll : nullptr;
        if (ScrollRect* view = scroll.Get()) view->SendDrag(e);
        else if (Selectable* s = control.Get()) s->SendPointerDrag(e, ControlAt(screenPoint) == s);
        else if (HitArea2D* h = area.Get()) h->SendPointerDrag(e);
    }
    onPointerMove.Invoke(e);
}

void InputService::Release(Vector2 screenPoint, int pointerId) {
    lastPosition_ = screenPoint;
    auto it = pointers_.find(pointerId);
    // A release without a press is dropped, and onPointerUp is not raised.
    if (it == pointers_.end()) return;
    // The record is copied and erased before anyone is told, so handlers already see the pointer
    // as up and may start a new press with the same id.
    const Pointer p = it->second;
    pointers_.erase(it);
    const PointerEvent e = MakeEvent(pointerId, screenPoint, &p);
    // Once scrolling, only the view hears the end. Otherwise the control is told whether the
    // release is still over it, which decides a click.
    if (p.scrolling) {
        if (ScrollRect* view = p.scroll.Get()) view->SendEndDrag(e);
    } else if (Selectable* s = p.control.Get()) s->SendPointerUp(e, ControlAt(screenPoint) == s);
    else if (HitArea2D* h = p.hitArea.Get()) h->SendPointerUp(e);
    onPointerUp.Invoke(e);
}

void InputService::Cancel(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    const Pointer p = it->second;
    pointers_.erase(it);
    if (p.scrolling) {
        if (ScrollRect* view = p.scroll.Get()) view->SendEndDrag(MakeEvent(pointerId, lastPosition_, &p));
    } else if (Selectable* s = p.control.Get()) s->SendPointerCancel();
    else if (HitArea2D* h = p.hitArea.Get()) h->SendPointerCancel();
}

void InputService::CancelAll() {
    while (!pointers_.empty()) Cancel(pointers_.begin()->first);
}

void InputService::Key(BackKey key) {
    if (key == BackKey::Escape) onBack.Invoke();
}

} // namespace engine

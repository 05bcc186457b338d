/*
 * Converts points and sizes between interface units, screen pixels and world space, and keeps the
 * list of canvases that are on. The conversions multiply or divide by scaleFactor, and the world
 * ones then branch on PlaneCamera: with an enabled camera they use its plane, without one screen
 * pixels serve as world units. Screen size and scaler are read anew on each call, so a resize
 * needs no refresh here.
 */
#include "engine/ui/Canvas.h"

#include "engine/AppStatic.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

namespace engine {
namespace {

AppStatic<std::vector<Canvas*>> g_canvases;

Vector2 CurrentScreen() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

} // namespace

// Returned by value, so a caller may turn canvases on or off while looping over the result.
std::vector<Canvas*> Canvas::allCanvases() { return g_canvases.Get(); }

void Canvas::Enable() { g_canvases->push_back(this); }
void Canvas::Disable() { std::erase(g_canvases.Get(), this); }

Camera* Canvas::worldCamera() const { return camera_.Get(); }
void Canvas::SetWorldCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }

const Camera* Canvas::PlaneCamera() const {
    if (mode_ != RenderMode::ScreenSpaceCamera) return nullptr;
    const Camera* c = camera_.Get();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

bool Canvas::drawsOverScreen() const { return PlaneCamera() == nullptr; }

// The walk goes on to the top, so the last enabled canvas found wins and disabled ones are passed
// over.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    if (auto* s = GetComponent<CanvasScaler>(); s && s->isActiveAndEnabled()) return s->scaleFactor();
    return 1;
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    const Vector2 screen = CurrentScreen();
    return s > 0 ? screen / s : screen;
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const { return p * scaleFactor(); }

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    const float s = scaleFactor();
    return s > 0 ? p / s : p;
}

Vector3 Canvas::CanvasToWorld(Vector2 p) const {
    const Vector2 screen = CanvasToScreen(p);
    if (const Camera* c = PlaneCamera()) return c->ScreenToWorldPoint({screen.x, screen.y, planeDistance_});
    return {screen.x, screen.y, 0};
}

Vector2 Canvas::WorldToCanvas(Vector3 world) const {
    if (const Camera* c = PlaneCamera()) return ScreenToCanvas(c->WorldToScreenPoint(world).xy());
    return ScreenToCanvas(world.xy());
}

float Canvas::worldUnitsPerUnit() const {
    const Camera* c = PlaneCamera();
    const float h = static_cast<float>(Screen::height());
    if (!c) return scaleFactor();
    // With an orthographic size of 5, a scale of 2 and a height of 1280, this gives 2 * 5 * 2 /
    // 1280 = 0.015625.
    return 2 * c->orthographicSize() * scaleFactor() / h;
}

} // namespace engine

/*
 * Keeps the cameras that are on in one shared list and converts points between the world and the
 * screen. Enable and Disable add to and remove from that list; allCameras sorts a copy of it, and
 * main picks from the sorted copy. The conversions rest on PixelsPerUnitFor, and the forms without
 * a screen size pass the current screen's.
 */
#include "engine/render/Camera.h"

#include "engine/AppStatic.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct CameraList {
    std::vector<Camera*> cameras;
    uint64_t serial = 0;
};

AppStatic<CameraList> g_cameras;

Vector2 CurrentScreen() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

} // namespace

void Camera::Enable() {
    CameraList& list = g_cameras.Get();
    // The serial keeps growing, so a camera turned off and on again sorts behind others of equal
    // depth.
    enabledSerial_ = ++list.serial;
    list.cameras.push_back(this);
}

void Camera::Disable() { std::erase(g_cameras->cameras, this); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out = g_cameras->cameras;
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->enabledSerial_ < b->enabledSerial_;
    });
    return out;
}

Camera* Camera::main() {
    const auto all = allCameras();
    for (Camera* c : all)
        if (c->isMain_) return c;
    return all.empty() ? nullptr : all.front();
}

float Camera::PixelsPerUnitFor(Vector2 screenSize) const {
    // At the design size this is 1280 / (2 * 6.4) = 100; a half height of zero or less gives 0.
    return halfHeight_ > 0 ? screenSize.y / (2 * halfHeight_) : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
    const float p = PixelsPerUnitFor(screenSize);
    const Vector3 eye = transform().position();
    // Only x and y are scaled; z stays a distance from the camera in world units, which
    // ScreenToWorldPoint adds back.
    return {screenSize.x / 2 + (world.x - eye.x) * p, screenSize.y / 2 + (world.y - eye.y) * p, world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const {
    const float p = PixelsPerUnitFor(screenSize);
    const Vector3 eye = transform().position();
    // With a scale of 0 the division below is impossible, so every screen point falls on the
    // camera's own x and y.
    if (p == 0) return {eye.x, eye.y, eye.z + screen.z};
    return {eye.x + (screen.x - screenSize.x / 2) / p, eye.y + (screen.y - screenSize.y / 2) / p, eye.z + screen.z};
}

float Camera::pixelsPerUnit() const { return PixelsPerUnitFor(CurrentScreen()); }

float Camera::aspect() const {
    const Vector2 s = CurrentScreen();
    return s.y > 0 ? s.x / s.y : 0.0f;
}

Vector2 Camera::viewSize() const { return {2 * halfHeight_ * aspect(), 2 * halfHeight_}; }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return WorldToScreenPoint(world, CurrentScreen()); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ScreenToWorldPoint(screen, CurrentScreen()); }

} // namespace engine

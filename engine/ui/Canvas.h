#pragma once
// The root of a piece of interface: everything under it is laid out in interface units (the 720 x 1280
// reference screen, scaled by a CanvasScaler on the same object) and sorts among the world's renderers
// as one unit at the canvas's sorting layer and order; inside, later siblings draw over earlier ones.
// An overlay canvas draws over the whole screen after every camera. A screen-space-camera canvas is a
// plane `planeDistance` in front of its camera that fills the camera's view, so it sorts with the world
// that camera shows; without a camera it behaves as an overlay.
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/SortingGroup.h"

#include <vector>

namespace engine {

class Camera;

class Canvas final : public SortingGroup {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    // Every canvas that is on, in the order they were turned on.
    static std::vector<Canvas*> allCanvases();

    RenderMode renderMode() const { return mode_; }
    void SetRenderMode(RenderMode m) { mode_ = m; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float d) { planeDistance_ = d; }

    bool drawsOverScreen() const override;
    // The outermost canvas above or at this one; a nested canvas only sorts, its root lays out.
    Canvas* rootCanvas();

    // Screen pixels per interface unit: the scaler's factor when there is one, else 1.
    float scaleFactor() const;
    // The canvas's size in interface units: the screen divided by the scale factor.
    Vector2 size() const;

    // Interface units (origin at the canvas's lower-left corner) to screen pixels and back.
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    // Points on the canvas's plane in world space; for an overlay canvas (no camera) world is screen.
    Vector3 CanvasToWorld(Vector2 canvasPoint) const;
    Vector2 WorldToCanvas(Vector3 world) const;
    // World units per interface unit on a screen-space-camera canvas (2 x half-height x scale / H).
    float worldUnitsPerUnit() const;

protected:
    void Enable() override;
    void Disable() override;

private:
    const Camera* PlaneCamera() const;

    RenderMode mode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> camera_;
    float planeDistance_ = 100;
};

} // namespace engine

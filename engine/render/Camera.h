#pragma once
// An orthographic camera looking down the z axis at the game's plane. Screen points have their origin at
// the bottom left of the screen, y up, in drawable pixels; window events (top-left origin) convert with
// sy = height - y before they come here.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class Camera final : public Component {
public:
    // The design screen (720 x 1280) at 100 pixels per world unit.
    static constexpr float kDesignHalfHeight = 6.4f;

    enum class Clear { SolidColor, Nothing };

    // The camera the game looks through: the one marked main if it is on, else the lowest-depth camera
    // that is on (the first made among equals); null when no camera is on.
    static Camera* main();
    // Every camera that is on, in drawing order (depth, then the order they were turned on).
    static std::vector<Camera*> allCameras();

    float orthographicSize() const { return halfHeight_; }
    void SetOrthographicSize(float halfHeight) { halfHeight_ = halfHeight; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    Clear clearFlags() const { return clear_; }
    void SetClearFlags(Clear c) { clear_ = c; }
    // Cameras draw in increasing depth; a later camera draws over an earlier one.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    bool isMain() const { return isMain_; }
    void SetMain(bool value) { isMain_ = value; }
    // Bit i set: the camera draws sorting layer i. All layers by default.
    uint32_t layerMask() const { return layerMask_; }
    void SetLayerMask(uint32_t mask) { layerMask_ = mask; }
    bool DrawsLayer(int layerIndex) const {
        return layerIndex >= 0 && layerIndex < 32 && (layerMask_ >> layerIndex & 1u) != 0;
    }

    // Against the current screen (Screen::width/height).
    float pixelsPerUnit() const;
    float aspect() const;
    Vector2 viewSize() const; // world units
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    // The same conversions against a given screen size, for layout that is not the current screen's.
    float PixelsPerUnitFor(Vector2 screenSize) const;
    Vector3 WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;
    Vector3 ScreenToWorldPoint(Vector3 screen, Vector2 screenSize) const;

protected:
    void Enable() override;
    void Disable() override;

private:
    float halfHeight_ = kDesignHalfHeight;
    Color background_{0.1f, 0.1f, 0.14f, 1};
    Clear clear_ = Clear::SolidColor;
    float depth_ = 0;
    bool isMain_ = false;
    uint32_t layerMask_ = 0xffffffffu;
    uint64_t enabledSerial_ = 0;
};

} // namespace engine

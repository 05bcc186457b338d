/*
 * Runs a single ring at a time. EnableWave fixes its centre and start time, PrepareFrame stores
 * the radius and aspect for the frame, and Displace moves points by them until Tick finds the ring
 * gone. The radius is computed from the start time rather than summed up per frame, so the frame
 * rate does not change it, and a new EnableWave replaces a running ring.
 */
#include "board/WaterWave.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

using engine::Vector2;
using engine::Vector3;

void WaterWave::Create() {
    // Lying on the camera from the start, it must not bend the picture before the first ring.
    if (!_waving) SetEnabled(false);
}

void WaterWave::EnableWave(Vector3 position) {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (const engine::Camera* camera = engine::Camera::main()) {
        const Vector3 screen = camera->WorldToScreenPoint(position);
        startPos = {screen.x / w, screen.y / h, 0, 0};
    } else {
        // Nothing is drawn without a camera either; the ring still runs its course from the middle.
        engine::Log::Warn("WaterWave: no camera to place the wave; starting it at the middle of the screen");
        startPos = {0.5f, 0.5f, 0, 0};
    }
    waveStartTime = static_cast<float>(engine::Time::time());
    _curWaveDis = 0;
    _waving = true;
    SetEnabled(true);
}

// The five values stay in the public fields, so a later call with only a position reuses them.
void WaterWave::EnableWave(Vector3 position, float distanceFactor_, float timeFactor_, float totalFactor_,
                           float waveWidth_, float waveSpeed_) {
    distanceFactor = distanceFactor_;
    timeFactor = timeFactor_;
    totalFactor = totalFactor_;
    waveWidth = waveWidth_;
    waveSpeed = waveSpeed_;
    EnableWave(position);
}

float WaterWave::WaveDistanceAt(double time) const {
    return static_cast<float>((time - static_cast<double>(waveStartTime)) * static_cast<double>(waveSpeed));
}

float WaterWave::Aspect() const {
    return static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

// The ring is gone when its inner edge has passed the farthest corner. Centred on a 16:9 screen
// that corner is about 1.02 away, so with width 0.3 and speed 2 the radius must exceed 1.17, just
// under 0.6 seconds.
bool WaterWave::HasLeftScreen(double time) const {
    const float a = Aspect();
    const Vector2 centre{startPos[0] * a, startPos[1]};
    float farthest = 0;
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{a, 0}, Vector2{0, 1}, Vector2{a, 1}})
        farthest = std::max(farthest, Vector2::Distance(corner, centre));
    return WaveDistanceAt(time) - std::abs(waveWidth) / 2 > farthest;
}

void WaterWave::Tick() {
    if (HasLeftScreen(engine::Time::time())) {
        _waving = false;
        SetEnabled(false);
    }
}

void WaterWave::PrepareFrame(double time, Vector2 screenSize) {
    _curWaveDis = WaveDistanceAt(time);
    _aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
}

Vector2 WaterWave::Displace(Vector2 screen, double time) const {
    // _aspect is 0 until the first PrepareFrame; the screen's own ratio stands in until then.
    const float a = _aspect > 0 ? _aspect : Aspect();
    const Vector2 fromCentre{(screen.x - startPos[0]) * a, screen.y - startPos[1]};
    const float distance = fromCentre.Length();
    const float half = std::abs(waveWidth) / 2;
    const float off = std::abs(distance - _curWaveDis);
    // The centre itself has no direction to push along, and it is never on a ring that has grown.
    if (half <= 0 || off >= half || distance < 1e-6f) return screen;
    // With width 0.3, a point 0.075 off the centre line has a fade of 0.5, so a totalFactor of -1
    // moves it by at most 0.005.
    const float fade = 1 - off / half;
    const double elapsed = time - static_cast<double>(waveStartTime);
    const float wave = static_cast<float>(
        std::sin(static_cast<double>(distance * distanceFactor) - elapsed * static_cast<double>(timeFactor)));
    const float push = wave * totalFactor / 100 * fade;
    const Vector2 along = fromCentre / distance;
    // The x part is divided by the aspect to undo the scaling in fromCentre.
    return {screen.x + along.x * push / a, screen.y + along.y * push};
}

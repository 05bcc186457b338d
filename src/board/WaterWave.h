#pragma once
// The full-screen water ripple of the full-board clear: a ring that grows from a point of the screen and
// bends the camera's picture as it passes, like a drop falling into water. It sits on the camera, stays
// off until EnableWave starts a ring and turns itself off once the ring has left the screen.
//
// Distances are in screen heights (a point's x is scaled by width / height first, so the ring is round
// on any screen). Inside the ring a point is pushed along the line from startPos through it by
//     sin(distance x distanceFactor - elapsed x timeFactor) x totalFactor / 100 x fade
// where fade is 1 on the ring's centre line and falls linearly to 0 at its edges. So:
//   distanceFactor  how tightly the crests follow one another across the ring (wavelength 2 pi / it);
//   timeFactor      how fast the crests run through the ring (phase speed timeFactor / distanceFactor);
//   totalFactor     the strength, in hundredths of a screen height; the sign picks whether a crest
//                   pulls the picture in towards the centre or pushes it out (-1: a gentle pull);
//   waveWidth       the ring's full width; nothing outside it moves;
//   waveSpeed       how fast the ring's radius grows, in screen heights per second.
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/ScreenEffect.h"

#include <array>

class WaterWave : public engine::ScreenEffect {
public:
    float distanceFactor = 60;
    float timeFactor = 20;
    float totalFactor = -1;
    float waveWidth = 0.3f;
    float waveSpeed = 2;
    // Game time at which the ring started, in seconds.
    float waveStartTime = 0;
    // Centre of the ring, normalised to the screen (x, y; the last two are unused).
    std::array<float, 4> startPos{0.5f, 0.5f, 0, 0};

    // Starts a ring at the world point `position` as the main camera sees it.
    void EnableWave(engine::Vector3 position);
    void EnableWave(engine::Vector3 position, float distanceFactor, float timeFactor, float totalFactor,
                    float waveWidth, float waveSpeed);

    // The ring's radius at the last drawn frame.
    float curWaveDis() const { return _curWaveDis; }
    // The ring's radius at game time `time`.
    float WaveDistanceAt(double time) const;
    // True once the whole ring lies beyond every corner of the screen at game time `time`.
    bool HasLeftScreen(double time) const;

    void PrepareFrame(double time, engine::Vector2 screenSize) override;
    engine::Vector2 Displace(engine::Vector2 screen, double time) const override;

protected:
    void Create() override;
    void Tick() override;

private:
    float Aspect() const;

    float _curWaveDis = 0;
    float _aspect = 0;
    bool _waving = false;
};

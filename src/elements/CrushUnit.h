#pragma once
// The common base of everything a hit can destroy: the appear animation and the flight to the HUD.
#include "elements/ICrush.h"

#include "board/Target.h"

#include "engine/Ref.h"

#include <functional>

class CrushUnit : public ICrush {
public:
    // Marks of the running elimination, set and cleared by the board.
    bool isPreCrush = false;
    bool isPreNormalCrush = false;
    int preCrushCount = 0;
    // Progress of a flight over its time (0..1 in, 0..1 out); linear unless set.
    std::function<float(float)> flyCurve;
    // World units per second.
    float flySpeed = 8;

    // Part of the board rather than of a piece in the tray.
    bool IsInGameField() const { return isInGameField_; }
    void SetIsInGameField(bool value) { isInGameField_ = value; }

    // Appears: scale 0 at once, growing to 1 over 0.5 s.
    virtual void Init();
    // Seconds a flight from here to the HUD counter of `target` takes; 0 when there is no such counter.
    float GetFlyTime(Target target) const;

protected:
    bool isInGameField_ = false;
};

/*
 * Offers flights for a transform that need no mover set up beforehand, next to the pure curve
 * functions behind them.
 */
#pragma once
// Curved flights and the Bézier points they follow.
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

class BezierUtils {
public:
    // Adds a BezierMove to the target when it has none.
    static engine::Ref<engine::Tween> DoBezier(engine::Transform& target, engine::Vector3 controlPos,
                                               engine::Vector3 endPos, float dt, float pointCount);
    // Two control points allow an S-shaped flight, which a single one can't give.
    static engine::Ref<engine::Tween> DoBezier(engine::Transform& target, engine::Vector3 controlPos1,
                                               engine::Vector3 controlPos2, engine::Vector3 endPos, float dt,
                                               float pointCount);

    // t runs from 0 at startPos to 1 at endPos and isn't clamped; the curve is pulled towards
    // controlPos without passing through it in general.
    static engine::Vector3 Bezier2(engine::Vector3 startPos, engine::Vector3 controlPos, engine::Vector3 endPos, float t);
    static engine::Vector3 Bezier3(engine::Vector3 startPos, engine::Vector3 controlPos1, engine::Vector3 controlPos2,
                                   engine::Vector3 endPos, float t);
};

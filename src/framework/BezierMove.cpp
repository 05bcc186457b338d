/*
 * Samples a curve from the object's present position into points and hands them to a path tween.
 * Both DoBezier overloads differ only in the curve's degree and end in Fly, which replaces the
 * running tweens.
 */
#include "framework/BezierMove.h"

#include "framework/BezierUtils.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

using engine::Vector3;

engine::Ref<engine::Tween> BezierMove::DoBezier(Vector3 controlPos, Vector3 endPos, float dt, float pointCount) {
    _pointCount = pointCount;
    const Vector3 start = transform().position();
    std::vector<Vector3> points;
    const int n = static_cast<int>(pointCount);
    // Starts at 1 because the object already stands at t = 0. A pointCount of 3 samples t = 1/3,
    // 2/3 and 1; it must be a whole number of at least 1 for the last point to be endPos.
    for (int k = 1; k <= n; ++k)
        points.push_back(BezierUtils::Bezier2(start, controlPos, endPos, static_cast<float>(k) / pointCount));
    return Fly(std::move(points), dt);
}

engine::Ref<engine::Tween> BezierMove::DoBezier(Vector3 controlPos1, Vector3 controlPos2, Vector3 endPos, float dt,
                                                float pointCount) {
    _pointCount = pointCount;
    const Vector3 start = transform().position();
    std::vector<Vector3> points;
    const int n = static_cast<int>(pointCount);
    for (int k = 1; k <= n; ++k)
        points.push_back(
            BezierUtils::Bezier3(start, controlPos1, controlPos2, endPos, static_cast<float>(k) / pointCount));
    return Fly(std::move(points), dt);
}

engine::Ref<engine::Tween> BezierMove::Fly(std::vector<Vector3> points, float dt) {
    // Killing comes before the new path is made, or the kill would end that one too.
    engine::Tweens::Kill(transform());
    return engine::Tweens::Path(transform(), std::move(points), dt, 10);
}

#pragma once
// Flies its object along a Bézier curve, sampled into points and followed as a smooth path.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "engine/tween/Tween.h"

#include <vector>

class BezierMove : public engine::Component {
public:
    // Stops the object's running animations, then flies from where it is through the control point(s)
    // to `endPos` in `dt` seconds. The returned animation frees itself when done.
    engine::Ref<engine::Tween> DoBezier(engine::Vector3 controlPos, engine::Vector3 endPos, float dt, float pointCount);
    engine::Ref<engine::Tween> DoBezier(engine::Vector3 controlPos1, engine::Vector3 controlPos2, engine::Vector3 endPos,
                                        float dt, float pointCount);

    float _pointCount = 3;

private:
    engine::Ref<engine::Tween> Fly(std::vector<engine::Vector3> points, float dt);
};

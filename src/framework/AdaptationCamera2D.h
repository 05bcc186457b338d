#pragma once
// Sets its camera's half-height so that the 7.2 x 12.8 world-unit design always fits the screen: the
// design width on narrow screens, the design height on wide ones.
#include "framework/AdaptationBase.h"

namespace engine {
class Camera;
}

class AdaptationCamera2D : public AdaptationBase {
public:
    float width = 7.2f;
    float height = 12.8f;

    void OnScreenResize() override;

private:
    engine::Camera* _camera = nullptr;
};

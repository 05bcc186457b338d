#pragma once
// Tells a picture whose drawn size is settled from one whose size is being animated. A settled picture
// is rasterised at its exact size, so it is copied pixel for pixel; one whose size changed in this frame
// and the one before (a scale tween) makes do with a stepped raster until it comes to rest, so the
// tween does not rasterise the art anew every frame.
#include "engine/Vector2.h"

#include <cmath>

namespace engine {

class RasterSizeTrack {
public:
    // Records the size asked for in this drawing; true when it should be rasterised exactly.
    bool Settled(Vector2 raster) {
        const Vector2 rounded{std::round(raster.x), std::round(raster.y)};
        const bool changed = last_.x >= 0 && !(rounded == last_);
        const bool settled = !(changed && changedBefore_);
        changedBefore_ = changed;
        last_ = rounded;
        return settled;
    }

private:
    Vector2 last_{-1, -1};
    bool changedBefore_ = false;
};

} // namespace engine

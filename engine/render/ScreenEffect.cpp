#include "engine/render/ScreenEffect.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

void ScreenEffect::SetGridSize(int columns, int rows) {
    // Beyond a few hundred cells each way a cell is smaller than a pixel on any phone.
    columns_ = std::clamp(columns, 1, 512);
    rows_ = std::clamp(rows, 1, 512);
}

std::vector<ScreenEffect*> ScreenEffect::On(const Camera& camera) {
    std::vector<ScreenEffect*> out;
    for (const auto& c : camera.gameObject().Components())
        if (auto* e = dynamic_cast<ScreenEffect*>(c.get()); e && e->isActiveAndEnabled()) out.push_back(e);
    return out;
}

} // namespace engine

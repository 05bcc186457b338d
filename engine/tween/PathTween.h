#pragma once
// Moves a position along a Catmull-Rom curve through waypoints at constant speed; the ease shapes how
// far along the length the position is. The curve is built when the tween starts, from wherever the
// position is by then: if that is not the first waypoint the path begins there.
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace engine {

class PathTween final : public Tween {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    PathTween(Object* target, Getter getter, Setter setter, std::vector<Vector3> waypoints, double duration,
              int resolution = 10);

    // Empty until the tween starts.
    const CatmullRomPath& Path() const { return path_; }

protected:
    void Startup() override;
    void Render(double cycleTime, int cycle, Drive how) override;

private:
    Getter getter_;
    Setter setter_;
    std::vector<Vector3> waypoints_;
    int resolution_;
    CatmullRomPath path_;
};

} // namespace engine

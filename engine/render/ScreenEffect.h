#pragma once
// A full-screen image effect: placed on a camera's object, and while it is on, the render service draws
// that camera's picture into an off-screen texture and then puts the texture on the screen through a
// grid of triangles whose texture coordinates the effect moves vertex by vertex. A moved coordinate makes
// the screen point show another part of the picture, which is enough for ripples, waves and shakes that
// bend the image without a shader. Cameras with no effect on draw straight to the screen, with no
// off-screen texture at all.
//
// Screen points and picture points are both in normalised screen units: 0..1 across the width and the
// height, origin at the bottom left (as the cameras' screen points). Two effects on one camera chain like
// two image passes: the later one bends the picture the earlier one produced.
#include "engine/Component.h"
#include "engine/Vector2.h"

#include <vector>

namespace engine {

class Camera;

class ScreenEffect : public Component {
public:
    static constexpr int kDefaultColumns = 48;
    static constexpr int kDefaultRows = 80;

    // Cells of the grid across and up the screen. A finer grid follows a curved displacement more closely
    // at the cost of more triangles; at least one cell each way.
    int gridColumns() const { return columns_; }
    int gridRows() const { return rows_; }
    void SetGridSize(int columns, int rows);

    // Once per drawn frame, before that frame's Displace calls: `time` is the game time of the frame and
    // `screenSize` the screen in pixels.
    virtual void PrepareFrame(double time, Vector2 screenSize) {
        (void)time;
        (void)screenSize;
    }
    // The picture point the screen point `screen` shows this frame. Returning `screen` leaves it alone.
    // Points outside 0..1 show the nearest edge of the picture.
    virtual Vector2 Displace(Vector2 screen, double time) const = 0;

    // The effects on `camera`'s object that are on, in the order of its components.
    static std::vector<ScreenEffect*> On(const Camera& camera);

protected:
    ScreenEffect() = default;

private:
    int columns_ = kDefaultColumns;
    int rows_ = kDefaultRows;
};

} // namespace engine

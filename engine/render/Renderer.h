#pragma once
// The base of everything drawn in the world: where it sorts (layer by name, order inside the layer) and
// its colour (tint and alpha). The render service gathers every renderer that is on, sorts them and asks
// each to draw itself into the one drawing path.
#include "engine/Color.h"
#include "engine/Component.h"

#include <string>

namespace engine {

class Camera;
struct DrawContext;

class Renderer : public Component {
public:
    const std::string& sortingLayerName() const { return layerName_; }
    void SetSortingLayerName(std::string name);
    // Looked up each time, so a layer list set after the name was still applies.
    int sortingLayerIndex() const;
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    virtual void Draw(DrawContext& context) = 0;
    // True for renderers that draw straight onto the screen (graphics of overlay canvases): they are
    // drawn once, after every camera, and not in each camera's pass.
    virtual bool drawsOverScreen() const { return false; }
    // Whether `camera`'s pass draws this renderer: by default when the camera's layer mask holds its
    // sorting layer.
    virtual bool DrawnBy(const Camera& camera) const;

protected:
    Renderer();

private:
    std::string layerName_;
    int order_ = 0;
    Color color_ = Color::white();
};

} // namespace engine

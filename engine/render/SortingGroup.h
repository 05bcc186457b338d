#pragma once
// Makes its object's whole subtree sort as one unit at the group's layer and order: renderers inside keep
// their own layer and order only for sorting among themselves. Turning the component off returns them
// to sorting on their own.
#include "engine/Component.h"

#include <string>

namespace engine {

class SortingGroup : public Component {
public:
    SortingGroup();

    const std::string& sortingLayerName() const { return layerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerIndex() const;
    int sortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }
    // A group drawn over the screen itself rather than into a camera's view (an overlay canvas): it sorts
    // after every layer, and its renderers draw once, after all cameras.
    virtual bool drawsOverScreen() const { return false; }

private:
    std::string layerName_;
    int order_ = 0;
};

} // namespace engine

/*
 * Stores the layer by name and looks up its index on each call, so a later change of the layer
 * list takes effect.
 */
#include "engine/render/SortingGroup.h"

#include "engine/render/SortingLayers.h"

namespace engine {

SortingGroup::SortingGroup() : layerName_(SortingLayers::kDefault) {}

void SortingGroup::SetSortingLayerName(std::string name) { layerName_ = std::move(name); }

int SortingGroup::sortingLayerIndex() const { return SortingLayers::IndexOf(layerName_); }

} // namespace engine

/*
 * Keeps the sorting layer as a name and resolves it to a list index on request, for sorting and
 * for a camera's layer test.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"

namespace engine {

Renderer::Renderer() : layerName_(SortingLayers::kDefault) {}

void Renderer::SetSortingLayerName(std::string name) { layerName_ = std::move(name); }

int Renderer::sortingLayerIndex() const { return SortingLayers::IndexOf(layerName_); }

bool Renderer::DrawnBy(const Camera& camera) const { return camera.DrawsLayer(sortingLayerIndex()); }

} // namespace engine

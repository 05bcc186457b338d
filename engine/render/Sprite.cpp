/*
 * Builds sprites by name, with the size the art library holds for it, or as plain white; an
 * unknown name keeps size zero.
 */
#include "engine/render/Sprite.h"

#include "engine/Application.h"
#include "engine/render/ArtLibrary.h"

namespace engine {

Sprite Sprite::Load(const std::string& name) {
    Sprite s;
    s.name = name;
    if (const auto* entry = Application::Current().GetService<ArtLibrary>().Find(name)) s.size = entry->size;
    return s;
}

Sprite Sprite::Solid(Vector2 sizePixels) {
    Sprite s;
    s.solid = true;
    s.size = sizePixels;
    return s;
}

} // namespace engine

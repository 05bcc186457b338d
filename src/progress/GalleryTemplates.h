#pragma once
// The effects gallery of the main menu: the template of one entry, and the full-screen panel itself.
namespace engine {
class GameObject;
}
class ResManager;

void RegisterGalleryTemplates(ResManager& res);
// The gallery's panel under `parent`, hidden until the menu shows it.
engine::GameObject* BuildSuccessGallery(engine::GameObject& parent);

#pragma once
// The game's built-in resources. Registers the registry (ResManager) with the running application; the
// registry itself is put together on its first use. Call once per application, before the first scene.
void RegisterGameResources();

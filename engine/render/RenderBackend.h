#pragma once

namespace engine {

// Where frames go: nowhere (unit tests), an off-screen software surface (headless runs, screenshots), or
// a desktop window.
enum class RenderBackend { None, Software, Window };

} // namespace engine

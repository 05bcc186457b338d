#pragma once
// Questions about the interface that world objects ask before reacting to the pointer.
namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

class CanvasExtensions {
public:
    // True when the pointer's current position is over an interface element that takes the pointer.
    static bool IsPointerOverUIObject();
    // The root canvas of the canvas holding `rect`; null outside any canvas.
    static engine::Canvas* GetRootCanvas(const engine::RectTransform& rect);
};

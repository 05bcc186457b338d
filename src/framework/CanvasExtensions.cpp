/*
 * Answers pointer and canvas questions by asking the application's input service and the
 * rectangle's own canvas; nothing is cached, so each call reflects the current state.
 */
#include "framework/CanvasExtensions.h"

#include "engine/Application.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

bool CanvasExtensions::IsPointerOverUIObject() {
    return engine::Application::Current().GetService<engine::InputService>().IsPointerOverControl();
}

engine::Canvas* CanvasExtensions::GetRootCanvas(const engine::RectTransform& rect) {
    engine::Canvas* c = rect.canvas();
    return c ? c->rootCanvas() : nullptr;
}

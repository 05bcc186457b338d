/*
 * Expresses the safe area as fractions of the screen and sets them as anchors, once, when the
 * component is created.
 */
#include "framework/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

void SafeArea::Create() {
    const engine::Rect safe = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // A zero size would break the divisions below.
    if (w <= 0 || h <= 0) return;
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    rect.SetAnchors({safe.x / w, safe.y / h}, {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

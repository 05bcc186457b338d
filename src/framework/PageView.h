#pragma once
// Pages side by side in a horizontal scroll view that snaps to one page when a drag ends: a quick
// swipe carries on further than a slow drag of the same length. Pages away from the middle of the
// viewport sink back (their z grows with the distance), one `depth` per page width plus `spacing`.
// Lives on the scroll view's object.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {
class ScrollRect;
}

class PageView : public engine::Component {
public:
    float depth = 220;
    float spacing = 80;
    std::vector<engine::Ref<engine::RectTransform>> pages;
    int currentPageIndex = 0;
    // The horizontal position (0..1) the view eases towards while nobody drags it.
    float targetHorizontal = 0;
    // The scroll view on the same object unless set.
    engine::ScrollRect* view = nullptr;

    void AddPage(engine::RectTransform* page);
    // Lines the pages up from the content's left edge, `spacing` apart, and sizes the content to them.
    void FixContentSize();
    engine::RectTransform* Content() const;

protected:
    void Create() override;
    void Destroy() override;
    void Tick() override;

private:
    void OnBeginDrag(const engine::PointerEvent& e);
    void OnEndDrag(const engine::PointerEvent& e);
    void Listen(engine::ScrollRect* target);
    void EaseDepths(float factor);

    engine::Ref<engine::ScrollRect> _listened;
    bool _isDrag = false;
    engine::Vector2 _beginPos;
    double _beginTime = 0;
};

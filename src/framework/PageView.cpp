/*
 * Snaps a horizontal scroll view to whole pages and pushes pages back in depth as they leave the
 * middle. The drag handlers only choose a target: the start is remembered, and the end turns
 * position and speed into a page index and a normalized position. `Tick` then does the moving,
 * easing the view towards that target while no drag is under way and easing the depths every
 * frame. Page choice relies on the left-edge layout that `FixContentSize` sets up.
 */
#include "framework/PageView.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace {

// Page positions land on exact halves (two pages, a target of 0.5): ties go to the even page so the
// same swipe always picks the same one.
int RoundHalfToEven(float v) {
    // 1.5 has an odd lower neighbour and goes up to 2; 2.5 has an even one and stays at 2.
    const float lower = std::floor(v);
    const float frac = v - lower;
    int n = static_cast<int>(lower);
    if (frac > 0.5f || (frac == 0.5f && n % 2 != 0)) ++n;
    return n;
}

} // namespace

void PageView::Create() {
    if (!view) view = GetComponent<engine::ScrollRect>();
    Listen(view);
}

// Without this the scroll view would keep delegates pointing at a destroyed component.
void PageView::Destroy() { Listen(nullptr); }

// Moves the subscriptions from the old view to `target`, so one drag is never heard twice; null
// only unsubscribes. The old view is held by `Ref`, which reads as null once it is destroyed.
void PageView::Listen(engine::ScrollRect* target) {
    if (engine::ScrollRect* old = _listened.Get()) {
        old->onBeginDrag -= engine::Delegate<void(const engine::PointerEvent&)>(this, &PageView::OnBeginDrag);
        old->onEndDrag -= engine::Delegate<void(const engine::PointerEvent&)>(this, &PageView::OnEndDrag);
    }
    _listened = engine::Ref<engine::ScrollRect>(target);
    if (target) {
        target->onBeginDrag += engine::Delegate<void(const engine::PointerEvent&)>(this, &PageView::OnBeginDrag);
        target->onEndDrag += engine::Delegate<void(const engine::PointerEvent&)>(this, &PageView::OnEndDrag);
    }
}

void PageView::AddPage(engine::RectTransform* page) {
    if (page) pages.emplace_back(page);
}

engine::RectTransform* PageView::Content() const { return view ? view->content() : nullptr; }

void PageView::FixContentSize() {
    engine::RectTransform* content = Content();
    if (!content) return;
    float width = 0;
    // Two pages 300 wide with spacing 80 get their middles at 150 and 530, and the content becomes
    // 680 wide. A null entry takes neither width nor gap.
    for (size_t i = 0; i < pages.size(); ++i) {
        engine::RectTransform* page = pages[i].Get();
        if (!page) continue;
        const float pageWidth = page->rect().width;
        // Measured from the content's left edge, to the page's middle.
        page->SetAnchors({0, page->anchorMin().y}, {0, page->anchorMax().y});
        page->SetPivot({0.5f, page->pivot().y});
        page->SetAnchoredPosition({width + pageWidth / 2, page->anchoredPosition().y});
        width += pageWidth;
        if (i + 1 < pages.size()) width += spacing;
    }
    // Anchored and pivoted at its left edge, the content grows to the right, and `OnEndDrag` can
    // read its negated x as the distance scrolled.
    content->SetAnchors({0, content->anchorMin().y}, {0, content->anchorMax().y});
    content->SetPivot({0, content->pivot().y});
    content->SetSizeDelta({width, content->sizeDelta().y});
}

void PageView::Tick() {
    // A view set by hand after creation still has to be heard.
    if (view != _listened.Get()) Listen(view);
    const float dt = static_cast<float>(engine::Time::deltaTime());
    // At 0.02 s a frame covers 0.2 of the remaining way. The clamp makes frames longer than 0.1 s
    // land on the target instead of overshooting.
    EaseDepths(std::clamp(10 * dt, 0.0f, 1.0f));
    if (!_isDrag && view) {
        const float now = view->horizontalNormalizedPosition();
        view->SetHorizontalNormalizedPosition(now + (targetHorizontal - now) * std::clamp(10 * dt, 0.0f, 1.0f));
    }
}

void PageView::EaseDepths(float factor) {
    const engine::RectTransform* viewport = view ? view->viewport() : nullptr;
    if (!viewport) return;
    const engine::Rect viewRect = viewport->rect();
    for (const auto& ref : pages) {
        engine::RectTransform* page = ref.Get();
        if (!page) continue;
        const engine::Rect pageRect = page->rect();
        const float stride = pageRect.width + spacing;
        if (!(stride > 0)) continue;
        // Brought into the viewport's own space, so the distance to its middle includes the
        // current scroll.
        const engine::Vector2 centre = viewport->CanvasToLocal(page->LocalToCanvas(pageRect.center()));
        const float offset = std::abs(centre.x - viewRect.center().x);
        engine::Transform& t = page->transform();
        const engine::Vector3 p = t.localPosition();
        // With a depth of 220, a page one stride away heads for z = 220; from 0 with factor 0.2 it
        // reaches 44 this frame.
        t.SetLocalPosition({p.x, p.y, p.z + (offset * depth / stride - p.z) * factor});
    }
}

void PageView::OnBeginDrag(const engine::PointerEvent& e) {
    _isDrag = true;
    _beginPos = e.screenPosition;
    _beginTime = engine::Time::time();
}

void PageView::OnEndDrag(const engine::PointerEvent& e) {
    // Cleared before the early returns, otherwise the view would never ease again.
    _isDrag = false;
    const engine::RectTransform* content = Content();
    if (!content || pages.empty()) return;
    const double elapsed = engine::Time::time() - _beginTime;
    const float speed = elapsed > 0 ? static_cast<float>((e.screenPosition.x - _beginPos.x) / elapsed) : 0.0f;
    const float width = content->rect().width;
    if (!(width > 0)) return;
    // The swipe is carried on for 0.2 s. On content 680 wide at x = -100, a speed of -1500 gives
    // 400 / 680 = 0.59, the second of two pages; at rest, 0.15 stays on the first.
    const float target = std::clamp((-content->anchoredPosition().x - speed * 0.2f) / width, 0.0f, 1.0f);
    const int last = static_cast<int>(pages.size()) - 1;
    // A single page would make the division below 0 / 0.
    if (last == 0) {
        currentPageIndex = 0;
        targetHorizontal = 0;
        return;
    }
    currentPageIndex = RoundHalfToEven(target * static_cast<float>(last));
    targetHorizontal = static_cast<float>(currentPageIndex) / static_cast<float>(last);
}

/*
 * Fills the level's opening banner, then hands its target icons over to the HUD. Enabling rebuilds
 * the items, locks BlockGroup and starts FlyOut; after its delay that routine moves each icon out
 * of the banner, starts its tweens and closes the dialog, and OnClose lifts the lock and starts
 * the countdown. `_items` is shared by these steps: filled on enabling, emptied by the flight, and
 * cleared on the next enabling if the flight never ran. The tweens can outlast the banner, so they
 * capture Refs and plain values, not `this`.
 */
#include "play/BeginBorderUI.h"

#include "board/BlockGroup.h"
#include "framework/BezierUtils.h"
#include "framework/DialogManager.h"
#include "framework/SoundManager.h"
#include "play/GameFieldDataManager.h"
#include "play/GameManager.h"
#include "play/GamePlayingUIManager.h"
#include "tutorial/CourseDataManager.h"

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace {

// Averages two opposite corners, so the result does not depend on the pivot: (10, 20) and (50, 60)
// give (30, 40).
engine::Vector2 ScreenCentre(const engine::RectTransform& r) {
    const auto c = r.ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
}

} // namespace

void BeginBorderUI::ClearItems() {
    for (const auto& item : _items)
        if (TargetItem* t = item.Get()) engine::DestroyObject(&t->gameObject());
    _items.clear();
}

void BeginBorderUI::OnEnableProc() {
    SoundManager::Instance()->PlaySound(SoundType::beginBorder);
    ClearItems();
    GameManager* manager = GameManager::inst.Get().Get();
    // Without a manager or stage data the banner shows no targets but still runs its course, so
    // OnClose still gets to lift the lock.
    const StageData* level = manager ? manager->GetStageData() : nullptr;
    if (level && targetItemTemplate)
        if (engine::RectTransform* parent = targetTrans.Get())
            for (const TargetData& data : level->targets) {
                engine::GameObject* go = targetItemTemplate->Instantiate(&parent->gameObject());
                auto* item = go ? go->GetComponent<TargetItem>() : nullptr;
                if (!item) continue;
                go->transform().SetLocalScale({1, 1, 1});
                item->Init(data);
                _items.emplace_back(item);
            }
    // Laid out once the loop is done, because the row is arranged from the complete list.
    if (engine::RectTransform* row = targetTrans.Get()) TargetItem::LayOutRow(*row, _items);
    if (engine::Text* label = stage.Get()) label->SetText("第" + std::to_string(GameManager::CurStageId()) + "关");
    if (remindStarTemplate)
        if (engine::GameObject* under = icon.Get())
            if (engine::GameObject* effect = remindStarTemplate->Instantiate(under)) engine::DestroyObject(effect, 1.0);
    BlockGroup::isLock = true;
    // A routine left from an earlier enabling must not run beside the new one: both would work on
    // `_items` and both would call Close.
    StopRoutine(flyOut_);
    flyOut_ = StartRoutine(FlyOut());
}

// Disabling during the delay cancels the flight; the icons then stay in `_items` until the next
// enabling destroys them.
void BeginBorderUI::OnDisableProc() { StopRoutine(flyOut_); }

engine::Routine BeginBorderUI::FlyOut() {
    co_await engine::Wait(kFlyDelay);
    GamePlayingUIManager* hud = GamePlayingUIManager::Get();
    engine::RectTransform* bar = hud ? hud->targetTrans.Get() : nullptr;
    // The icons leave the banner for the dialog canvas itself, so they fly on while the banner closes.
    DialogManager* dialogs = DialogManager::Instance();
    engine::Canvas* canvas = dialogs->dialogCanvas.Get();
    engine::RectTransform* layer = canvas ? canvas->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // They go in just above the banner, not on top of the canvas: a dialog opened during the flight (the
    // pause dialog) is brought in front of them as of any other dialog.
    engine::GameObject* layerObject = layer ? &layer->gameObject() : nullptr;
    // SIZE_MAX means the banner is not a direct child of the canvas, and the icons then stay where
    // SetParent puts them. Otherwise a banner at index 2 gives the icons 3, 4, 5 and so on.
    size_t insertAt = gameObject().parent() == layerObject ? gameObject().GetSiblingIndex() + 1 : SIZE_MAX;
    size_t i = 0;
    for (const auto& ref : _items) {
        TargetItem* item = ref.Get();
        if (!item) continue;
        // Counts live items only, so a lost one leaves no gap: if the second of three is gone, the
        // third flies to slot 1.
        const size_t slotIndex = i++;
        auto* slot = bar && slotIndex < bar->gameObject().childCount()
                         ? bar->gameObject().GetChild(slotIndex)->GetComponent<engine::RectTransform>()
                         : nullptr;
        auto* rect = item->gameObject().GetComponent<engine::RectTransform>();
        // An icon that cannot fly is destroyed here, since clearing `_items` below drops the last
        // reference this class holds to it.
        if (!slot || !rect || !canvas || !layer) {
            engine::DestroyObject(&item->gameObject());
            continue;
        }
        // Measured before SetParent, while the icon still has its place in the banner's row.
        const engine::Vector2 start = canvas->ScreenToCanvas(ScreenCentre(*rect));
        const engine::Vector2 end = canvas->ScreenToCanvas(ScreenCentre(*slot));
        item->gameObject().SetParent(&layer->gameObject());
        if (insertAt != SIZE_MAX) item->gameObject().SetSiblingIndex(insertAt++);
        // With both anchors at the layer's corner, the anchored position can take the canvas
        // coordinates directly.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(start);
        // The control point lies 100 left of and 200 below the start, so the icon sets off
        // downwards before it curves to its slot: from (300, 800) it heads for (200, 600).
        const engine::Vector3 control{start.x - 100, start.y - 200, 0};
        const engine::Ref<engine::RectTransform> moving(rect);
        const engine::Ref<engine::RectTransform> landing(slot);
        float progress = 0;
        // The tween drives the curve parameter from 0 to 1 rather than the position, so the easing
        // sets the speed along the curve: with InQuad, half the flight time gives t = 0.25, and
        // the icon speeds up as it nears the slot.
        engine::Tweens::To<float>(
            rect, [progress]() mutable { return progress; },
            [moving, start, control, end, progress](float t) mutable {
                progress = t;
                if (engine::RectTransform* r = moving.Get()) {
                    const engine::Vector3 p = BezierUtils::Bezier2({start.x, start.y, 0}, control, {end.x, end.y, 0}, t);
                    r->SetAnchoredPosition({p.x, p.y});
                }
            },
            1.0f, kFlyTime)
            .SetEase(engine::Ease::InQuad)
            .OnComplete([moving, landing] {
                // The icon left `_items` when the flight began, so its landing is what ends its
                // life.
                if (engine::RectTransform* r = moving.Get()) engine::DestroyObject(&r->gameObject());
                if (engine::RectTransform* s = landing.Get()) {
                    // The slot swells to 1.1 and settles back to 1.0, one step after the other.
                    engine::Sequence& bounce = engine::Tweens::NewSequence();
                    bounce.Append(engine::Tweens::Scale(s->transform(), 1.1f, 0.1));
                    bounce.Append(engine::Tweens::Scale(s->transform(), 1.0f, 0.1));
                }
            });
        // Runs beside the flight for the same time, so the icon reaches 0.7 of full size as it
        // lands.
        engine::Tweens::Scale(rect->transform(), 0.7f, kFlyTime);
    }
    // Forgets the icons without destroying them; left in the list, they would be destroyed in
    // mid-flight by ClearItems if the banner were enabled again.
    _items.clear();
    Close();
}

// The lock is lifted whether or not there is a field manager; only the countdown depends on one.
void BeginBorderUI::OnClose() {
    BlockGroup::isLock = false;
    if (GameFieldDataManager* rules = GameFieldDataManager::inst.Get().Get()) rules->SetCountDown(true);
    CourseDataManager::Instance().CheckCourse(1);
    DialogBase::OnClose();
}

/*
 * Makes the tutorial mask on demand and keeps one reference to it for later calls, and plays the
 * closing sound; a mask that has been destroyed is built anew on the next request.
 */
#include "framework/DialogUtils.h"

#include "framework/DialogManager.h"
#include "framework/ResManager.h"
#include "framework/SoundManager.h"
#include "tutorial/MaskTips.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"

MaskTips* DialogUtils::CourseMaskTips() {
    if (MaskTips* mask = courseMaskTips->Get()) return mask;
    engine::Canvas* canvas = DialogManager::Instance()->dialogCanvas.Get();
    engine::GameObject* copy = ResManager::Instance().CreateEntity("Mask", canvas ? &canvas->gameObject() : nullptr);
    if (!copy) return nullptr;
    MaskTips* made = copy->GetComponent<MaskTips>();
    if (!made) {
        // Asked for again on every lesson: a copy without the mask would pile up on the dialog canvas.
        engine::Log::Error("template 'Mask' has no MaskTips on its root");
        engine::DestroyImmediate(copy);
        return nullptr;
    }
    // Stored only once the component is found, so after a failure the next call tries again.
    courseMaskTips = engine::Ref<MaskTips>(made);
    return made;
}

// The sound is the same for every dialog; the argument is not read, so null will do.
void DialogUtils::PlayCloseSound(DialogBase* dialog) {
    (void)dialog;
    SoundManager::Instance()->PlaySound(SoundType::btn_negative);
}

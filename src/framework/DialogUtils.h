#pragma once
// Small services around dialogs: the tutorial's mask on the dialog canvas, and the sound of a closing
// dialog.
#include "engine/AppStatic.h"
#include "engine/Ref.h"

class DialogBase;
class MaskTips;

class DialogUtils {
public:
    inline static engine::AppStatic<engine::Ref<MaskTips>> courseMaskTips;

    // The tutorial's mask, made on first use from the registry template "Mask" under the dialog canvas;
    // null without that template.
    static MaskTips* CourseMaskTips();
    // Plays btn_negative.
    static void PlayCloseSound(DialogBase* dialog);
};

/*
 * Registers the builder of the one-line message: a fixed-size root with the dialog component, a
 * stretched ribbon inside it and a label on the ribbon, handed to the component through txtMess.
 */
#include "framework/DialogTemplates.h"

#include "framework/DialogLook.h"
#include "framework/ResManager.h"
#include "framework/SingleMessageUI.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RegisterDialogTemplates(ResManager& res) {
    // A ribbon across the middle of the screen with one line on it; it rises and goes by itself, so it
    // takes no presses.
    res.AddTemplate("SingleMessageUI", [](engine::GameObject& root) {
        auto& rect = engine::RectTransform::Of(root);
        rect.SetSizeDelta({620, 112});
        auto* menu = root.AddComponent<SingleMessageUI>();

        // The art sits on a child that fills the root, so the ribbon and its label can be moved
        // together while the root stays in place.
        engine::RectTransform* ribbon = engine::RectTransform::CreateObject("Root", &root);
        ribbon->Stretch();
        auto* art = ribbon->gameObject().AddComponent<engine::Image>();
        engine::Sprite sprite = engine::Sprite::Load("dialog_title");
        sprite.border = {48, 24, 48, 24};
        art->SetSprite(sprite);
        art->SetType(engine::Image::Type::Sliced);
        art->SetRaycastTarget(false);

        engine::Text* label = DialogLook::Label(ribbon->gameObject(), "txtMess", "", 42, DialogLook::kInkLight,
                                                {0, 6}, {560, 80});
        // Label wraps by default; here a message wider than the 560 box runs past it and stays on
        // one line.
        label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
        menu->txtMess = engine::Ref<engine::Text>(label);
    });
}

/*
 * Each method here adds objects or components under the parent it is given and returns the part
 * the caller goes on with; the class itself stores nothing. Most placed parts start from Centred,
 * and nine-sliced art goes through SlicedImage, so position, size and border are handled in one
 * place each. A builder makes the backdrop first, then the panel, and hangs the labels, buttons
 * and pictures on the rectangle Panel returns. AddAnimator and CloseButton tie those parts to
 * DialogBase: one gives it the controller it watches, the other a press that closes it.
 */
#include "framework/DialogLook.h"

#include "framework/DialogBase.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/DialogController.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {

using engine::RectTransform;

// Sets no anchors, so `at` counts from the parent's centre only because new rectangles are
// anchored there. Parts that hang on an edge or a corner set their anchors themselves.
RectTransform* Centred(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size) {
    RectTransform* r = RectTransform::CreateObject(name, &parent);
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return r;
}

// The border is written on the local sprite value before an image receives it, so the same art can
// be cut differently by different callers.
engine::Sprite Sliced(const std::string& art, engine::SpriteBorder border) {
    engine::Sprite s = engine::Sprite::Load(art);
    s.border = border;
    return s;
}

// Needs both the border and the Sliced type: the border says which margins keep their size, the
// type makes the image draw by them. Raycasts are left as they are, so buttons can be pressed;
// decorative callers switch them off on the returned image.
engine::Image* SlicedImage(engine::GameObject& on, const std::string& art, engine::SpriteBorder border) {
    auto* image = on.AddComponent<engine::Image>();
    image->SetSprite(Sliced(art, border));
    image->SetType(engine::Image::Type::Sliced);
    return image;
}

} // namespace

// The animator goes on the root because the dialog looks for it on its own object, while the scale
// drive is aimed at `panel`. The backdrop, a sibling of the panel, is therefore not scaled and
// keeps covering the screen during the animation.
engine::Animator* DialogLook::AddAnimator(engine::GameObject& root, engine::Transform& panel) {
    auto* animator = root.AddComponent<engine::Animator>();
    engine::DialogController::Options options;
    options.drive = engine::DialogController::ScaleDrive(panel);
    engine::DialogController::Setup(*animator, options);
    animator->SetUnscaledTime(true);
    return animator;
}

// Call it before Panel: later siblings are drawn over earlier ones, so a veil added afterwards
// would cover the panel and take its presses.
engine::Image* DialogLook::Backdrop(engine::GameObject& root, float alpha) {
    RectTransform* r = RectTransform::CreateObject("Backdrop", &root);
    r->Stretch();
    auto* veil = r->gameObject().AddComponent<engine::Image>();
    veil->SetColor({0, 0, 0, alpha});
    return veil;
}

RectTransform* DialogLook::Panel(engine::GameObject& root, engine::Vector2 size, const std::string& title) {
    RectTransform* panel = Centred(root, "Panel", {0, 0}, size);
    SlicedImage(panel->gameObject(), "dialog_frame", {56, 56, 56, 56});
    if (!title.empty()) {
        RectTransform* ribbon = RectTransform::CreateObject("Title", &panel->gameObject());
        // Both anchors are the middle of the panel's top edge, so the ribbon stays on that edge
        // whatever the panel's height.
        ribbon->SetAnchors({0.5f, 1}, {0.5f, 1});
        ribbon->SetAnchoredPosition({0, 4});
        // The ribbon leaves 40 units of the panel's width free and stops growing at 440: a panel
        // 600 wide gets 440, one 400 wide gets 360.
        ribbon->SetSizeDelta({std::min(size.x - 40, 440.0f), 96});
        SlicedImage(ribbon->gameObject(), "dialog_title", {48, 24, 48, 24})->SetRaycastTarget(false);
        // With both anchors on one point sizeDelta is the ribbon's real width, so a 440 ribbon
        // gives the title a box of 380.
        Label(ribbon->gameObject(), "txtTitle", title, kTitleSize, kInkLight, {0, 4}, {ribbon->sizeDelta().x - 60, 70});
    }
    return panel;
}

engine::Button* DialogLook::TextButton(engine::GameObject& parent, const std::string& name, const std::string& art,
                                       const std::string& label, engine::Vector2 at, engine::Vector2 size) {
    engine::Button* button = BareButton(parent, name, art, at, size);
    // The face sits above the button's bevel, so the label does too.
    Label(button->gameObject(), "Text", label, kButtonTextSize, kInkLight, {0, 3}, {size.x - 40, size.y - 20});
    return button;
}

engine::Button* DialogLook::BareButton(engine::GameObject& parent, const std::string& name, const std::string& art,
                                       engine::Vector2 at, engine::Vector2 size) {
    RectTransform* r = Centred(parent, name, at, size);
    SlicedImage(r->gameObject(), art, {32, 28, 32, 28});
    return r->gameObject().AddComponent<engine::Button>();
}

// Anchored to the upper-right corner and moved 18 units inwards on both axes: on a 600 x 640 panel
// that is (282, 302) from the centre. ClickClose calls the virtual Close, so a dialog that
// overrides Close is closed its own way.
engine::Button* DialogLook::CloseButton(RectTransform& panel, DialogBase& dialog) {
    RectTransform* r = RectTransform::CreateObject("btnClose", &panel.gameObject());
    r->SetAnchors({1, 1}, {1, 1});
    r->SetAnchoredPosition({-18, -18});
    r->SetSizeDelta({92, 92});
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load("btn_close"));
    auto* button = r->gameObject().AddComponent<engine::Button>();
    button->onClick.Add({&dialog, &DialogBase::ClickClose});
    return button;
}

engine::Text* DialogLook::Label(engine::GameObject& parent, const std::string& name, const std::string& text, float size,
                                engine::Color color, engine::Vector2 at, engine::Vector2 box,
                                engine::Text::Alignment alignment) {
    RectTransform* r = Centred(parent, name, at, box);
    auto* label = r->gameObject().AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // Otherwise a label on a button would be hit in place of the button's own image.
    label->SetRaycastTarget(false);
    return label;
}

engine::Image* DialogLook::Picture(engine::GameObject& parent, const std::string& name, const std::string& art,
                                   engine::Vector2 at, float scale) {
    // The zero size is a placeholder. SetNativeSize replaces it and has to come after SetSprite,
    // since it takes the size from the art; `scale` then works on the transform, so children added
    // to the picture are scaled too.
    RectTransform* r = Centred(parent, name, at, {0, 0});
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(art));
    image->SetNativeSize();
    r->transform().SetLocalScale({scale, scale, 1});
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* DialogLook::Picture(engine::GameObject& parent, const std::string& name, const std::string& art,
                                   engine::Vector2 at, engine::Vector2 size) {
    auto* image = Box(parent, name, at, size)->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(art));
    image->SetRaycastTarget(false);
    return image;
}

engine::RectTransform* DialogLook::Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                       engine::Vector2 size) {
    return Centred(parent, name, at, size);
}

// Dresses an existing object instead of making a child. Inside this class the name Sliced finds
// this method and hides the helper above, which is why the other methods call SlicedImage.
engine::Image* DialogLook::Sliced(engine::GameObject& on, const std::string& art, engine::SpriteBorder border) {
    engine::Image* image = SlicedImage(on, art, border);
    image->SetRaycastTarget(false);
    return image;
}

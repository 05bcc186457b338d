#pragma once
// The building blocks of dialog templates, so that every dialog of the game looks alike: a dimmed
// backdrop that keeps presses off the scene, the framed panel with its title ribbon, pressable text
// buttons, the round close button and labels in the dialog palette. Used from template builders:
//
//     res.AddTemplate("PauseBorderUI", [](engine::GameObject& root) {
//         auto* dialog = root.AddComponent<PauseBorderUI>();
//         DialogLook::Backdrop(root);
//         engine::RectTransform* panel = DialogLook::Panel(root, {600, 640}, "暂停");
//         DialogLook::AddAnimator(root, panel->transform());
//         DialogLook::CloseButton(*panel, *dialog);
//         dialog->btnResume = DialogLook::TextButton(panel->gameObject(), "btnResume", "btn_green", "继续", {0, -200});
//     });
//
// Sizes and positions are interface units of the 720 x 1280 design; positions are from the parent's
// centre.
#include "engine/Color.h"
#include "engine/render/Sprite.h"
#include "engine/Vector2.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
} // namespace engine
class DialogBase;

class DialogLook {
public:
    // Texts on the light dialog panel, and on coloured buttons and ribbons.
    static constexpr engine::Color kInkDark{0.173f, 0.212f, 0.459f, 1};  // #2C3675
    static constexpr engine::Color kInkSoft{0.333f, 0.396f, 0.769f, 1};  // #5565C4
    static constexpr engine::Color kInkLight{1, 1, 1, 1};
    static constexpr float kTitleSize = 46;
    static constexpr float kBodySize = 38;
    static constexpr float kButtonTextSize = 40;

    // The controller of the dialog contract ("Open", "Close", "IsOpen") on `root`, on real time so that
    // it plays over a paused game, popping `panel` in and shrinking it out.
    static engine::Animator* AddAnimator(engine::GameObject& root, engine::Transform& panel);
    // A black veil over the whole screen at `alpha`; it takes every press that misses the panel.
    static engine::Image* Backdrop(engine::GameObject& root, float alpha = 0.62f);
    // The framed panel at the centre ("Panel"), with an orange ribbon "Title" across its top edge holding
    // `title` when one is given. Children of the dialog go on the returned rectangle.
    static engine::RectTransform* Panel(engine::GameObject& root, engine::Vector2 size, const std::string& title = {});
    // A button of one of the btn_* arts with a white label ("Text"), centred at `at`.
    static engine::Button* TextButton(engine::GameObject& parent, const std::string& name, const std::string& art,
                                      const std::string& label, engine::Vector2 at,
                                      engine::Vector2 size = {280, 104});
    // A button of one of the btn_* arts with nothing on its face, centred at `at`; the caller lays out
    // what it shows.
    static engine::Button* BareButton(engine::GameObject& parent, const std::string& name, const std::string& art,
                                      engine::Vector2 at, engine::Vector2 size);
    // The round close button "btnClose" on the panel's upper-right corner, bound to the dialog's
    // ClickClose.
    static engine::Button* CloseButton(engine::RectTransform& panel, DialogBase& dialog);
    // A label of `box` size centred at `at`; it wraps inside its box.
    static engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                               float size, engine::Color color, engine::Vector2 at, engine::Vector2 box,
                               engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);
    // A picture of the art's own size centred at `at`, optionally scaled.
    static engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& art,
                                  engine::Vector2 at, float scale = 1);
    // A picture stretched to `size`, centred at `at`; it takes no presses.
    static engine::Image* Picture(engine::GameObject& parent, const std::string& name, const std::string& art,
                                  engine::Vector2 at, engine::Vector2 size);
    // An empty rectangle of `size` centred at `at`, to hold other parts.
    static engine::RectTransform* Box(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                      engine::Vector2 size);
    // The art drawn nine-sliced with `border` over the whole of `on`; it takes no presses.
    static engine::Image* Sliced(engine::GameObject& on, const std::string& art, engine::SpriteBorder border);
};

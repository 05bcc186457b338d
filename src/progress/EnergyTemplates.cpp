/*
 * Builds the object trees of the energy dialogs, and of one flying picture, in code, and registers
 * each builder under a name with ResManager. A dialog builder adds the dialog component to the
 * root first, because the close button and the click lambdas need it, and then lays out backdrop,
 * panel, animator, close button and content. Parts that change later are handed over through the
 * component's public fields. BuildNoLimitEnergy loads "NoLimitEnergyTips" by name, so that
 * template has to be registered before the dialog is built.
 */
#include "progress/EnergyTemplates.h"

#include "framework/DialogLook.h"
#include "framework/ResManager.h"
#include "progress/FreeEnergyBorderUI.h"
#include "progress/NoEnergyBorderUI.h"
#include "progress/NoLimitEnergyBorderUI.h"
#include "progress/ResultShine.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr engine::Color kWhite{1, 1, 1, 1};
// Shared by the bursts of the dialogs and by the flying picture, so both glow alike.
constexpr engine::Color kEnergyGlow{0.55f, 0.95f, 0.6f, 0.8f};




// Passes no alignment, so text in these dialogs takes the default of DialogLook::Label.
engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                    engine::Color color, Vector2 at, Vector2 box) {
    return DialogLook::Label(parent, name, text, size, color, at, box);
}

// A burst under the picture at `at`, played when the dialog opens.
engine::SkeletonAnimation* Burst(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    RectTransform* r = DialogLook::Box(parent, name, at, size);
    // Nothing is played here: a caller either starts the returned animation itself or stores it in
    // a dialog field, as BuildNoEnergy does.
    auto* anim = r->gameObject().AddComponent<engine::SkeletonAnimation>();
    anim->AddAnimation("animation", 1.0f, engine::AnimationLook::Burst);
    anim->SetSize(size);
    anim->SetColor(kEnergyGlow);
    // Unscaled time keeps the burst moving while the game clock is slowed or stopped.
    anim->SetUnscaledTime(true);
    return anim;
}

// The energy bolt in its light, centred at `at`.
void EnergyPicture(GameObject& panel, Vector2 at, float size) {
    // The rays are made before the bolt so that they lie behind it, and at 1.9 times its size they
    // show all round: a bolt of 150 gets rays of 285.
    engine::Image* rays = DialogLook::Picture(panel, "Rays", "glow_rays", at, {size * 1.9f, size * 1.9f});
    rays->SetColor({1, 1, 1, 0.75f});
    rays->gameObject().AddComponent<ResultShine>()->breatheScale = 1.08f;
    DialogLook::Picture(panel, "imgEnergy", "icon_energy", at, {size, size});
}

// A button of a btn_* art with an icon on the left of its face and a label on the right.
engine::Button* IconButton(GameObject& parent, const std::string& name, const std::string& art, const std::string& icon,
                           const std::string& label, Vector2 at, Vector2 size, engine::Text** text = nullptr) {
    engine::Button* button = DialogLook::BareButton(parent, name, art, at, size);
    // The icon's centre is 58 in from the left edge. On a button 250 wide that is -125 + 58 = -67,
    // so the icon spans -95 to -39; the label, 250 - 110 = 140 wide around 30, starts at -40,
    // right beside it. A new width keeps this fit, since both follow size.x.
    DialogLook::Picture(button->gameObject(), "Icon", icon, {-size.x / 2 + 58, 4}, {56, 56});
    engine::Text* t = Label(button->gameObject(), "Text", label, DialogLook::kButtonTextSize, kWhite, {30, 4},
                            {size.x - 110, size.y - 20});
    // The button is the return value, so a caller that must restyle or keep the label gets it
    // through this optional pointer.
    if (text) *text = t;
    return button;
}

// ---- The gift ---------------------------------------------------------------------------------------

void BuildFreeEnergy(GameObject& root) {
    auto* dialog = root.AddComponent<FreeEnergyBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {600, 660}, "免费体力");
    DialogLook::AddAnimator(root, panel->transform());
    DialogLook::CloseButton(*panel, *dialog);
    GameObject& p = panel->gameObject();

    Burst(p, "graphic", {0, 110}, {300, 300})->Play("animation", false);
    EnergyPicture(p, {0, 110}, 150);
    RectTransform* badge = DialogLook::Box(p, "Count", {96, 46}, {120, 60});
    DialogLook::Sliced(badge->gameObject(), "panel", {24, 24, 24, 24});
    // The badge and the sentence below take their number from kGiftEnergy, which is also what
    // GetEnergy grants, so changing the constant keeps words and gift in step. With 10 the badge
    // reads "×10".
    Label(badge->gameObject(), "txtCount", "×" + std::to_string(FreeEnergyBorderUI::kGiftEnergy), 38,
          DialogLook::kInkDark, {0, 0}, {110, 52});

    Label(p, "txtInfo", "体力用完了？送你" + std::to_string(FreeEnergyBorderUI::kGiftEnergy) + "点体力", 36,
          DialogLook::kInkDark, {0, -60}, {520, 50});
    Label(p, "txtTip", "只送一次，快去闯关吧！", 30, DialogLook::kInkSoft, {0, -112}, {520, 44});

    engine::Button* get = DialogLook::TextButton(p, "btnGet", "btn_green", "免费领取", {0, -226}, {320, 112});
    get->onClick += [dialog] { dialog->GetEnergy(); };
}

// ---- The purchase -----------------------------------------------------------------------------------

void BuildNoEnergy(GameObject& root) {
    auto* dialog = root.AddComponent<NoEnergyBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {600, 700}, "体力不足");
    DialogLook::AddAnimator(root, panel->transform());
    DialogLook::CloseButton(*panel, *dialog);
    GameObject& p = panel->gameObject();

    // The ribbon's two wordings: the out-of-energy one shows.
    if (GameObject* ribbon = p.Find("Title")) {
        if (GameObject* title = ribbon->Find("txtTitle")) dialog->noEnergyTitle = title;
        engine::Text* normal = Label(*ribbon, "normalTitle", "补充体力", DialogLook::kTitleSize, kWhite, {0, 4}, {380, 70});
        normal->gameObject().SetActive(false);
        dialog->normalTitle = &normal->gameObject();
    }

    // Kept unplayed in the dialog's field, unlike the bursts of the other two dialogs, which start
    // during the build.
    dialog->energyGraphic = Burst(p, "energyGraphic", {0, 130}, {300, 300});
    EnergyPicture(p, {0, 130}, 150);
    dialog->txtEnergyGet = Label(p, "txtEnergyGet", "增加0体力", 44, DialogLook::kInkDark, {0, -26}, {520, 60});
    dialog->noEnergyInfo = &Label(p, "noEnergyInfo", "体力用完了，补充体力继续闯关吧", 30, DialogLook::kInkSoft,
                                  {0, -88}, {540, 44})->gameObject();
    engine::Text* normalInfo =
        Label(p, "normalInfo", "补充体力，继续闯关吧", 30, DialogLook::kInkSoft, {0, -88}, {540, 44});
    // Both info lines occupy the same box at {0, -88}, so one has to be hidden whenever the other
    // shows. The build starts with the out-of-energy wording, matching the ribbon.
    normalInfo->gameObject().SetActive(false);
    dialog->normalInfo = &normalInfo->gameObject();

    // IconButton fills this in because an address is passed, which is why it is used below without
    // a null check.
    engine::Text* price = nullptr;
    // Two buttons of 250 centred at -140 and 140 span -265 to -15 and 15 to 265, which leaves 30
    // between them and 35 to each side of the 600 panel.
    engine::Button* gold = IconButton(p, "btnGold", "btn_orange", "icon_gold", "0", {-140, -220}, {250, 112}, &price);
    gold->onClick += [dialog] { dialog->OnGoldEnergy(); };
    price->SetFontSize(42);
    dialog->txtGold = price;
    engine::Button* video = IconButton(p, "btnVideo", "btn_green", "icon_video", "看视频", {140, -220}, {250, 112});
    video->onClick += [dialog] { dialog->OnVideoEnergy(); };
}

// ---- The unlimited offer ----------------------------------------------------------------------------

// Unlimited energy: the bolt with the infinity sign on it.
void UnlimitedPicture(GameObject& parent, Vector2 at, float size) {
    DialogLook::Picture(parent, "imgEnergy", "icon_energy", at, {size, size});
    // The sign sits over the bolt's lower right part and scales with it. For size 150 at {0, 130}
    // its centre is {54, 79} and its box 93 by 54.
    RectTransform* sign = DialogLook::Box(parent, "Infinity", {at.x + size * 0.36f, at.y - size * 0.34f}, {size * 0.62f, size * 0.36f});
    DialogLook::Sliced(sign->gameObject(), "panel_dark", {24, 24, 24, 24});
    DialogLook::Picture(sign->gameObject(), "Icon", "icon_infinity", {0, 0}, {size * 0.5f, size * 0.25f});
}

void BuildNoLimitEnergy(GameObject& root) {
    auto* dialog = root.AddComponent<NoLimitEnergyBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {600, 700}, "无限体力");
    DialogLook::AddAnimator(root, panel->transform());
    DialogLook::CloseButton(*panel, *dialog);
    GameObject& p = panel->gameObject();

    Burst(p, "graphic", {0, 130}, {300, 300})->Play("animation", false);
    // These match the rays of EnergyPicture for a bolt of 150. That helper is not called because
    // it would add a plain bolt of its own beside the one from UnlimitedPicture.
    engine::Image* rays = DialogLook::Picture(p, "Rays", "glow_rays", {0, 130}, {285, 285});
    rays->SetColor({1, 1, 1, 0.75f});
    rays->gameObject().AddComponent<ResultShine>()->breatheScale = 1.08f;
    UnlimitedPicture(p, {0, 130}, 150);

    Label(p, "txtInfo", "观看" + std::to_string(NoLimitEnergyBorderUI::kVideos) + "次视频", 40, DialogLook::kInkDark,
          {0, -24}, {520, 56});
    Label(p, "txtTip", "今日体力无限，闯关不耗体力", 30, DialogLook::kInkSoft, {0, -80}, {540, 44});

    RectTransform* progress = DialogLook::Box(p, "Progress", {0, -136}, {200, 56});
    DialogLook::Sliced(progress->gameObject(), "panel", {24, 24, 24, 24});
    DialogLook::Picture(progress->gameObject(), "Icon", "icon_video", {-56, 2}, {44, 44});
    dialog->txtCount = Label(progress->gameObject(), "txtCount", "0/2", 36, DialogLook::kInkDark, {22, 0}, {110, 50});

    engine::Button* video = IconButton(p, "btnVideo", "btn_green", "icon_video", "看视频", {0, -240}, {300, 112});
    video->onClick += [dialog] { dialog->OnVideo(); };
    // Looked up by the exact name used in RegisterEnergyTemplates; the two strings must change
    // together.
    dialog->noLimitSk = ResManager::Instance().LoadRes<engine::Template>("NoLimitEnergyTips");
}

// The picture that flies to the menu's energy counter.
void BuildNoLimitTips(GameObject& root) {
    // This root is a bare picture without dialog, backdrop or panel, so it has to set its own
    // size. The burst sits on the root itself and the bolt with its sign are children over it.
    RectTransform::Of(root).SetSizeDelta({220, 220});
    auto* anim = root.AddComponent<engine::SkeletonAnimation>();
    anim->AddAnimation("animation", 1.0f, engine::AnimationLook::Burst);
    anim->SetSize({220, 220});
    anim->SetColor(kEnergyGlow);
    UnlimitedPicture(root, {0, 0}, 150);
}

} // namespace

void RegisterEnergyTemplates(ResManager& res) {
    res.AddTemplate("NoLimitEnergyTips", BuildNoLimitTips);
    res.AddTemplate("FreeEnergyBorderUI", BuildFreeEnergy);
    res.AddTemplate("NoEnergyBorderUI", BuildNoEnergy);
    res.AddTemplate("NoLimitEnergyBorderUI", BuildNoLimitEnergy);
}

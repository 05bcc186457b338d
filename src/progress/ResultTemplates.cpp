/*
 * Builds the result dialog, the reward dialog, the reward item and the flying coin in code, and
 * registers each under a name with the resource manager. A dialog's builder adds its component to
 * the given root, lays out the children and stores references to them in the component's fields,
 * through which the dialog later works. Small helpers place boxes, pictures, labels and effects.
 * Creation order is drawing order, so what lies behind is made first. The two dialogs load the
 * coin and the item by name, so those templates have to be registered as well.
 */
#include "progress/ResultTemplates.h"

#include "framework/DialogLook.h"
#include "framework/ResManager.h"
#include "progress/PassBorderUI.h"
#include "progress/RewardBorder.h"
#include "progress/ResultShine.h"
#include "progress/RewardItem.h"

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
constexpr engine::Color kGold{1, 0.965f, 0.56f, 1};       // #FFF68F
constexpr engine::Color kCoinInk{0.72f, 0.44f, 0.04f, 1};  // #B8700A
constexpr engine::Color kStarGlow{1, 0.88f, 0.44f, 0.9f};  // #FFE070
constexpr engine::Color kFailGlow{0.55f, 0.6f, 0.85f, 0.6f};

// Both anchors sit on one point, so `size` is the real size and `at` the offset from that point.
// With a centred pivot the gold bank, 100 high at -62 from the top edge, spans 12 to 112 below it.
RectTransform* Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    RectTransform* r = RectTransform::CreateObject(name, &parent);
    r->SetAnchors(anchor, anchor);
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return r;
}

// Pictures ignore raycasts, so art lying over a button does not take its presses.
engine::Image* Art(GameObject& on, const std::string& art) {
    auto* image = on.AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(art));
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* Picture(GameObject& parent, const std::string& name, const std::string& art, Vector2 at, Vector2 size) {
    return Art(Box(parent, name, {0.5f, 0.5f}, at, size)->gameObject(), art);
}


// Both overflows let a text larger than its box be drawn whole instead of being wrapped or cut, so
// a long score stays on one line.
engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                    engine::Color color, Vector2 at, Vector2 box) {
    engine::Text* t = DialogLook::Label(parent, name, text, size, color, at, box);
    t->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    t->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
    return t;
}

// The name "animation" is the one PassBorderUI plays, so it must stay the same in both places.
// Unscaled time keeps the effect in step with the dialog's tweens, which ignore the game's time
// scale.
engine::SkeletonAnimation* Effect(GameObject& parent, const std::string& name, Vector2 at, Vector2 size, float length,
                                  engine::AnimationLook look, engine::Color tint) {
    RectTransform* r = Box(parent, name, {0.5f, 0.5f}, at, size);
    auto* anim = r->gameObject().AddComponent<engine::SkeletonAnimation>();
    anim->AddAnimation("animation", length, look);
    anim->SetSize(size);
    anim->SetColor(tint);
    anim->SetUnscaledTime(true);
    return anim;
}

// A title ribbon centred at `at`.
void Ribbon(GameObject& parent, const std::string& name, const std::string& title, Vector2 at) {
    RectTransform* ribbon = Box(parent, name, {0.5f, 0.5f}, at, {460, 100});
    DialogLook::Sliced(ribbon->gameObject(), "dialog_title", {48, 24, 48, 24});
    Label(ribbon->gameObject(), "Text", title, 50, kWhite, {0, 6}, {400, 70});
}

// ---- The result -------------------------------------------------------------------------------------

constexpr Vector2 kPanel{620, 840};
// Where the stars stand on the panel: the middle one higher and bigger.
constexpr Vector2 kStarAt[3] = {{-160, 200}, {0, 236}, {160, 200}};
// Matches kStarAt index by index, in the order in which StarShow lights the stars: left, middle,
// right.
constexpr float kStarSize[3] = {128, 164, 128};

void BuildPassBorder(GameObject& root) {
    auto* dialog = root.AddComponent<PassBorderUI>();
    DialogLook::Backdrop(root, 0.78f);

    // The player's gold, at the top of the screen where the coins land.
    RectTransform* bank = Box(root, "UserGold", {0.5f, 1}, {0, -62}, {280, 100});
    // Opaque, so that the level's own counters under it do not show through.
    DialogLook::Sliced(bank->gameObject(), "bg_tip", {48, 48, 48, 48});
    bank->gameObject().AddComponent<ResultShine>()->growTime = 0.35;
    engine::Image* coin = Picture(bank->gameObject(), "imgUserGold", "icon_gold", {-100, 2}, {72, 72});
    dialog->imgUserGold = engine::Ref<engine::Transform>(&coin->transform());
    engine::Text* bankGold = Label(bank->gameObject(), "txtUserGold", "0", 42, kGold, {34, 2}, {160, 56});
    // Left-aligned, so a growing number extends away from the coin icon instead of over it.
    bankGold->SetAlignment(engine::Text::Alignment::MiddleLeft);
    dialog->txtUserGold = engine::Ref<engine::Text>(bankGold);

    RectTransform* panel = DialogLook::Panel(root, kPanel);
    panel->SetAnchoredPosition({0, -20});
    DialogLook::AddAnimator(root, panel->transform());
    GameObject& p = panel->gameObject();

    // The win's and the loss's own pictures: the ribbon and what lies behind the stars.
    // The rays that breathe behind three stars, under everything else.
    constexpr Vector2 kStarsAt{0, 222};
    engine::SkeletonAnimation* rays = Effect(p, "sgThreeStar", kStarsAt, {400, 400}, 1.6f, engine::AnimationLook::Pulse,
                                             {1, 0.93f, 0.6f, 0.55f});
    Art(rays->gameObject(), "glow_rays");
    auto* breathe = rays->gameObject().AddComponent<ResultShine>();
    // After growing in, the rays swing between full size and 1.12 times it, 400 to 448 units,
    // taking 1.4 seconds each way.
    breathe->breatheScale = 1.12f;
    dialog->threeStarShowSkeletons.emplace_back(rays);

    // The win's and the loss's own pictures: the ribbon on the panel's top edge and the light behind the
    // stars.
    constexpr Vector2 kRibbonAt{0, kPanel.y / 2 + 4 - kStarsAt.y};
    engine::SkeletonAnimation* success = Effect(p, "successGraphic", kStarsAt, {560, 360}, 0.9f,
                                                engine::AnimationLook::Burst, kStarGlow);
    engine::Image* shine = Picture(success->gameObject(), "Shine", "glow_rays", {0, 0}, {300, 300});
    shine->SetColor({1, 1, 1, 0.6f});
    shine->gameObject().AddComponent<ResultShine>()->growTime = 0.6;
    // The ribbon's parent is centred at 222 on the panel, so its offset is 420 + 4 - 222 = 202,
    // which puts it at 424, just over the top edge at 420.
    Ribbon(success->gameObject(), "Title", "恭喜过关", kRibbonAt);
    dialog->successGraphic = engine::Ref<engine::SkeletonAnimation>(success);

    engine::SkeletonAnimation* fail = Effect(p, "failGraphic", kStarsAt, {460, 300}, 1.2f,
                                             engine::AnimationLook::Pulse, kFailGlow);
    Ribbon(fail->gameObject(), "Title", "挑战失败", kRibbonAt);
    // The same shift applies: 98 - 222 = -124 inside the picture puts the line at 98 on the panel,
    // between the stars and the score. As a child of the loss picture it is shown only with it.
    Label(fail->gameObject(), "txtFail", "差一点就成功了，再试一次吧！", 32, DialogLook::kInkSoft,
          {0, 98 - kStarsAt.y}, {520, 44});
    dialog->failGraphic = engine::Ref<engine::SkeletonAnimation>(fail);

    // The star slots, and the stars that land on them.
    for (int i = 0; i < 3; ++i) {
        // The dim slot stays up whatever the result, so stars not reached remain visible as gaps.
        // The burst is 1.6 times the star, about 205 units for the outer ones, so its light
        // reaches beyond the picture.
        const Vector2 size{kStarSize[i], kStarSize[i]};
        Picture(p, "StarSlot" + std::to_string(i + 1), "icon_star_dim", kStarAt[i], size);
        engine::SkeletonAnimation* star = Effect(p, "Star" + std::to_string(i + 1), kStarAt[i], size * 1.6f, 0.6f,
                                                 engine::AnimationLook::Burst, kStarGlow);
        Picture(star->gameObject(), "Image", "icon_star", {0, 0}, size);
        dialog->threeStar.emplace_back(star);
    }

    // The score, with the double-score badge beside it.
    Label(p, "ScoreTitle", "得分", 34, DialogLook::kInkSoft, {0, 44}, {300, 44});
    dialog->txtScore = engine::Ref<engine::Text>(Label(p, "txtScore", "0", 88, DialogLook::kInkDark, {0, -18}, {420, 96}));
    engine::SkeletonAnimation* x2 = Effect(p, "sgScoreX2", {206, -6}, {130, 130}, 0.8f, engine::AnimationLook::Flash,
                                           {1, 1, 1, 0.8f});
    Picture(x2->gameObject(), "Image", "icon_scorex2", {0, 0}, {104, 104});
    Label(x2->gameObject(), "Text", "双倍", 24, DialogLook::kInkDark, {0, -62}, {120, 30});
    dialog->sgScoreX2 = engine::Ref<engine::SkeletonAnimation>(x2);

    // The reward: what the win paid.
    RectTransform* reward = Box(p, "Reward", {0.5f, 0.5f}, {0, -132}, {420, 96});
    DialogLook::Sliced(reward->gameObject(), "panel", {24, 24, 24, 24});
    Label(reward->gameObject(), "Label", "奖励", 34, DialogLook::kInkSoft, {-130, 2}, {110, 50});
    Picture(reward->gameObject(), "Coin", "icon_gold", {-40, 2}, {64, 64});
    engine::Text* gold = Label(reward->gameObject(), "txtGold", "0", 52, kCoinInk, {70, 2}, {160, 64});
    gold->SetAlignment(engine::Text::Alignment::MiddleLeft);
    // The box, 160 wide, now starts at 84 - 80 = 4, which leaves 12 units to the coin's right edge
    // at -8; at 70 it would begin 2 units inside the coin.
    gold->rectTransform().SetAnchoredPosition({84, 2});
    dialog->txtGold = engine::Ref<engine::Text>(gold);

    // The ways on.
    engine::Button* next = DialogLook::TextButton(p, "btnNext", "btn_green", "下一关", {0, -296}, {320, 112});
    // NextStage only notes the choice and starts the closing; the level id moves on in OnClose,
    // after the closing animation. ShowVideo therefore still tests the level just passed: 5 asks
    // for the ad, 4 does not. The raw pointer can be captured because the button lives in the
    // dialog's own tree.
    next->onClick += [dialog] {
        dialog->NextStage();
        dialog->ShowVideo();
    };
    dialog->btnNext = engine::Ref<engine::Button>(next);
    engine::Text* allClear =
        Label(p, "txtAllClear", "恭喜你通过了全部关卡！", 36, DialogLook::kInkDark, {0, -296}, {540, 60});
    dialog->txtAllClear = engine::Ref<GameObject>(&allClear->gameObject());

    // One parent for both buttons, so the dialog shows or hides them together. At 142 to each side
    // and 250 wide they leave a gap of 34.
    RectTransform* failButtons = Box(p, "btnFail", {0.5f, 0.5f}, {0, -296}, {560, 112});
    engine::Button* back = DialogLook::TextButton(failButtons->gameObject(), "btnBack", "btn_blue", "返回", {-142, 0},
                                                  {250, 108});
    back->onClick += [dialog] { dialog->BackToMain(); };
    engine::Button* again = DialogLook::TextButton(failButtons->gameObject(), "btnRestart", "btn_green", "重新开始",
                                                   {142, 0}, {250, 108});
    again->onClick += [dialog] { dialog->Restart(); };
    dialog->btnFail = engine::Ref<GameObject>(&failButtons->gameObject());

    // The corner button leaves for the main menu as the back button does.
    engine::Button* close = DialogLook::CloseButton(*panel, *dialog);
    // Removes the handler CloseButton wired, so that a press runs BackToMain alone, which also
    // reports leaving after a win.
    close->onClick.Clear();
    close->onClick += [dialog] { dialog->BackToMain(); };
    dialog->btnClose = engine::Ref<engine::Button>(close);

    // What belongs to only some results starts hidden; OpenWin, OpenLoss and StarShow switch on
    // what the showing needs.
    for (GameObject* o : {&success->gameObject(), &fail->gameObject(), &rays->gameObject(), &x2->gameObject(),
                          &allClear->gameObject(), &failButtons->gameObject(), &next->gameObject()})
        o->SetActive(false);
    for (const auto& s : dialog->threeStar) s->gameObject().SetActive(false);

    dialog->goldTemplate = ResManager::Instance().LoadRes<engine::Template>("PassGold");
}

// ---- The reward dialog ------------------------------------------------------------------------------

void BuildRewardItem(GameObject& root) {
    // Three of these, 492 units, fit side by side in the reward dialog's 560-wide row, whose
    // height leaves 16 units above and below.
    RectTransform::Of(root).SetSizeDelta({164, 188});
    auto* item = root.AddComponent<RewardItem>();
    DialogLook::Sliced(root, "panel", {24, 24, 24, 24});
    item->image = engine::Ref<engine::Image>(Picture(root, "image", "icon_gold", {0, 24}, {108, 108}));
    RectTransform* count = Box(root, "Count", {0.5f, 0.5f}, {0, -58}, {150, 48});
    item->txtSymbol = engine::Ref<engine::Text>(Label(count->gameObject(), "txtSymbol", "×", 30, DialogLook::kInkSoft, {-34, 0}, {40, 44}));
    item->txtCount = engine::Ref<engine::Text>(Label(count->gameObject(), "txtCount", "0", 38, DialogLook::kInkDark, {14, 0}, {110, 48}));
    item->goldSprite = engine::Sprite::Load("icon_gold");
    item->rotateSprite = engine::Sprite::Load("icon_rotate");
    item->storageSprite = engine::Sprite::Load("icon_key");
    item->energySprite = engine::Sprite::Load("icon_energy");
    item->noLimitEnergySprite = engine::Sprite::Load("icon_infinity");
    item->noLimitRotateSprite = engine::Sprite::Load("icon_rotate_unlimited");
    item->noLimitKeySprite = engine::Sprite::Load("icon_key_unlimited");
    item->scorex2Sprite = engine::Sprite::Load("icon_scorex2");
    item->hammerSprite = engine::Sprite::Load("icon_hammer");
}

void BuildRewardBorder(GameObject& root) {
    auto* dialog = root.AddComponent<RewardBorder>();
    DialogLook::Backdrop(root, 0.7f);
    RectTransform* panel = DialogLook::Panel(root, {620, 560}, "恭喜获得");
    DialogLook::AddAnimator(root, panel->transform());
    GameObject& p = panel->gameObject();
    // Made before the row, so the rays lie behind the items; rays, burst and row share the centre
    // at 30.
    engine::Image* rays = Picture(p, "Rays", "glow_rays", {0, 30}, {420, 420});
    rays->SetColor({1, 1, 1, 0.7f});
    rays->gameObject().AddComponent<ResultShine>()->growTime = 0.6;
    dialog->graphic = engine::Ref<engine::SkeletonAnimation>(
        Effect(p, "graphic", {0, 30}, {520, 300}, 1.0f, engine::AnimationLook::Burst, kStarGlow));
    RectTransform* row = Box(p, "rewardItemParent", {0.5f, 0.5f}, {0, 30}, {560, 220});
    dialog->rewardItemParent = engine::Ref<GameObject>(&row->gameObject());
    dialog->rewardItemTemplate = ResManager::Instance().LoadRes<engine::Template>("RewardItem");
    engine::Button* ok = DialogLook::TextButton(p, "btnConfirm", "btn_green", "确定", {0, -196}, {280, 104});
    ok->onClick += [dialog] { dialog->ClickClose(); };
    dialog->btnConfirm = engine::Ref<RectTransform>(&RectTransform::Of(ok->gameObject()));
    dialog->panel = engine::Ref<RectTransform>(panel);
    // Keeps the handler CloseButton wires, unlike the result dialog, which replaces it.
    DialogLook::CloseButton(*panel, *dialog);
}

} // namespace

void RegisterResultTemplates(ResManager& res) {
    res.AddTemplate("PassGold", [](GameObject& root) {
        // CoinRoutine scales each copy to 0.8, so the 60-unit coin is seen at 48.
        RectTransform::Of(root).SetSizeDelta({60, 60});
        Art(root, "icon_gold");
    });
    res.AddTemplate("PassBorderUI", BuildPassBorder);
    res.AddTemplate("RewardItem", BuildRewardItem);
    res.AddTemplate("RewardBorder", BuildRewardBorder);
}

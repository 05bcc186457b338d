/*
 * Builds the object trees of the revival offer, the last-piece warning and the ribbon shown after
 * a revival, and registers each builder under a template name. The helpers make the recurring
 * pieces: sub-panels, icons, icon buttons and the gold row. Each dialog builder adds the dialog
 * component to the root, creates the children, stores those the dialog changes later in its
 * references and ties the buttons to its methods. Several texts are only starting values, such as
 * the gold count of 0, which the revival dialog overwrites when it is shown.
 */
#include "play/RevivalTemplates.h"

#include "framework/DialogLook.h"
#include "framework/ResManager.h"
#include "play/CountDownRing.h"
#include "play/LastOneWarnBorderUI.h"
#include "play/RevivalBorderUI.h"

#include "engine/GameObject.h"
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

constexpr engine::Color kWarnInk{0.91f, 0.19f, 0.29f, 1}; // #E8304A
constexpr engine::Color kRingInk{1, 0.651f, 0.29f, 1};    // #FFA64A


// A recessed sub-panel of the dialog.
RectTransform* Well(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    RectTransform* r = DialogLook::Box(parent, name, at, size);
    auto* image = r->gameObject().AddComponent<engine::Image>();
    engine::Sprite s = engine::Sprite::Load("panel");
    // The sliced type keeps these 24-unit edges unstretched, so one sprite serves panels of
    // different sizes.
    s.border = {24, 24, 24, 24};
    image->SetSprite(s);
    image->SetType(engine::Image::Type::Sliced);
    // The panel is decoration and must not catch touches meant for what lies around it.
    image->SetRaycastTarget(false);
    return r;
}

engine::Image* Icon(GameObject& parent, const std::string& name, const std::string& art, Vector2 at, float size) {
    RectTransform* r = DialogLook::Box(parent, name, at, {size, size});
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(art));
    // An icon often sits on a button; left out of raycasts, it does not take the press from the
    // button beneath.
    image->SetRaycastTarget(false);
    return image;
}

// About how wide `text` is drawn at `size`: full-width characters take the size, others a little over half.
float TextWidth(const std::string& text, float size) {
    float w = 0;
    // Walks the bytes of UTF-8 text and counts each character once, at its first byte. At size 40,
    // "500" gives 3 x 22.4 = 67.2, and "领3把钥匙" gives 4 x 40 + 22.4 = 182.4.
    for (unsigned char c : text) {
        if ((c & 0xC0) == 0x80) continue; // a continuation byte of the same character
        w += c < 0x80 ? size * 0.56f : size;
    }
    return w;
}

// A text button with an icon before its label; the pair is centred on the button.
engine::Button* IconButton(GameObject& parent, const std::string& name, const std::string& art, const std::string& icon,
                           const std::string& label, Vector2 at, Vector2 size, float iconSize = 56) {
    engine::Button* button = DialogLook::TextButton(parent, name, art, label, at, size);
    GameObject& b = button->gameObject();
    constexpr float kGap = 8;
    const float labelWidth = TextWidth(label, DialogLook::kButtonTextSize);
    // The left edge of the centred pair. With a 56 icon and a label 160 wide, the pair is 56 + 8 +
    // 160 = 224 wide and starts at -112; the icon's centre falls at -84, the label's at 32, and
    // the label ends at 112.
    const float left = -(iconSize + kGap + labelWidth) / 2;
    // Relies on TextButton naming its label child "Text"; if it is not found, the label stays
    // where TextButton put it and only the icon is added.
    if (GameObject* text = b.Find("Text")) {
        auto& r = RectTransform::Of(*text);
        r.SetAnchoredPosition({left + iconSize + kGap + labelWidth / 2, 3});
        // The width is an estimate, so the box gets 24 units to spare.
        r.SetSizeDelta({labelWidth + 24, size.y - 20});
    }
    Icon(b, "Icon", icon, {left + iconSize / 2, 5}, iconSize);
    return button;
}

// The player's gold: the coin and the number.
engine::Text* GoldRow(GameObject& parent, const std::string& name, Vector2 at) {
    RectTransform* row = DialogLook::Box(parent, "GoldRow", at, {300, 60});
    Icon(row->gameObject(), "Coin", "icon_gold", {-44, 0}, 52);
    // Left-aligned, so the number begins beside the coin however many digits it has: the coin ends
    // at -44 + 26 = -18 and the text box starts at 72 - 80 = -8.
    engine::Text* gold = DialogLook::Label(row->gameObject(), name, "0", DialogLook::kBodySize, DialogLook::kInkDark,
                                           {72, 0}, {160, 56}, engine::Text::Alignment::MiddleLeft);
    return gold;
}

// One failure's panel: what happened and what a revival gives.
GameObject* CausePanel(GameObject& parent, const std::string& name, const std::string& what, const std::string& gain,
                       engine::Text** gainText = nullptr) {
    // The three cause panels lie on the same spot, which is why each is built hidden;
    // RevivalBorderUI::Init then activates the one that fits the failure.
    RectTransform* panel = Well(parent, name, {0, 40}, {540, 170});
    DialogLook::Label(panel->gameObject(), "txtWhat", what, 42, DialogLook::kInkDark, {0, 34}, {500, 60});
    engine::Text* g =
        DialogLook::Label(panel->gameObject(), "txtGain", gain, 32, DialogLook::kInkSoft, {0, -34}, {500, 50});
    // Only a caller that has to change the gain line later passes gainText; for the others the
    // wording is fixed here.
    if (gainText) *gainText = g;
    panel->gameObject().SetActive(false);
    return &panel->gameObject();
}

void BuildRevival(GameObject& root) {
    // Added before any child, because the references and button callbacks below point at this
    // component.
    auto* dialog = root.AddComponent<RevivalBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {620, 850}, "继续挑战");
    DialogLook::AddAnimator(root, panel->transform());
    GameObject& p = panel->gameObject();

    RectTransform* ringBox = DialogLook::Box(p, "CountDown", {0, 250}, {170, 170});
    auto* ring = ringBox->gameObject().AddComponent<CountDownRing>();
    ring->SetColor(kRingInk);
    ring->SetRaycastTarget(false);
    dialog->imgCountDown = engine::Ref<CountDownRing>(ring);
    // "10" matches kDecideSeconds and stands only until ShowCountDown writes the text.
    dialog->txtCountDown = engine::Ref<engine::Text>(
        DialogLook::Label(ringBox->gameObject(), "txtCountDown", "10", 72, DialogLook::kInkDark, {0, 2}, {130, 100}));

    dialog->noStepInfo = engine::Ref<GameObject>(CausePanel(p, "noStepInfo", "步数用完了", "复活后增加5步"));
    engine::Text* timeGain = nullptr;
    // The 30 seconds are a starting text; Init writes the configured gain through txtTimeGain.
    dialog->noTimeInfo = engine::Ref<GameObject>(CausePanel(p, "noTimeInfo", "时间到了", "复活后增加30秒", &timeGain));
    dialog->txtTimeGain = engine::Ref<engine::Text>(timeGain);
    dialog->noVaildInfo =
        engine::Ref<GameObject>(CausePanel(p, "noVaildInfo", "没有能放下的拼图了", "复活后换一组新拼图"));

    dialog->txtUserGold = engine::Ref<engine::Text>(GoldRow(p, "txtUserGold", {0, -95}));

    // The label is taken from the same constant that RevivalForGold charges, so the price shown
    // and the price paid cannot drift apart.
    engine::Button* gold = IconButton(p, "btnGoldRevial", "btn_orange", "icon_gold", std::to_string(RevivalBorderUI::kGoldPrice),
                                      {-140, -205}, {260, 110});
    gold->onClick.Add({dialog, &RevivalBorderUI::RevivalForGold});
    dialog->btnGoldRevial = engine::Ref<engine::Button>(gold);
    // Despite its name this is a text and not an image. It sits under the gold button, and
    // ShowGold switches it on while the player has less than the price.
    engine::Text* short_ = DialogLook::Label(p, "imgNotEnough", RevivalBorderUI::kNotEnoughGold, 26, kWarnInk,
                                             {-140, -282}, {260, 36});
    short_->gameObject().SetActive(false);
    dialog->imgNotEnough = engine::Ref<GameObject>(&short_->gameObject());

    engine::Button* video = IconButton(p, "btnVideoRevial", "btn_green", "icon_video", "免费复活", {140, -205}, {260, 110});
    video->onClick.Add({dialog, &RevivalBorderUI::RevivalForVideo});
    dialog->btnVideoRevial = engine::Ref<engine::Button>(video);

    // This panel gets no close button: the player leaves by reviving, by giving up here or by
    // letting the countdown end.
    engine::Button* giveUp = DialogLook::TextButton(p, "btnGiveUp", "btn_pink", "放弃", {0, -358}, {220, 92});
    giveUp->onClick.Add({dialog, &RevivalBorderUI::OnFail});
    // The name has to match the one given in RegisterRevivalTemplates. OnClose skips the banner if
    // the template is null.
    dialog->sgGameContinueTemplate = ResManager::Instance().LoadRes<engine::Template>("GameContinue");
}

void BuildLastOneWarn(GameObject& root) {
    auto* dialog = root.AddComponent<LastOneWarnBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {600, 720}, "放不下了");
    DialogLook::AddAnimator(root, panel->transform());
    // Unlike the revival offer, this dialog can also be dismissed by a close button.
    DialogLook::CloseButton(*panel, *dialog);
    GameObject& p = panel->gameObject();

    RectTransform* slot = DialogLook::Box(p, "Storage", {0, 175}, {150, 150});
    auto* well = slot->gameObject().AddComponent<engine::Image>();
    engine::Sprite s = engine::Sprite::Load("storage_slot");
    s.border = {28, 28, 28, 28};
    well->SetSprite(s);
    well->SetType(engine::Image::Type::Sliced);
    well->SetRaycastTarget(false);
    Icon(slot->gameObject(), "Key", "icon_key", {0, 0}, 84);

    DialogLook::Label(p, "info", "最后一块拼图放不下了\n把它存进储物格吧！", 34, DialogLook::kInkDark, {0, 20}, {520, 110});
    dialog->txtGold = engine::Ref<engine::Text>(GoldRow(p, "txtGold", {0, -80}));

    // The key, gold and video buttons share one place and size, so they cover one another unless
    // just one is active. This builder leaves all three as created and hands them to the dialog
    // through btnKey, btnGold and btnVideo.
    const Vector2 offerAt{0, -180}, offerSize{340, 110};
    engine::Button* key = IconButton(p, "btnKey", "btn_green", "icon_key", "使用钥匙", offerAt, offerSize);
    key->onClick.Add({dialog, &LastOneWarnBorderUI::OnKey});
    dialog->btnKey = engine::Ref<engine::Button>(key);
    engine::Button* gold = IconButton(p, "btnGold", "btn_orange", "icon_gold", "300", offerAt, offerSize);
    gold->onClick.Add({dialog, &LastOneWarnBorderUI::OnGold});
    dialog->btnGold = engine::Ref<engine::Button>(gold);
    // The label is fetched by its child name so that the dialog can replace the "300" written
    // here; without such a child txtPrice stays unset.
    if (GameObject* price = gold->gameObject().Find("Text"))
        dialog->txtPrice = engine::Ref<engine::Text>(price->GetComponent<engine::Text>());
    engine::Button* video = IconButton(p, "btnVideo", "btn_orange", "icon_video", "领3把钥匙", offerAt, offerSize);
    video->onClick.Add({dialog, &LastOneWarnBorderUI::OnVideo});
    dialog->btnVideo = engine::Ref<engine::Button>(video);

    engine::Button* giveUp = DialogLook::TextButton(p, "btnGiveUp", "btn_pink", "放弃", {0, -295}, {220, 92});
    giveUp->onClick.Add({dialog, &LastOneWarnBorderUI::OnGiveUp});
}

// A ribbon over the HUD that pops in; the revival removes it after two seconds.
void BuildGameContinue(GameObject& root) {
    auto& rect = RectTransform::Of(root);
    rect.SetAnchoredPosition({0, 120});
    rect.SetSizeDelta({520, 130});
    auto* ribbon = root.AddComponent<engine::Image>();
    engine::Sprite s = engine::Sprite::Load("dialog_title");
    s.border = {48, 24, 48, 24};
    ribbon->SetSprite(s);
    ribbon->SetType(engine::Image::Type::Sliced);
    // The ribbon lies over a running level and must let touches through to the board.
    ribbon->SetRaycastTarget(false);
    DialogLook::Label(root, "Text", "继续游戏！", 60, DialogLook::kInkLight, {0, 6}, {460, 100});
}

} // namespace

// These names are the keys by which the templates are looked up: BuildRevival loads "GameContinue"
// by name, so renaming one here means changing its users too.
void RegisterRevivalTemplates(ResManager& res) {
    res.AddTemplate("GameContinue", BuildGameContinue);
    res.AddTemplate("RevivalBorderUI", BuildRevival);
    res.AddTemplate("LastOneWarnBorderUI", BuildLastOneWarn);
}

#include "play/InGameDialogTemplates.h"

#include "framework/DialogLook.h"
#include "framework/ResManager.h"
#include "play/BuffAreaUI.h"
#include "play/BuffItem.h"
#include "play/NoItemBorderUI.h"
#include "play/PauseBorderUI.h"
#include "tutorial/HabitChoose.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kShortInk{0.86f, 0.16f, 0.24f, 1};




engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size, engine::Color color,
                    Vector2 at, Vector2 box, engine::Text::Alignment align = engine::Text::Alignment::MiddleCenter) {
    return DialogLook::Label(parent, name, text, size, color, at, box, align);
}

// The player's gold in a recessed pill: the coin and the number.
engine::Text* GoldPill(GameObject& panel, Vector2 at) {
    RectTransform* pill = DialogLook::Box(panel, "Gold", at, {230, 66});
    DialogLook::Sliced(pill->gameObject(), "panel", {24, 24, 24, 24});
    DialogLook::Picture(pill->gameObject(), "imgUserGold", "icon_gold", {-78, 2}, {54, 54});
    return Label(pill->gameObject(), "txtGold", "0", 36, DialogLook::kInkDark, {24, 0}, {150, 50});
}

// The item offer: the item with what it does, then what each way of paying gives and costs.
void BuildNoItem(GameObject& root) {
    auto* dialog = root.AddComponent<NoItemBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {600, 720}, "旋转道具");
    DialogLook::AddAnimator(root, panel->transform());
    DialogLook::CloseButton(*panel, *dialog);
    GameObject& p = panel->gameObject();
    if (GameObject* title = p.Find("Title/txtTitle")) dialog->txtTitle = title->GetComponent<engine::Text>();
    dialog->rotateItem = engine::Sprite::Load("icon_rotate");
    dialog->keyItem = engine::Sprite::Load("icon_key");

    dialog->txtGold = GoldPill(p, {0, 236});
    DialogLook::Picture(p, "Rays", "glow_rays", {0, 84}, {250, 250});
    dialog->itemIcons.emplace_back(DialogLook::Picture(p, "imgItem", "icon_rotate", {0, 84}, {150, 150}));
    dialog->txtInfo = Label(p, "txtInfo", "", 30, DialogLook::kInkSoft, {0, -58}, {520, 80});

    // What each button gives, over it.
    const float giveY = -146, buttonY = -228;
    dialog->itemIcons.emplace_back(DialogLook::Picture(p, "imgGoldItem", "icon_rotate", {-170, giveY}, {56, 56}));
    Label(p, "txtGoldCount", "X1", 36, DialogLook::kInkDark, {-110, giveY}, {70, 50});
    dialog->itemIcons.emplace_back(DialogLook::Picture(p, "imgVideoItem", "icon_rotate", {110, giveY}, {56, 56}));
    dialog->txtCount1 = Label(p, "txtCount1", "X2", 36, DialogLook::kInkDark, {170, giveY}, {70, 50});

    engine::Button* gold = DialogLook::BareButton(p, "btnGold", "btn_orange", {-140, buttonY}, {250, 112});
    gold->onClick += [dialog] { dialog->OnGoldGetItem(); };
    dialog->btnGold = gold;
    dialog->imgGold = DialogLook::Picture(gold->gameObject(), "imgGold", "icon_gold", {-62, 4}, {56, 56});
    dialog->txtItemGoldNeed = Label(gold->gameObject(), "txtItemGoldNeed", "0", 42, kWhite, {30, 4}, {140, 60});

    engine::Button* video = DialogLook::BareButton(p, "btnVideo", "btn_green", {140, buttonY}, {250, 112});
    video->onClick += [dialog] { dialog->OnVideoGetItem(); };
    DialogLook::Picture(video->gameObject(), "imgVideo", "icon_video", {-66, 4}, {56, 56});
    Label(video->gameObject(), "Text", "看视频", 38, kWhite, {30, 4}, {140, 60});

    engine::Text* note = Label(p, "imgNotEnough", NoItemBorderUI::kNotEnoughTip, 28, kShortInk, {-140, -310}, {250, 40});
    note->gameObject().SetActive(false);
    dialog->imgNotEnough = &note->gameObject();
}

// A round switch with its caption under it; `on` and `off` are the two looks of its icon.
engine::Button* Switch(GameObject& panel, const std::string& name, const std::string& caption, Vector2 at,
                       const std::string& onArt, const std::string& offArt, engine::Ref<GameObject>* on,
                       engine::Ref<GameObject>* off) {
    RectTransform* r = DialogLook::Box(panel, name, at, {120, 120});
    r->gameObject().AddComponent<engine::Image>()->SetSprite(engine::Sprite::Load("btn_round"));
    auto* button = r->gameObject().AddComponent<engine::Button>();
    engine::Image* onIcon = DialogLook::Picture(r->gameObject(), "On", onArt, {0, 4}, {70, 70});
    if (on) *on = &onIcon->gameObject();
    if (off) {
        engine::Image* offIcon = DialogLook::Picture(r->gameObject(), "Off", offArt, {0, 4}, {70, 70});
        offIcon->gameObject().SetActive(false);
        *off = &offIcon->gameObject();
    }
    Label(panel, name + "Caption", caption, 30, DialogLook::kInkDark, {at.x, at.y - 84}, {180, 44});
    return button;
}

// The pause dialog: the level, the three switches, then play on, start again or leave.
void BuildPause(GameObject& root) {
    auto* dialog = root.AddComponent<PauseBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {600, 720}, "暂停");
    DialogLook::AddAnimator(root, panel->transform());
    // The corner cross plays on, as the continue button does.
    DialogLook::CloseButton(*panel, *dialog);
    GameObject& p = panel->gameObject();
    dialog->txtStage = Label(p, "txtStage", "第1关", 48, DialogLook::kInkDark, {0, 236}, {400, 70});

    const float switchY = 100;
    Switch(p, "btnMusic", "音乐", {-170, switchY}, "icon_music", "icon_music_off", &dialog->music, &dialog->musicOff)
        ->onClick += [dialog] { dialog->OnMusic(); };
    Switch(p, "btnVoice", "音效", {0, switchY}, "icon_sound", "icon_sound_off", &dialog->voice, &dialog->voiceOff)
        ->onClick += [dialog] { dialog->OnVoice(); };
    Switch(p, "btnCursor", "操作习惯", {170, switchY}, "icon_settings", "", nullptr, nullptr)->onClick +=
        [dialog] { dialog->OnCursor(); };

    DialogLook::TextButton(p, "btnContinue", "btn_green", "继续游戏", {0, -116}, {440, 120})->onClick +=
        [dialog] { dialog->GameContinue(); };
    DialogLook::TextButton(p, "btnRestart", "btn_orange", "重新开始", {-130, -256}, {240, 112})->onClick +=
        [dialog] { dialog->Restart(); };
    DialogLook::TextButton(p, "btnBackToMain", "btn_blue", "返回主页", {130, -256}, {240, 112})->onClick +=
        [dialog] { dialog->BackToMain(); };
}

// One habit's card: a block and the finger as the habit holds it, its name under them, and the
// selected look (a lit frame and a tick) over the card.
engine::Button* HabitCard(GameObject& panel, const std::string& name, Vector2 at, bool above, const std::string& caption,
                          const std::string& detail, engine::Ref<GameObject>* selected, engine::Ref<engine::Text>* label) {
    RectTransform* r = DialogLook::Box(panel, name, at, {240, 380});
    DialogLook::Sliced(r->gameObject(), "panel", {24, 24, 24, 24})->SetRaycastTarget(true);
    auto* button = r->gameObject().AddComponent<engine::Button>();
    GameObject& card = r->gameObject();
    DialogLook::Picture(card, "imgBlock", "block_blue", {0, above ? 100.0f : 70.0f}, {96, 96});
    // Above: the piece floats clear of the fingertip; regular: the fingertip sits on the piece.
    DialogLook::Picture(card, "imgFinger", "finger", {24, above ? 6.0f : 30.0f}, {92, 92});
    *label = Label(card, "txtCaption", caption, 36, DialogLook::kInkDark, {0, -90}, {220, 48});
    Label(card, "txtDetail", detail, 26, DialogLook::kInkSoft, {0, -140}, {220, 36});
    RectTransform* act = DialogLook::Box(card, "imgAct", {0, 0}, {252, 392});
    DialogLook::Sliced(act->gameObject(), "choose_frame", {30, 30, 30, 30});
    DialogLook::Picture(act->gameObject(), "imgTick", "icon_tick", {96, 172}, {56, 56});
    act->gameObject().SetActive(false);
    *selected = &act->gameObject();
    return button;
}

// The drag-habit choice: two cards, and the corner button for a player who chose before.
void BuildHabitChoose(GameObject& root) {
    auto* dialog = root.AddComponent<HabitChoose>();
    DialogLook::Backdrop(root);
    // As large as the pause dialog it opens over, so that none of the pause shows around it.
    RectTransform* panel = DialogLook::Panel(root, {600, 720}, "操作习惯");
    DialogLook::AddAnimator(root, panel->transform());
    engine::Button* close = DialogLook::CloseButton(*panel, *dialog);
    close->onClick.Clear();
    close->onClick += [dialog] { dialog->ClickClose(); };
    dialog->btnClose = close;
    GameObject& p = panel->gameObject();
    Label(p, "txtInfo", "拖动拼图时，你习惯哪一种？", 32, DialogLook::kInkSoft, {0, 220}, {520, 44});
    dialog->btnOffset = HabitCard(p, "btnOffset", {-136, -64}, true, "悬浮拖动", "拼图在手指上方",
                                  &dialog->imgOffsetAct, &dialog->txtOffset);
    dialog->btnOffset->onClick += [dialog] { dialog->Offset(); };
    dialog->btnRegular = HabitCard(p, "btnRegular", {136, -64}, false, "跟手拖动", "拼图在手指下方",
                                   &dialog->imgRegularAct, &dialog->txtRegular);
    dialog->btnRegular->onClick += [dialog] { dialog->Regular(); };
}

// One running bonus: a dark pill with the bonus's icon and its time, and the bubble its tap shows.
void BuildBuffItem(GameObject& root) {
    auto& rect = RectTransform::Of(root);
    rect.SetSizeDelta({96, BuffAreaUI::kItemHeight});
    auto* item = root.AddComponent<BuffItem>();
    DialogLook::Sliced(root, "panel_dark", {24, 24, 24, 24})->SetRaycastTarget(true);
    root.AddComponent<engine::Button>()->onClick += [item] { item->OnTip(); };
    item->InfinityEnergySp = engine::Sprite::Load("icon_infinity");
    item->InfinityRotateSp = engine::Sprite::Load("icon_rotate");
    item->InfinityKeySp = engine::Sprite::Load("icon_key");
    item->ScoreX2Sp = engine::Sprite::Load("buff_score_x2");
    item->imgIcon = DialogLook::Picture(root, "imgIcon", "icon_rotate", {-28, 1}, {38, 38});
    engine::Text* time = Label(root, "txtTime", "00:00", BuffItem::kTimeSize, kWhite, {17, 0}, {62, 30});
    time->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    item->txtTime = time;

    // Above the pill, over the tray, drawn after everything of the row.
    RectTransform* bubble = DialogLook::Box(root, "tip", {70, 64}, {330, 76});
    bubble->SetAnchors({0.5f, 1}, {0.5f, 1});
    DialogLook::Sliced(bubble->gameObject(), "bg_tip", {48, 48, 48, 48});
    bubble->gameObject().AddComponent<engine::CanvasGroup>();
    item->txtTip = Label(bubble->gameObject(), "txtTip", "", 24, kWhite, {0, 0}, {300, 60});
    bubble->gameObject().SetActive(false);
    item->tip = &bubble->gameObject();
}

} // namespace

void BuildBuffArea(GameObject& hudSafeArea) {
    // Between the rotate button and the storage slot, under the tray: the slot's key chip and the hammer's
    // bar take the other side.
    RectTransform* area = DialogLook::Box(hudSafeArea, "BuffAreaUI", {-122, 90}, {96, 160});
    area->SetAnchors({0.5f, 0}, {0.5f, 0});
    auto* ui = area->gameObject().AddComponent<BuffAreaUI>();
    ui->buffParent = area;
    ui->buffItemTemplate = ResManager::Instance().LoadRes<engine::Template>("BuffItem");
}

void RegisterInGameDialogTemplates(ResManager& res) {
    res.AddTemplate("BuffItem", BuildBuffItem);
    res.AddTemplate("NoItemBorderUI", BuildNoItem);
    res.AddTemplate("PauseBorderUI", BuildPause);
    res.AddTemplate("HabitChoose", BuildHabitChoose);
}

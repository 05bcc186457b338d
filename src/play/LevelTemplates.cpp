/*
 * Builds the level's interface in code and registers each builder under a template name. A builder
 * makes child boxes with the small helpers, adds pictures, texts and buttons, and stores Refs to
 * them in the component that will drive them. Later children are drawn over earlier ones, so the
 * order of creation is also the order of the layers. BuildHud and BuildBeginBorder ask for further
 * templates by name while they build, so those names must match the ones registered at the end.
 */
#include "play/LevelTemplates.h"

#include "elements/RotateItem.h"
#include "elements/HammerUI.h"
#include "framework/DialogLook.h"
#include "framework/ResManager.h"
#include "framework/SafeArea.h"
#include "play/BeginBorderUI.h"
#include "play/GamePlayingUIManager.h"
#include "play/GameUIManager.h"
#include "play/InGameDialogTemplates.h"
#include "play/ItemButtonUI.h"
#include "play/RevivalTemplates.h"
#include "play/StageLimitUI.h"
#include "play/StorageUI.h"
#include "play/TargetItem.h"
#include "progress/ResultTemplates.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The HUD's palette: white numbers on the dark counters, warm yellow for what matters most.
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kSoft{0.85f, 0.88f, 1, 1};
constexpr engine::Color kGold{1, 0.965f, 0.56f, 1}; // #FFF68F

// Both anchors sit on one point, so the size is the box's own and the position runs from that
// point to the box's middle. The pause button at {62, -62} from the top left corner, 88 wide,
// therefore leaves a margin of 62 - 44 = 18 on both sides.
RectTransform* Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    RectTransform* r = RectTransform::CreateObject(name, &parent);
    r->SetAnchors(anchor, anchor);
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return r;
}


engine::Image* Picture(GameObject& parent, const std::string& name, const std::string& art, Vector2 at, Vector2 size) {
    RectTransform* r = Box(parent, name, {0.5f, 0.5f}, at, size);
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(art));
    // Pictures are laid over buttons and would otherwise take the taps meant for the button under
    // them.
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size, engine::Color color,
                    Vector2 at, Vector2 box) {
    // The box places the text but does not limit it: a number too wide for it runs over the sides
    // on one line.
    engine::Text* t = DialogLook::Label(parent, name, text, size, color, at, box);
    t->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    // A big number in a tight box still shows whole.
    t->SetVerticalOverflow(engine::Text::VerticalOverflow::Overflow);
    return t;
}

// A bar: the track and, over it, the fill drawn from the left.
engine::Image* Bar(GameObject& parent, const std::string& name, Vector2 at, Vector2 size) {
    RectTransform* track = Box(parent, name, {0.5f, 0.5f}, at, size);
    DialogLook::Sliced(track->gameObject(), "progress_track", {14, 14, 14, 14});
    RectTransform* fill = RectTransform::CreateObject("Fill", &track->gameObject());
    // The fill covers the whole track at any progress; the fill amount decides how much of it is
    // drawn, so its width stays a fixed scale for things placed on it.
    fill->Stretch();
    auto* image = fill->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load("progress_fill"));
    image->SetType(engine::Image::Type::FilledHorizontal);
    image->SetFillAmount(0);
    image->SetRaycastTarget(false);
    // Callers get the fill, not the track. BuildHud goes through the fill's parent when it needs
    // the track.
    return image;
}

// A small bright dot riding the end of a bar's fill.
GameObject* Spark(engine::Image& bar) {
    // Anchored to the left end of the fill's box, which is as wide as the track. On the 360 wide
    // score bar x 0 is the empty end, 180 the middle and 360 the full end.
    RectTransform* r = Box(bar.gameObject(), "Spark", {0, 0.5f}, {0, 0}, {22, 22});
    auto* image = r->gameObject().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load("icon_star"));
    image->SetRaycastTarget(false);
    r->gameObject().SetActive(false);
    return &r->gameObject();
}

// A round icon button with its badge (the "+", the count, the unlimited sign) on its upper right.
template <class Button = ItemButtonUI>
Button* ItemButton(GameObject& parent, const std::string& name, const std::string& icon, Vector2 anchor,
                   Vector2 at, float size) {
    RectTransform* r = Box(parent, name, anchor, at, {size, size});
    auto* face = r->gameObject().AddComponent<engine::Image>();
    face->SetSprite(engine::Sprite::Load("btn_round"));
    // Button is the template parameter here, the component that drives the item, such as
    // RotateItem. It needs the fields of ItemButtonUI that are filled below. The part that is
    // tapped is the engine::Button on the next line.
    auto* ui = r->gameObject().AddComponent<Button>();
    ui->button = engine::Ref<engine::Button>(r->gameObject().AddComponent<engine::Button>());
    Picture(r->gameObject(), "Icon", icon, {0, 3}, {size * 0.58f, size * 0.58f});

    // For a size of 112 the badge is about 47 wide and its middle lies about 38 right of and above
    // the centre. It reaches 38 + 23.5 = 61.5, some 5 past the edge of the face at 56.
    const float badge = size * 0.42f;
    const Vector2 corner{size * 0.34f, size * 0.34f};
    ui->plus = engine::Ref<GameObject>(&Picture(r->gameObject(), "Plus", "icon_plus", corner, {badge, badge})->gameObject());
    RectTransform* count = Box(r->gameObject(), "Count", {0.5f, 0.5f}, corner, {badge, badge});
    auto* dot = count->gameObject().AddComponent<engine::Image>();
    dot->SetSprite(engine::Sprite::Load("badge"));
    dot->SetRaycastTarget(false);
    ui->countBadge = engine::Ref<GameObject>(&count->gameObject());
    ui->count = engine::Ref<engine::Text>(Label(count->gameObject(), "Text", "0", badge * 0.62f, kWhite, {0, 1}, {badge, badge}));
    // Plus, count and unlimited sign share one corner, so they are meant to be shown one at a
    // time; SetStatus sees to that.
    ui->infinity = engine::Ref<GameObject>(&Picture(r->gameObject(), "Infinity", "badge_infinity", corner, {badge * 1.3f, badge})->gameObject());
    ui->lockMark = engine::Ref<GameObject>(&Picture(r->gameObject(), "Lock", "icon_lock", {0, 0}, {size * 0.5f, size * 0.5f})->gameObject());
    // Must stay last. SetStatus skips Refs that are still empty, so a call before the marks are
    // assigned would leave them lying over each other. Status 0 leaves the "+" showing.
    ui->SetStatus(0, 0);
    return ui;
}

// The hammer button: behind the round face the full bar's glow and halo, on it the icon and the armed
// ring, under it the bar in thirds with one flash per third, the badges and the tip bubble above.
HammerUI* HammerButton(GameObject& parent, Vector2 at, float size) {
    RectTransform* r = Box(parent, "hammerUI", {1, 0}, at, {size, size});
    auto* ui = r->gameObject().AddComponent<HammerUI>();
    GameObject& root = r->gameObject();

    // Rays and halo come before the face so that they are drawn behind it. At 1.3 times the size,
    // 145.6 for a 112 button, they show about 17 around its edge.
    engine::Image* rays = Picture(root, "sgFull", "glow_rays", {0, 0}, {size * 1.3f, size * 1.3f});
    rays->SetColor({1, 1, 1, 0.7f});
    ui->sgFull = engine::Ref<GameObject>(&rays->gameObject());
    engine::Image* halo = Picture(root, "imgAciveHammer", "halo_gold", {0, 0}, {size * 1.3f, size * 1.3f});
    ui->imgAciveHammer = engine::Ref<GameObject>(&halo->gameObject());

    // The face is a child and not an image on the root: a root image would be drawn before its
    // children, which would put the glow on top of the face.
    RectTransform* face = Box(root, "btnHammer", {0.5f, 0.5f}, {0, 0}, {size, size});
    face->gameObject().AddComponent<engine::Image>()->SetSprite(engine::Sprite::Load("btn_round"));
    auto* button = face->gameObject().AddComponent<engine::Button>();
    button->onClick.Add({ui, &HammerUI::OnUseItem});
    ui->button = engine::Ref<engine::Button>(button);
    // The icon and the ring lie over the face but take no taps, so a tap on them still reaches the
    // button.
    ui->imgHammer = engine::Ref<GameObject>(&Picture(root, "imgHammer", "icon_hammer", {0, 3}, {size * 0.6f, size * 0.6f})->gameObject());
    ui->imgAcive = engine::Ref<GameObject>(&Picture(root, "imgAcive", "ring_gold", {0, 0}, {size * 1.14f, size * 1.14f})->gameObject());

    // The bar, in thirds, in a rimmed pill.
    const Vector2 barSize{size * 0.9f, 18};
    // For a size of 112 the bar is 100.8 by 18 and its middle lies 56 + 16 = 72 below the
    // button's. The rim is 10 larger both ways, which shows as a border of 5 around the track.
    RectTransform* rim = Box(root, "barFrame", {0.5f, 0.5f}, {0, -size * 0.5f - 16}, {barSize.x + 10, barSize.y + 10});
    DialogLook::Sliced(rim->gameObject(), "bar_frame", {19, 19, 19, 19});
    RectTransform* track = Box(root, "sldHammer", {0.5f, 0.5f}, {0, -size * 0.5f - 16}, barSize);
    DialogLook::Sliced(track->gameObject(), "progress_track", {9, 9, 9, 9});
    RectTransform* fill = RectTransform::CreateObject("Fill", &track->gameObject());
    fill->Stretch();
    auto* fillImage = fill->gameObject().AddComponent<engine::Image>();
    fillImage->SetSprite(engine::Sprite::Load("progress_fill_gold"));
    fillImage->SetType(engine::Image::Type::FilledHorizontal);
    fillImage->SetFillAmount(0);
    fillImage->SetRaycastTarget(false);
    auto* slider = track->gameObject().AddComponent<engine::Slider>();
    // The slider is a display: the player must not be able to drag the charge up.
    slider->SetInteractable(false);
    // Sets the start value without raising the change event while the button is still being put
    // together.
    slider->SetValueWithoutNotify(0);
    ui->sldHammer = engine::Ref<engine::Slider>(slider);
    // No line here joins the slider to the fill image, so HammerUI is given both.
    ui->sldFill = engine::Ref<engine::Image>(fillImage);
    // With a bar of 100.8 a third is 33.6. The flashes are centred at -33.6, 0 and 33.6 and are
    // 49.6 wide, so neighbours overlap by 16. They enter effSld from left to right, so the index
    // is the number of the third.
    const float third = barSize.x / 3;
    for (int i = 0; i < 3; ++i) {
        engine::Image* flash = Picture(track->gameObject(), "effSld" + std::to_string(i), "halo_gold",
                                       {third * static_cast<float>(i - 1), 0}, {third + 16, third + 16});
        flash->gameObject().SetActive(false);
        ui->effSld.emplace_back(&flash->gameObject());
    }
    for (int i = 1; i < 3; ++i) {
        // The ticks mark the inner borders of the thirds. Their position is counted from the bar's
        // middle, hence the half width taken off: 33.6 - 50.4 = -16.8 and 67.2 - 50.4 = 16.8.
        RectTransform* tick = Box(track->gameObject(), "tick" + std::to_string(i), {0.5f, 0.5f},
                                  {third * static_cast<float>(i) - barSize.x / 2, 0}, {3, barSize.y - 6});
        auto* mark = tick->gameObject().AddComponent<engine::Image>();
        mark->SetColor({0.62f, 0.68f, 1, 0.55f});
        mark->SetRaycastTarget(false);
    }

    const float badge = size * 0.42f;
    const Vector2 corner{size * 0.34f, size * 0.34f};
    ui->imgAdd = engine::Ref<GameObject>(&Picture(root, "imgAdd", "icon_plus", corner, {badge, badge})->gameObject());
    ui->imgLimitLess = engine::Ref<GameObject>(&Picture(root, "imgLimitLess", "badge_infinity", corner, {badge * 1.3f, badge})->gameObject());
    // This button is not built by ItemButton and gets no SetStatus call here, so its two badges
    // are hidden by hand.
    ui->imgAdd->SetActive(false);
    ui->imgLimitLess->SetActive(false);

    // The bubble leans left: the button sits near the screen's right edge.
    RectTransform* tip = Box(root, "imgGuideTip", {0.5f, 0.5f}, {-size * 0.55f, size * 0.5f + 40}, {250, 50});
    // The button's centre is 118 from the right edge. A bubble of 250 centred on it would reach
    // 125 to the right and be cut off; shifted left by 61.6 it ends about 63 right of the centre.
    DialogLook::Sliced(tip->gameObject(), "bg_tip", {28, 20, 28, 20});
    engine::Text* tipText = Label(tip->gameObject(), "Text", "", 22, kWhite, {0, 0}, {236, 40});
    tipText->SetRichText(true);
    ui->txtGuideTip = engine::Ref<engine::Text>(tipText);
    ui->imgGuideTip = engine::Ref<GameObject>(&tip->gameObject());
    tip->gameObject().SetActive(false);

    // What stays visible at the start is the face, the icon and the empty bar with its rim.
    rays->gameObject().SetActive(false);
    halo->gameObject().SetActive(false);
    ui->imgAcive->SetActive(false);
    return ui;
}

// The storage slot's button, laid over the board's slot (1.44 units at 0.85 units above the bottom edge):
// the lock over the whole slot, and the key chip straddling its lower right corner, clear of the parked
// piece. Only the lock and the chip take taps, so that the parked piece can be picked up.
StorageUI* StorageButton(GameObject& parent) {
    constexpr float kSide = 144;
    RectTransform* r = Box(parent, "storageUI", {0.5f, 0}, {0, 85}, {kSide, kSide});
    auto* ui = r->gameObject().AddComponent<StorageUI>();

    RectTransform* lock = Box(r->gameObject(), "imgLock", {0.5f, 0.5f}, {0, 0}, {kSide, kSide});
    // This image cannot be seen but is needed: it gives the lock's button a surface over the whole
    // 144 square, since the padlock picture takes no taps.
    auto* veil = lock->gameObject().AddComponent<engine::Image>();
    // Clear: the slot's own frame shows under the lock.
    veil->SetColor({1, 1, 1, 0});
    lock->gameObject().AddComponent<engine::Button>()->onClick.Add({ui, &StorageUI::LockPress});
    Picture(lock->gameObject(), "Icon", "icon_lock", {0, 0}, {64, 64});
    ui->imgLock = engine::Ref<GameObject>(&lock->gameObject());

    // The chip covers x 44 to 140 and y -72 to -28 from the slot's middle. The slot ends at 72, so
    // the chip overlaps it by 28 and their lower edges are level.
    RectTransform* chip = Box(r->gameObject(), "imgBg", {0.5f, 0.5f}, {92, -50}, {96, 44});
    chip->gameObject().AddComponent<engine::Image>()->SetSprite(engine::Sprite::Load("btn_blue"));
    chip->gameObject().AddComponent<engine::Button>()->onClick.Add({ui, &StorageUI::OnGetButton});
    ui->imgBg = engine::Ref<GameObject>(&chip->gameObject());
    ui->imgKey = engine::Ref<GameObject>(&Picture(chip->gameObject(), "imgKey", "icon_key", {-24, 2}, {34, 34})->gameObject());
    ui->txtCount = engine::Ref<engine::Text>(Label(chip->gameObject(), "txtCount", "0", 26, kWhite, {16, 2}, {44, 36}));
    // Lies in the same place as the count, so the two are meant to take turns.
    ui->imgLimitLess = engine::Ref<GameObject>(
        &Picture(chip->gameObject(), "imgLimitLess", "badge_infinity", {16, 2}, {44, 34})->gameObject());
    ui->imgAdd = engine::Ref<GameObject>(&Picture(chip->gameObject(), "imgAdd", "icon_plus", {46, 18}, {30, 30})->gameObject());
    // Both calls come after the Refs are filled; earlier they would run on a StorageUI that has no
    // parts yet.
    ui->UnLock();
    ui->SetButtonStatus(0);
    return ui;
}

// One target counter: its picture with the number (or the tick) beside or under it.
void BuildTargetItem(GameObject& root, float iconSize, bool numberBelow, float numberSize) {
    auto& rect = RectTransform::Of(root);
    // The size follows from the icon and the number. An icon of 54 over a number of 28 gives 74 by
    // 96; an icon of 76 beside its number gives 182 by 86.
    rect.SetSizeDelta(numberBelow ? Vector2{iconSize + 20, iconSize + numberSize + 14}
                                  : Vector2{iconSize * 2 + 30, iconSize + 10});
    auto* item = root.AddComponent<TargetItem>();
    // Moves the icon aside to make room for the number. The 54 icon goes up by 18 with its number
    // at -25; the 76 icon goes left to -46 with its number at 52.
    const Vector2 iconAt = numberBelow ? Vector2{0, numberSize * 0.5f + 4} : Vector2{-iconSize * 0.5f - 8, 0};
    const Vector2 numberAt = numberBelow ? Vector2{0, -iconSize * 0.5f + 2} : Vector2{iconSize * 0.5f + 14, 0};
    item->icon = engine::Ref<engine::Image>(Picture(root, "icon", "icon_star", iconAt, {iconSize, iconSize}));
    engine::Text* count = Label(root, "count", "0", numberSize, kWhite, numberAt, {iconSize + 20, numberSize + 8});
    item->count = engine::Ref<engine::Text>(count);
    // The tick has the number's position, so it replaces the number and must not be shown together
    // with it.
    engine::Image* tick = Picture(root, "imgTick", "icon_tick", numberAt, {numberSize * 1.2f, numberSize * 1.2f});
    tick->gameObject().SetActive(false);
    item->imgTick = engine::Ref<GameObject>(&tick->gameObject());
}

// A ribbon with one big line, hidden until a tip shows it.
GameObject* Ribbon(GameObject& parent, const std::string& name, const std::string& text, float y, float width,
                   float size, engine::Color color) {
    RectTransform* r = Box(parent, name, {0.5f, 0.5f}, {0, y}, {width, 120});
    DialogLook::Sliced(r->gameObject(), "dialog_title", {48, 24, 48, 24});
    // The line gets 60 less than the ribbon's width, 320 on a ribbon of 380, but a longer text is
    // not cut there.
    Label(r->gameObject(), "Text", text, size, color, {0, 6}, {width - 60, 100});
    r->gameObject().SetActive(false);
    return &r->gameObject();
}

// The root's children are the layers, from back to front: the safe area with the panels and
// buttons, floating scores, the success mask, the tips and the pause mask. A part added to the
// root later covers these, so a new layer has to be placed with that order in mind.
void BuildHud(GameObject& root) {
    auto& rootRect = RectTransform::Of(root);
    auto* canvas = root.AddComponent<engine::Canvas>();
    // This mode needs a camera. LevelScene sets it through hud->parentCanvas once the HUD has been
    // created.
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetPlaneDistance(5);
    canvas->SetSortingOrder(10);
    auto* scaler = root.AddComponent<engine::CanvasScaler>();
    scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    // Expand keeps the canvas at least 720 by 1280 in its own units and gives the extra room to
    // the longer side. A 1080 by 2400 screen is scaled by 1.5 and yields 720 by 1600, so the
    // widths below may count on 720.
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::Expand);
    (void)rootRect;

    auto* hud = root.AddComponent<GamePlayingUIManager>();
    hud->parentCanvas = engine::Ref<engine::Canvas>(canvas);

    // Everything but the veils sits in the safe area.
    RectTransform* safe = RectTransform::CreateObject("Safe", &root);
    safe->Stretch();
    safe->gameObject().AddComponent<SafeArea>();
    GameObject& s = safe->gameObject();

    // --- Top row: pause, score with its bar and stars, level ---
    RectTransform* pause = Box(s, "btnPause", {0, 1}, {62, -62}, {88, 88});
    pause->gameObject().AddComponent<engine::Image>()->SetSprite(engine::Sprite::Load("btn_round"));
    auto* pauseButton = pause->gameObject().AddComponent<engine::Button>();
    pauseButton->onClick.Add({hud, &GamePlayingUIManager::OnGamePause});
    Picture(pause->gameObject(), "Icon", "icon_pause", {0, 3}, {50, 50});
    hud->btnPause = engine::Ref<engine::Button>(pauseButton);

    // On a 720 wide canvas this panel covers 120 to 548, between the pause button, which ends at
    // 106, and the level panel, which starts at 556. Widening one of the three means moving the
    // others.
    RectTransform* scorePanel = Box(s, "Score", {0.5f, 1}, {-26, -62}, {428, 100});
    DialogLook::Sliced(scorePanel->gameObject(), "panel_dark", {24, 24, 24, 24});
    hud->txtScore = engine::Ref<engine::Text>(Label(scorePanel->gameObject(), "txtScore", "0", 40, kWhite, {0, 20}, {380, 50}));
    engine::Image* bar = Bar(scorePanel->gameObject(), "ScoreBar", {0, -22}, {360, 24});
    hud->scoreBar = engine::Ref<engine::Image>(bar);
    hud->scoreParticle = engine::Ref<GameObject>(Spark(*bar));
    // Bar returned the fill, so its parent is the track. The stars are added to the track after
    // the fill and are therefore drawn over it.
    GameObject& track = bar->transform().parent()->gameObject();
    for (int i = 0; i < 3; ++i) {
        // The three markers are built at the same spot, the bar's left end. Their order in
        // passStar tells them apart.
        RectTransform* marker = Box(track, "Star" + std::to_string(i + 1), {0, 0.5f}, {0, -10}, {40, 40});
        auto* dim = marker->gameObject().AddComponent<engine::Image>();
        dim->SetSprite(engine::Sprite::Load("icon_star_dim"));
        dim->SetRaycastTarget(false);
        // No Ref to the lit star is kept; it is reached through its marker, so its name and its
        // place as the only child matter.
        engine::Image* lit = Picture(marker->gameObject(), "lit", "icon_star", {0, 0}, {40, 40});
        lit->gameObject().SetActive(false);
        hud->passStar.emplace_back(&marker->gameObject());
    }

    RectTransform* levelPanel = Box(s, "Level", {1, 1}, {-88, -62}, {152, 100});
    DialogLook::Sliced(levelPanel->gameObject(), "panel_dark", {24, 24, 24, 24});
    hud->txtStage = engine::Ref<engine::Text>(Label(levelPanel->gameObject(), "txtStage", "第1关", 34, kGold, {0, 2}, {140, 60}));

    // --- Second row: the targets and the limit ---
    RectTransform* targets = Box(s, "Targets", {0, 1}, {236, -180}, {440, 112});
    hud->targetsPanel = engine::Ref<RectTransform>(targets);
    DialogLook::Sliced(targets->gameObject(), "panel_dark", {24, 24, 24, 24});
    RectTransform* targetRow = RectTransform::CreateObject("targetTrans", &targets->gameObject());
    targetRow->Stretch();
    // On a stretched box the size is the difference from the parent: 440 by 112 less 20 and 8
    // leaves a row of 420 by 104.
    targetRow->SetSizeDelta({-20, -8});
    hud->targetTrans = engine::Ref<RectTransform>(targetRow);
    hud->singleTargetTemplate = ResManager::Instance().LoadRes<engine::Template>("TargetItemSingle");
    hud->multiTargetTemplate = ResManager::Instance().LoadRes<engine::Template>("TargetItemMulti");

    RectTransform* limitPanel = Box(s, "Limit", {1, 1}, {-136, -180}, {240, 112});
    DialogLook::Sliced(limitPanel->gameObject(), "panel_dark", {24, 24, 24, 24});
    auto* limit = limitPanel->gameObject().AddComponent<StageLimitUI>();
    hud->stageLimitUI = engine::Ref<StageLimitUI>(limit);
    GameObject& lp = limitPanel->gameObject();
    auto* limitButton = lp.AddComponent<engine::Button>();
    limitButton->onClick.Add({limit, &StageLimitUI::OnLimitInfo});
    // The whole panel is the button, and its surface is the image that Sliced put on it, so that
    // image has to take taps. Sliced must therefore have run before this line.
    lp.GetComponent<engine::Image>()->SetRaycastTarget(true);

    // The time group and the step group fill the same panel, and both start hidden. Showing both
    // would print one over the other.
    RectTransform* time = RectTransform::CreateObject("timeLimit", &lp);
    time->Stretch();
    limit->timeLimit = engine::Ref<GameObject>(&time->gameObject());
    Picture(time->gameObject(), "Clock", "icon_clock", {-78, 16}, {52, 52});
    limit->txtTime = engine::Ref<engine::Text>(Label(time->gameObject(), "txtTime", "00:00", 40, kWhite, {24, 16}, {150, 50}));
    engine::Image* timeBar = Bar(time->gameObject(), "timeSlider", {0, -30}, {200, 20});
    limit->timeSlider = engine::Ref<engine::Image>(timeBar);
    limit->timeParticle = engine::Ref<GameObject>(Spark(*timeBar));
    // Placed over the time bar. It is active inside its hidden group, so it appears with the group
    // unless it is switched off.
    engine::Text* notBegin = Label(time->gameObject(), "txtNotBegin", "放下拼图开始计时", 18, kSoft, {0, -30}, {200, 24});
    limit->txtNotBegin = engine::Ref<GameObject>(&notBegin->gameObject());
    // The ring shares the clock's centre; at 72 against 52 it stands out by 10 all round.
    engine::Image* timeWarn = Picture(time->gameObject(), "timeGraphic", "warn_ring", {-78, 16}, {72, 72});
    timeWarn->gameObject().SetActive(false);
    limit->timeGraphic = engine::Ref<GameObject>(&timeWarn->gameObject());
    time->gameObject().SetActive(false);

    RectTransform* step = RectTransform::CreateObject("stepLimit", &lp);
    step->Stretch();
    limit->stepLimit = engine::Ref<GameObject>(&step->gameObject());
    limit->imgStep = engine::Ref<engine::Image>(Picture(step->gameObject(), "imgStep", "icon_step", {-70, 14}, {56, 56}));
    limit->txtStepCount = engine::Ref<engine::Text>(Label(step->gameObject(), "txtStepCount", "0", 48, kWhite, {30, 14}, {120, 56}));
    engine::Image* stepBar = Bar(step->gameObject(), "stepSlider", {0, -32}, {200, 20});
    limit->stepSlider = engine::Ref<engine::Image>(stepBar);
    limit->stepParticle = engine::Ref<GameObject>(Spark(*stepBar));
    // Takes the place of the step count, so the count should be hidden while this is shown.
    engine::Text* noStep = Label(step->gameObject(), "txtNoStep", "步数用完了", 20, kGold, {30, 14}, {150, 30});
    noStep->gameObject().SetActive(false);
    limit->txtNoStep = engine::Ref<GameObject>(&noStep->gameObject());
    engine::Image* stepWarn = Picture(step->gameObject(), "stepGraphic", "warn_ring", {-70, 14}, {76, 76});
    stepWarn->gameObject().SetActive(false);
    limit->stepGraphic = engine::Ref<GameObject>(&stepWarn->gameObject());
    step->gameObject().SetActive(false);

    // Hangs below the panel, from 12 to 76 under its lower edge. The shift of 40 to the left makes
    // its right end meet the panel's at 704; without it the bubble would end at 744, outside a 720
    // wide canvas.
    RectTransform* info = Box(lp, "imgTips", {0.5f, 0}, {-40, -44}, {320, 64});
    DialogLook::Sliced(info->gameObject(), "bg_tip", {56, 40, 56, 40});
    info->gameObject().AddComponent<engine::CanvasGroup>();
    Label(info->gameObject(), "Text", "在限制内完成全部目标", 22, kWhite, {0, 0}, {300, 40});
    info->gameObject().SetActive(false);
    limit->imgTips = engine::Ref<GameObject>(&info->gameObject());

    // --- Bottom row: the items, either side of the storage slot ---
    RotateItem* rotate = ItemButton<RotateItem>(s, "rotateItem", "icon_rotate", {0, 0}, {118, 104}, 112);
    hud->rotateItem = engine::Ref<ItemButtonUI>(rotate);
    {
        GameObject& rg = rotate->gameObject();
        // The lit ring goes under the icon and the badges.
        engine::Image* lit = Picture(rg, "RotateAcive", "rotate_active", {0, 0}, {126, 126});
        // The ring was created last and would cover the icon and badges; index 0 puts it before
        // them. The face still lies under it, being the parent's own image.
        lit->gameObject().SetSiblingIndex(0);
        lit->gameObject().SetActive(false);
        rotate->RotateAcive = engine::Ref<GameObject>(&lit->gameObject());
        // Found by the name ItemButton gives the picture; renaming it there would leave this Ref
        // empty.
        rotate->icon = engine::Ref<GameObject>(rg.Find("Icon"));
        // ItemButton connects no click handler, so each item has to add its own.
        rotate->button->onClick.Add({rotate, &RotateItem::OnRotate});
    }
    // The mirror image of the rotate button: same height and size, 118 from the opposite edge. Its
    // bar with the rim ends 18 above the bottom of the safe area, so the button cannot go much
    // lower.
    hud->hammerUI = engine::Ref<HammerUI>(HammerButton(s, {-118, 104}, 112));
    hud->storageUI = engine::Ref<StorageUI>(StorageButton(s));
    BuildBuffArea(s);

    // --- Over the board: floating scores, tips, masks ---
    RectTransform* floatLayer = RectTransform::CreateObject("Float", &root);
    // A child of the root and not of the safe area, so it spans the full canvas and is drawn over
    // the panels and buttons.
    floatLayer->Stretch();
    hud->floatLayer = engine::Ref<RectTransform>(floatLayer);
    limit->scoreParticParent = engine::Ref<RectTransform>(scorePanel);
    limit->limitParticle = ResManager::Instance().LoadRes<engine::Template>("LimitParticle");

    RectTransform* tipLayer = RectTransform::CreateObject("Tips", &root);
    tipLayer->Stretch();
    GameObject& tl = tipLayer->gameObject();
    // The ribbons enter hud->tips in this order, with names that run 2 ahead of the index: tips[0]
    // is Eliminate2 and tips[5] is Eliminate7. A new word in the middle would shift the later
    // ones.
    const char* praise[] = {"不错！", "很棒！", "太棒了！", "精彩！", "无敌！", "超神！"};
    for (int i = 0; i < 6; ++i)
        hud->tips.emplace_back(Ribbon(tl, "Eliminate" + std::to_string(i + 2), praise[i], 120, 380, 60, kWhite));
    // Follows the six words above and so becomes tips[6].
    hud->tips.emplace_back(Ribbon(tl, "Success", "过关啦！", 120, 420, 64, kWhite));

    RectTransform* series = Box(tl, "SeriesTip", {0.5f, 0.5f}, {0, 300}, {300, 90});
    DialogLook::Sliced(series->gameObject(), "bg_tip", {56, 40, 56, 40});
    Label(series->gameObject(), "Label", "连消", 34, kWhite, {-40, 0}, {100, 60});
    hud->seriesText = engine::Ref<engine::Text>(Label(series->gameObject(), "txtSeries", "2", 48, kGold, {50, 2}, {100, 60}));
    series->gameObject().SetActive(false);
    hud->seriesTip = engine::Ref<GameObject>(&series->gameObject());

    // The HUD keeps a Ref to this parent alone, so the three ribbons have to be found by name, and
    // NoVaild must keep its spelling. Each ribbon is also hidden by itself: showing the parent is
    // not enough, one ribbon must be switched on too.
    RectTransform* over = RectTransform::CreateObject("OverTips", &tl);
    over->Stretch();
    Ribbon(over->gameObject(), "NoTime", "时间到了", 120, 460, 56, kWhite);
    Ribbon(over->gameObject(), "NoVaild", "没有能放下的拼图了", 120, 600, 48, kWhite);
    Ribbon(over->gameObject(), "NoStep", "步数用完了", 120, 460, 56, kWhite);
    over->gameObject().SetActive(false);
    hud->overTips = engine::Ref<GameObject>(&over->gameObject());

    RectTransform* mask = RectTransform::CreateObject("SuccessMask", &root);
    mask->Stretch();
    // Unlike the pictures, this image still takes taps, so while the mask is shown the buttons
    // beneath it are out of reach.
    auto* veil = mask->gameObject().AddComponent<engine::Image>();
    veil->SetColor({0, 0, 0, 0.45f});
    // Carries one alpha for the whole mask, apart from the veil's own 0.45.
    mask->gameObject().AddComponent<engine::CanvasGroup>();
    mask->gameObject().SetActive(false);
    hud->successMask = engine::Ref<GameObject>(&mask->gameObject());
    // The success tip shows over the mask.
    tipLayer->gameObject().SetParent(&root, false);

    // Created after the tips have been moved, so it covers them as well as the rest of the HUD.
    RectTransform* pauseMask = RectTransform::CreateObject("PauseMask", &root);
    pauseMask->Stretch();
    pauseMask->gameObject().AddComponent<engine::Image>()->SetColor({0, 0, 0, 0.5f});
    pauseMask->gameObject().SetActive(false);
    hud->pauseMask = engine::Ref<GameObject>(&pauseMask->gameObject());

    // Lies in the safe area and is therefore drawn under the floating scores, the tips and the
    // masks.
    engine::Text* stageTips = Label(s, "txtStageTips", "", 26, kSoft, {0, 0}, {600, 40});
    stageTips->gameObject().SetActive(false);
    hud->stageTips = engine::Ref<engine::Text>(stageTips);
}

// The level scene's interface controller, with the lesson overlays and the tap hint.
void BuildGameUi(GameObject& root) {
    // This object has no Canvas of its own. LevelScene creates it under the HUD object, and
    // stretching makes it span the HUD's canvas.
    auto& rect = RectTransform::Of(root);
    rect.Stretch();
    auto* ui = root.AddComponent<GameUIManager>();

    // Twice the reference width, so the strip still runs past both sides when Expand widens the
    // canvas. The text keeps to 640 and so fits a 720 wide canvas.
    RectTransform* tips = Box(root, "courseTips", {0.5f, 0.5f}, {0, 470}, {1440, 178});
    auto* shade = tips->gameObject().AddComponent<engine::Image>();
    shade->SetColor({0.07f, 0.09f, 0.25f, 0.82f});
    // The strip is for reading only; taps on it go to whatever lies below.
    shade->SetRaycastTarget(false);
    engine::Text* text = Label(tips->gameObject(), "Text", "", 40, kWhite, {0, 0}, {640, 160});
    text->SetRichText(true);
    tips->gameObject().SetActive(false);
    ui->courseTips = engine::Ref<GameObject>(&tips->gameObject());
    ui->courseTipsText = engine::Ref<engine::Text>(text);

    // Has the same corner, offset and size as the rotate button in BuildHud, so a change to one
    // needs the same change in the other. It calls OnCourseRotate instead of RotateItem::OnRotate.
    RectTransform* rotate = Box(root, "courseRotateItem", {0, 0}, {118, 104}, {112, 112});
    rotate->gameObject().AddComponent<engine::Image>()->SetSprite(engine::Sprite::Load("btn_round"));
    rotate->gameObject().AddComponent<engine::Button>()->onClick.Add({ui, &GameUIManager::OnCourseRotate});
    Picture(rotate->gameObject(), "Icon", "icon_rotate", {0, 3}, {64, 64});
    rotate->gameObject().SetActive(false);
    ui->courseRotateItem = engine::Ref<GameObject>(&rotate->gameObject());

    // Built in the middle of the screen and hidden; it takes no taps, so it does not block the
    // spot it marks.
    engine::Image* forbid = Picture(root, "saForbid", "icon_forbid", {0, 0}, {96, 96});
    forbid->gameObject().SetActive(false);
    ui->saForbid = engine::Ref<GameObject>(&forbid->gameObject());
}

// The level-start banner: the level on the ribbon, the targets in a row on the panel.
void BuildBeginBorder(GameObject& root) {
    auto* dialog = root.AddComponent<BeginBorderUI>();
    // Created before the panel so that it is drawn behind it.
    DialogLook::Backdrop(root, 0.5f);
    RectTransform* panel = DialogLook::Panel(root, {600, 400}, "第1关");
    DialogLook::AddAnimator(root, panel->transform());
    // The title text is made inside DialogLook::Panel and has to be found by its path. If that
    // path changes, stage stays empty and the title keeps its first text.
    if (GameObject* title = panel->gameObject().Find("Title/txtTitle"))
        dialog->stage = engine::Ref<engine::Text>(title->GetComponent<engine::Text>());
    dialog->info = engine::Ref<engine::Text>(
        DialogLook::Label(panel->gameObject(), "info", "完成以下目标", DialogLook::kBodySize, DialogLook::kInkDark, {0, 96}, {520, 56}));
    RectTransform* row = Box(panel->gameObject(), "targetTrans", {0.5f, 0.5f}, {0, -40}, {520, 170});
    DialogLook::Sliced(row->gameObject(), "panel", {24, 24, 24, 24});
    dialog->targetTrans = engine::Ref<RectTransform>(row);
    // The same object as targetTrans, so hiding icon hides the row with its targets.
    dialog->icon = engine::Ref<GameObject>(&row->gameObject());
    dialog->targetItemTemplate = ResManager::Instance().LoadRes<engine::Template>("BeginTargetItem");
}

} // namespace

// The names are the keys by which templates are asked for: LevelScene creates GamePlayingUI and
// GameUI by them, so a name has to be changed in both places.
void RegisterLevelTemplates(ResManager& res) {
    res.AddTemplate("GamePlayingUI", BuildHud);
    res.AddTemplate("GameUI", BuildGameUi);
    // A spark of the end conversion, flying from the score to the board.
    res.AddTemplate("LimitParticle", [](GameObject& root) {
        RectTransform::Of(root).SetSizeDelta({44, 44});
        auto* image = root.AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Load("icon_star"));
        image->SetRaycastTarget(false);
    });
    // The three counters share one builder: the number beside a 76 icon, under a 54 icon, and
    // under a 92 icon for the start banner.
    res.AddTemplate("TargetItemSingle", [](GameObject& root) { BuildTargetItem(root, 76, false, 44); });
    res.AddTemplate("TargetItemMulti", [](GameObject& root) { BuildTargetItem(root, 54, true, 28); });
    res.AddTemplate("BeginTargetItem", [](GameObject& root) { BuildTargetItem(root, 92, true, 40); });
    res.AddTemplate("BeginBorderUI", BuildBeginBorder);
    RegisterResultTemplates(res);
    // Also registers BuffItem, which BuildHud needs through BuildBuffArea.
    RegisterInGameDialogTemplates(res);
    RegisterRevivalTemplates(res);
}

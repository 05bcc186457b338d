/*
 * Assembles the main menu's object tree, and the templates of the level map, the unlock notice and
 * several plain dialogs, in code. Small helpers place rectangles, art, labels and buttons; the
 * larger builders combine them and store the results in fields of the component that runs the
 * screen, such as MainUIManager or ChooseStageBorderUI. Click lambdas capture that component, so
 * it is added before its buttons. Creation order is also drawing order among siblings. Build
 * creates the gallery, which loads the "SuccessItem" template at once, so RegisterTemplates has to
 * run before Build.
 */
#include "progress/MainMenuScene.h"

#include "framework/AdaptationCamera2D.h"
#include "framework/AdaptationCanvas.h"
#include "framework/DialogLook.h"
#include "framework/PageView.h"
#include "framework/ResManager.h"
#include "framework/SafeArea.h"
#include "progress/ChooseStageBorderUI.h"
#include "progress/EnergyTemplates.h"
#include "progress/FreeGoldBorderUI.h"
#include "progress/GalleryTemplates.h"
#include "progress/MainUIManager.h"
#include "progress/NoLimitEnergyUI.h"
#include "progress/PrivilegeVivo.h"
#include "progress/SettingBorderUI.h"
#include "progress/StageGridUI.h"
#include "progress/TaskBorderUI.h"
#include "progress/TaskButtonUI.h"
#include "progress/UnlockBorderUI.h"
#include "progress/UserInfoUI.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Align = engine::Text::Alignment;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kPaleInk{0.86f, 0.89f, 1, 1};
constexpr Color kGoldInk{1, 0.878f, 0.439f, 1}; // #FFE070

// A rectangle centred at `at` from the point of the parent given by `anchor` (0..1 each way).
RectTransform* Place(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size) {
    RectTransform* r = RectTransform::CreateObject(name, &parent);
    // With both anchors on one point the rectangle does not stretch with its parent, so the size
    // delta is its real size. For example, anchor {0.5, 1} with position {-196, -56} means 196
    // left of the middle and 56 below the top edge, whatever the screen's size.
    r->SetAnchors(anchor, anchor);
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return r;
}

// Raycasts are off by default so that decoration does not catch taps meant for the button it lies
// on. Pass true for the image that is to be the tap area.
engine::Image* Art(GameObject& on, const std::string& art, bool raycast = false) {
    auto* image = on.AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Load(art));
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* SlicedArt(GameObject& on, const std::string& art, engine::SpriteBorder border, bool raycast = false) {
    engine::Sprite s = engine::Sprite::Load(art);
    // The border is set on the local sprite before it is handed to the image. The sliced type then
    // keeps the edges at their own thickness and stretches the middle, so one small picture serves
    // panels of many sizes.
    s.border = border;
    auto* image = on.AddComponent<engine::Image>();
    image->SetSprite(s);
    image->SetType(engine::Image::Type::Sliced);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Text* Label(GameObject& parent, const std::string& name, const std::string& text, float size, Color color,
                    Vector2 at, Vector2 box, Align align = Align::MiddleCenter) {
    engine::Text* t = DialogLook::Label(parent, name, text, size, color, at, box, align);
    // Captions lie over buttons, so they must not take the tap themselves.
    t->SetRaycastTarget(false);
    return t;
}

// A round button of btn_round with `icon` on its face and a caption under it.
engine::Button* RoundButton(GameObject& parent, const std::string& name, const std::string& icon,
                            const std::string& caption, Vector2 anchor, Vector2 at, float size = 124) {
    RectTransform* r = Place(parent, name, anchor, at, {size, size});
    Art(r->gameObject(), "btn_round", true);
    auto* button = r->gameObject().AddComponent<engine::Button>();
    // The icon is scaled from the button and raised by 3% of its size: at 124 it is 74.4 across
    // and sits 3.72 above the centre.
    RectTransform* i = Place(r->gameObject(), "Icon", {0.5f, 0.5f}, {0, size * 0.03f}, {size * 0.6f, size * 0.6f});
    Art(i->gameObject(), icon);
    // An empty caption makes no label object at all, as for the settings button and the page
    // arrows. Otherwise the caption hangs below the face: at size 124 its centre is -62 - 24 =
    // -86, so its 44 high box starts just under the edge at -64.
    if (!caption.empty()) {
        engine::Text* t = Label(r->gameObject(), "Caption", caption, 32, kWhite, {0, -size / 2 - 24}, {size + 60, 44});
        // A caption longer than its box runs on past the sides instead of breaking into a second
        // line.
        t->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
    }
    return button;
}

// A dark counter pill with an icon on its left and a green plus on its right; the pill is the button.
struct Counter {
    engine::Button* button;
    RectTransform* rect;
    RectTransform* icon;
};
Counter CounterPill(GameObject& parent, const std::string& name, const std::string& icon, Vector2 anchor, Vector2 at,
                    float width) {
    RectTransform* r = Place(parent, name, anchor, at, {width, 68});
    // The pill's own image takes the taps for the whole counter, while the icon and the plus on it
    // let them through.
    SlicedArt(r->gameObject(), "panel_dark", {24, 24, 24, 24}, true);
    auto* button = r->gameObject().AddComponent<engine::Button>();
    // Anchored to the left edge and centred 8 inside it, the 76 wide icon reaches 30 beyond the
    // pill, and it is also taller than the pill's 68.
    RectTransform* i = Place(r->gameObject(), "Icon", {0, 0.5f}, {8, 2}, {76, 76});
    Art(i->gameObject(), icon);
    RectTransform* plus = Place(r->gameObject(), "Plus", {1, 0.5f}, {-6, 0}, {48, 48});
    Art(plus->gameObject(), "icon_plus");
    // The icon is returned as well, because the menu needs the gold one's transform for its own
    // fields.
    return {button, r, i};
}

// The energy and gold counters of a top bar, filled into the bar's fields.
struct TopBar {
    // Sits on the energy pill, so its alpha fades the pill together with the icon, plus and
    // numbers under it.
    engine::CanvasGroup* energyGroup;
    engine::Text* txtEnergy;
    engine::Text* txtMaxEnergy;
    engine::Text* txtTime;
    GameObject* imgNoLimitEnergy;
    engine::Text* txtNoLimitEnergyCountDown;
    engine::Text* txtGold;
    engine::Button* btnEnergy;
    engine::Button* btnGold;
    RectTransform* goldIcon;
};
// Shared by the main menu and the level map. It connects no clicks and keeps no state: each caller
// copies the pieces into its own component and adds its own handlers. `y` is measured from the
// parent's top edge, so it is negative; at -56 the 68 high pills lie between 22 and 90 below the
// top.
TopBar BuildTopBar(GameObject& parent, float y) {
    TopBar bar{};
    Counter energy = CounterPill(parent, "btnEnergy", "icon_energy", {0.5f, 1}, {-196, y}, 220);
    bar.btnEnergy = energy.button;
    bar.energyGroup = energy.rect->gameObject().AddComponent<engine::CanvasGroup>();
    // The current amount is aligned right and the maximum left, so the two meet at the slash
    // however many digits the first has.
    bar.txtEnergy = Label(energy.rect->gameObject(), "txtEnergy", "0", 40, kWhite, {-18, 2}, {76, 56}, Align::MiddleRight);
    bar.txtMaxEnergy =
        Label(energy.rect->gameObject(), "txtMaxEnergy", "/7", 32, kPaleInk, {56, 0}, {68, 56}, Align::MiddleLeft);
    bar.txtTime = Label(parent, "txtTime", "", 28, kWhite, {-196, y - 56}, {200, 36});
    // DialogLook::Label takes no anchor, so it is set afterwards to the top centre that the
    // position was worked out from. For y = -56 the line lands 112 below the top edge, under the
    // pill.
    engine::RectTransform::Of(bar.txtTime->gameObject()).SetAnchors({0.5f, 1}, {0.5f, 1});

    // The unlimited sign stands where the counter was: the counter fades out under it.
    RectTransform* unlimited = Place(parent, "imgNoLimitEnergy", {0.5f, 1}, {-196, y}, {220, 68});
    SlicedArt(unlimited->gameObject(), "panel_dark", {24, 24, 24, 24});
    Art(Place(unlimited->gameObject(), "Icon", {0, 0.5f}, {8, 2}, {76, 76})->gameObject(), "icon_energy");
    Art(Place(unlimited->gameObject(), "Infinity", {0.5f, 0.5f}, {24, 0}, {84, 42})->gameObject(), "icon_infinity");
    unlimited->gameObject().SetActive(false);
    bar.imgNoLimitEnergy = &unlimited->gameObject();
    bar.txtNoLimitEnergyCountDown = Label(parent, "txtNoLimitEnergyCountDown", "", 28, kGoldInk, {-196, y - 56}, {200, 36});
    engine::RectTransform::Of(bar.txtNoLimitEnergyCountDown->gameObject()).SetAnchors({0.5f, 1}, {0.5f, 1});
    // The two time lines use the same spot under the pill, so at most one may be active. Both
    // start hidden and are switched on by the component that receives them.
    bar.txtNoLimitEnergyCountDown->gameObject().SetActive(false);
    bar.txtTime->gameObject().SetActive(false);

    Counter gold = CounterPill(parent, "btnGold", "icon_gold", {0.5f, 1}, {90, y}, 220);
    bar.btnGold = gold.button;
    bar.goldIcon = gold.icon;
    bar.txtGold = Label(gold.rect->gameObject(), "txtGold", "0", 38, kWhite, {6, 2}, {120, 56});
    return bar;
}

// ---- The level map --------------------------------------------------------------------------------

constexpr Vector2 kPageSize{640, 730};
// Cells are spaced 156 across and 148 down, which leaves gaps of 26 and 14. Four columns reach
// from -299 to 299 and so fit the page's 640; change the size and the spacing in BuildCell
// together.
constexpr Vector2 kCellSize{130, 134};

void BuildCell(GameObject& page, int position) {
    // Positions count from 0, left to right and then down, while object names count from 1.
    // Position 6 gives column 2 and row 1, so it is placed at x = -234 + 312 = 78 and y = 296 -
    // 148 = 148 and is named "Stage7".
    const int column = position % 4, row = position / 4;
    RectTransform* r = Place(page, "Stage" + std::to_string(position + 1), {0.5f, 0.5f},
                             {-234.0f + 156.0f * static_cast<float>(column), 296.0f - 148.0f * static_cast<float>(row)},
                             kCellSize);
    auto* cell = r->gameObject().AddComponent<StageGridUI>();
    // The current level's glow lies under the tile and reaches past it.
    RectTransform* present = Place(r->gameObject(), "imgPresent", {0.5f, 0.5f}, {0, 0}, {kCellSize.x + 20, kCellSize.y + 20});
    cell->imgPresent = Art(present->gameObject(), "stage_present");
    // The tile's image sits on the same object as the button and is its tap area; the images and
    // labels laid over it have raycasts off.
    Art(r->gameObject(), "stage_cell", true);
    auto* button = r->gameObject().AddComponent<engine::Button>();
    cell->btnEnterGame = button;
    button->onClick += [cell] { cell->OnSelectStage(); };
    RectTransform* three = Place(r->gameObject(), "imgThreeStar", {0.5f, 0.5f}, {0, 0}, kCellSize);
    cell->imgThreeStar = Art(three->gameObject(), "stage_threestar");
    RectTransform* sg = Place(r->gameObject(), "threeStarSG", {0.5f, 0.5f}, {0, 6}, {kCellSize.x, kCellSize.y});
    auto* anim = sg->gameObject().AddComponent<engine::SkeletonAnimation>();
    anim->AddAnimation("animation", 1.6f, engine::AnimationLook::Pulse);
    anim->SetColor({1, 0.9f, 0.55f, 0.3f}); // a faint warm glow, so the white level number stays readable
    cell->threeStarSG = anim;
    cell->stageIndex = Label(r->gameObject(), "stageIndex", "1", 54, kWhite, {0, 16}, {130, 70});
    RectTransform* stars = Place(r->gameObject(), "Stars", {0.5f, 0.5f}, {0, -40}, {120, 40});
    // The cell holds both star pictures so that it can switch a star between earned and empty. The
    // three images below all begin as empty ones.
    cell->spActiveStarSprite = engine::Sprite::Load("stage_star");
    cell->spInactiveStarSprite = engine::Sprite::Load("stage_star_empty");
    for (int i = 0; i < 3; ++i) {
        // The stars stand 36 apart, at -36, 0 and 36, with the middle one 4 lower. They are added
        // from left to right, so index 0 in imgStarActives is the leftmost.
        RectTransform* s = Place(stars->gameObject(), "Star" + std::to_string(i + 1), {0.5f, 0.5f},
                                 {-36.0f + 36.0f * static_cast<float>(i), i == 1 ? -4.0f : 0.0f}, {34, 34});
        engine::Image* star = Art(s->gameObject(), "stage_star_empty");
        cell->imgStarActives.emplace_back(star);
    }
    // Made last so that it covers the number and the stars. Tile and padlock hang under this one
    // object, so switching imgLock hides or shows both.
    RectTransform* lock = Place(r->gameObject(), "imgLock", {0.5f, 0.5f}, {0, 0}, kCellSize);
    Art(lock->gameObject(), "stage_cell_lock");
    Art(Place(lock->gameObject(), "Lock", {0.5f, 0.5f}, {0, 4}, {72, 72})->gameObject(), "icon_lock");
    cell->imgLock = &lock->gameObject();
    lock->gameObject().SetActive(false);
    // The marks for special states start hidden, so a fresh cell looks like an open level with no
    // stars. The cell keeps a reference to each of them for switching it on.
    present->gameObject().SetActive(false);
    three->gameObject().SetActive(false);
    sg->gameObject().SetActive(false);
}

void BuildPage(GameObject& root) {
    auto& r = RectTransform::Of(root);
    // Anchored to the middle of the parent's left edge, so a page's x is counted from the left end
    // of the content and does not shift when the content grows wider.
    r.SetAnchors({0, 0.5f}, {0, 0.5f});
    r.SetSizeDelta(kPageSize);
    // BuildCell checks no bounds. Five rows, 20 cells, fill the page evenly from 296 down to -296;
    // a 21st would be centred at -444, below the page's edge at -365.
    for (int i = 0; i < ChooseStageBorderUI::kCellsPerPage; ++i) BuildCell(root, i);
}

void BuildLevelMap(GameObject& root) {
    auto* map = root.AddComponent<ChooseStageBorderUI>();
    DialogLook::Backdrop(root, 0.7f);
    // The backdrop hangs directly under the root and covers the whole screen, while the bar and
    // the panel go into the safe area to stay clear of notches and rounded corners.
    RectTransform* safe = RectTransform::CreateObject("SafeArea", &root);
    safe->Stretch();
    safe->gameObject().AddComponent<SafeArea>();

    // The player's energy and gold over the map.
    RectTransform* bar = RectTransform::CreateObject("UserInfoUI", &safe->gameObject());
    bar->Stretch();
    // The map has its own copy of the counters, run by UserInfoUI and separate from the ones
    // MainUIManager runs in the menu behind it.
    auto* info = bar->gameObject().AddComponent<UserInfoUI>();
    TopBar top = BuildTopBar(bar->gameObject(), -56);
    info->txtEnergy = top.txtEnergy;
    info->txtMaxEnergy = top.txtMaxEnergy;
    info->txtTime = top.txtTime;
    info->txtGold = top.txtGold;
    // This field takes the canvas group and not the button, in spite of its name. The click is
    // connected to the real button below.
    info->btnEnergy = top.energyGroup;
    info->imgNoLimitEnergy = top.imgNoLimitEnergy;
    info->txtNoLimitEnergyCountDown = top.txtNoLimitEnergyCountDown;
    top.btnEnergy->onClick += [info] { info->OnEnergy(); };
    top.btnGold->onClick += [info] { info->OnGold(); };

    RectTransform* panel = DialogLook::Panel(safe->gameObject(), {680, 1000}, "选择关卡");
    // Lowered by 80 to make room for the counters above the 1000 high panel.
    panel->SetAnchoredPosition({0, -80});
    DialogLook::AddAnimator(root, panel->transform());
    map->closeButton = DialogLook::CloseButton(*panel, *map);

    // Stars earned of the stars possible; a tap explains them.
    RectTransform* stars = Place(panel->gameObject(), "topStar", {0.5f, 1}, {0, -96}, {300, 60});
    SlicedArt(stars->gameObject(), "panel", {24, 24, 24, 24}, true);
    auto* starButton = stars->gameObject().AddComponent<engine::Button>();
    starButton->onClick += [map] { map->OnTopInfo(); };
    Art(Place(stars->gameObject(), "Star", {0, 0.5f}, {34, 2}, {60, 60})->gameObject(), "icon_star");
    // The three labels touch without overlapping: the count's box ends at 4, the slash fills 4 to
    // 28 and the total begins at 28. The outer two are aligned towards the slash, so longer
    // numbers grow away from it.
    map->txtStarCount = Label(stars->gameObject(), "txtStarCount", "0", 38, DialogLook::kInkDark, {-36, 0}, {80, 56},
                              Align::MiddleRight);
    map->totalStar = Label(stars->gameObject(), "totalStar", "0", 38, DialogLook::kInkSoft, {83, 0}, {110, 56},
                           Align::MiddleLeft);
    Label(stars->gameObject(), "Slash", "/", 38, DialogLook::kInkSoft, {16, 0}, {24, 56});
    map->topStar = &stars->transform();

    RectTransform* tip = Place(panel->gameObject(), "topInfo", {0.5f, 1}, {0, -160}, {520, 64});
    SlicedArt(tip->gameObject(), "bg_tip", {48, 48, 48, 48});
    Label(tip->gameObject(), "Text", "每关最多可获得3颗星", 30, kWhite, {0, 2}, {480, 50});
    // The canvas group lets picture and text of the tip fade as one. The tip starts inactive and
    // is reached through topInfo.
    map->topInfo = tip->gameObject().AddComponent<engine::CanvasGroup>();
    tip->gameObject().SetActive(false);

    // The pages, side by side; the view shows one at a time.
    RectTransform* viewport = Place(panel->gameObject(), "PageView", {0.5f, 0.5f}, {0, -12}, kPageSize);
    auto* scroll = viewport->gameObject().AddComponent<engine::ScrollRect>();
    scroll->SetVertical(false);
    scroll->SetViewport(viewport);
    RectTransform* content = RectTransform::CreateObject("Content", &viewport->gameObject());
    // Stretched over the viewport's full height but tied to its left edge, with a pivot on the
    // left too, so extra width goes to the right. The width starts at 0 and is settled by
    // FixContentSize once the page is in.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({0, 0});
    scroll->SetContent(content);
    auto* pages = viewport->gameObject().AddComponent<PageView>();
    pages->view = scroll;
    pages->depth = 0;
    map->pageView = pages;
    map->content = content;
    RectTransform* first = RectTransform::CreateObject("Page1", &content->gameObject());
    // The first page is built directly with the same function as the "StagePage" template, so it
    // is identical to pages made from that template. It is filled and added before the content
    // size is fixed, so that the size takes it into account.
    BuildPage(first->gameObject());
    pages->AddPage(first);
    pages->FixContentSize();

    // Page arrows around the previous, current and next page numbers.
    engine::Button* left = RoundButton(panel->gameObject(), "btnLeft", "icon_arrow_left", "", {0.5f, 0}, {-230, 64}, 88);
    left->onClick += [map] { map->OnLeft(); };
    map->btnLeft = left;
    engine::Button* right = RoundButton(panel->gameObject(), "btnRight", "icon_arrow_right", "", {0.5f, 0}, {230, 64}, 88);
    right->onClick += [map] { map->OnRight(); };
    map->btnRight = right;
    RectTransform* numbers = Place(panel->gameObject(), "pageIndexParent", {0.5f, 0}, {0, 64}, {300, 80});
    // The three arrays are read by the same index: 0 is the previous page, 1 the current and 2 the
    // next. The middle one is larger, white and on a dot. The digits written below just hold the
    // place.
    const float xs[] = {-90, 0, 90};
    const float sizes[] = {32, 48, 32};
    const char* names[] = {"Prev", "Current", "Next"};
    for (int i = 0; i < 3; ++i) {
        RectTransform* slot = Place(numbers->gameObject(), names[i], {0.5f, 0.5f}, {xs[i], 0}, {80, 80});
        if (i == 1) Art(slot->gameObject(), "page_dot");
        Label(slot->gameObject(), "Text", std::to_string(i), sizes[i], i == 1 ? kWhite : DialogLook::kInkSoft, {0, 2},
              {80, 70});
    }
    // The map receives only this parent, so the slots have to be reached through it. Keep their
    // order, their names and the "Text" child when changing them.
    map->pageIndexParent = &numbers->gameObject();
}

// ---- The unlock notice ------------------------------------------------------------------------------

void BuildUnlock(GameObject& root) {
    auto* dialog = root.AddComponent<UnlockBorderUI>();
    DialogLook::Backdrop(root);
    RectTransform* panel = DialogLook::Panel(root, {600, 660});
    DialogLook::AddAnimator(root, panel->transform());
    dialog->btnClose = DialogLook::CloseButton(*panel, *dialog);
    // The panel above was made without a title, and the ribbon is built by hand here because it
    // carries two alternative headings in one place.
    RectTransform* ribbon = Place(panel->gameObject(), "Title", {0.5f, 1}, {0, 4}, {440, 96});
    SlicedArt(ribbon->gameObject(), "dialog_title", {48, 24, 48, 24});
    dialog->mainEffectTitle = &Label(ribbon->gameObject(), "mainEffectTitle", "新功能解锁", DialogLook::kTitleSize,
                                     kWhite, {0, 4}, {380, 70})->gameObject();
    GameObject* element = &Label(ribbon->gameObject(), "mainElementTitle", "新元素出现", DialogLook::kTitleSize, kWhite,
                                 {0, 4}, {380, 70})->gameObject();
    // The headings overlap exactly, so only one may be active. The one for a new effect shows
    // first and the one for a new element waits.
    element->SetActive(false);
    dialog->mainElementTitle = element;
    Art(Place(panel->gameObject(), "Rays", {0.5f, 0.5f}, {0, 120}, {300, 300})->gameObject(), "glow_rays");
    // Rays, burst and icon share the centre {0, 120} and shrink from 300 to 260 to 150, each made
    // after the larger one, so the icon ends up in front.
    RectTransform* glow = Place(panel->gameObject(), "graphic", {0.5f, 0.5f}, {0, 120}, {260, 260});
    auto* anim = glow->gameObject().AddComponent<engine::SkeletonAnimation>();
    anim->AddAnimation("animation", 1.0f, engine::AnimationLook::Burst);
    dialog->graphic = anim;
    RectTransform* icon = Place(panel->gameObject(), "imgIcon", {0.5f, 0.5f}, {0, 120}, {150, 150});
    dialog->imgIcon = Art(icon->gameObject(), "icon_star");
    dialog->txtName = Label(panel->gameObject(), "txtName", "", 44, DialogLook::kInkDark, {0, -14}, {520, 60});
    dialog->txtDesc = Label(panel->gameObject(), "txtDesc", "", 32, DialogLook::kInkSoft, {0, -100}, {500, 100});
    dialog->btnComfirm = DialogLook::TextButton(panel->gameObject(), "btnComfirm", "btn_green", "确定", {0, -236});
    dialog->btnComfirm->onClick += [dialog] { dialog->ClickClose(); };
}

// A dialog whose content comes later: its frame, title and close button.
template <class T>
void AddTitledDialog(ResManager& res, const std::string& name, const std::string& title) {
    // The title is captured by value because the builder can run after this call has returned,
    // when the string passed in may be gone. T is the dialog's component and has to be a type that
    // DialogLook::CloseButton accepts.
    res.AddTemplate(name, [title](GameObject& root) {
        auto* dialog = root.AddComponent<T>();
        DialogLook::Backdrop(root);
        RectTransform* panel = DialogLook::Panel(root, {600, 520}, title);
        DialogLook::AddAnimator(root, panel->transform());
        DialogLook::CloseButton(*panel, *dialog);
    });
}

// ---- The menu ---------------------------------------------------------------------------------------

// A full-screen panel of the menu that comes later (shop, spin): its title and the way back.
GameObject* SidePanel(GameObject& parent, const std::string& name, const std::string& title, MainUIManager* menu) {
    RectTransform* r = RectTransform::CreateObject(name, &parent);
    r->Stretch();
    RectTransform* panel = DialogLook::Panel(r->gameObject(), {640, 900}, title);
    (void)panel;
    // At -540 the button lies below the panel, whose 900 height ends at -450, so its top edge at
    // -488 leaves a gap of 38.
    engine::Button* back = DialogLook::TextButton(r->gameObject(), "btnBack", "btn_blue", "返回", {0, -540}, {260, 104});
    back->onClick += [menu] { menu->OnBackToMenu(); };
    // Starts hidden. The menu gets the returned object and shows it, and the back button returns
    // through OnBackToMenu.
    r->gameObject().SetActive(false);
    return &r->gameObject();
}

} // namespace

void MainMenuScene::RegisterTemplates(ResManager& res) {
    res.AddTemplate("ChooseStageBorderUI", BuildLevelMap);
    // Gives the level map further pages beyond the first, which BuildLevelMap makes itself.
    res.AddTemplate("StagePage", BuildPage);
    res.AddTemplate("TopStarEffect", [](GameObject& root) {
        auto& r = RectTransform::Of(root);
        // Has no size of its own: it fills whatever parent it is put under, and its burst is
        // started right in the build.
        r.Stretch();
        auto* anim = root.AddComponent<engine::SkeletonAnimation>();
        anim->AddAnimation("animation", 1.0f, engine::AnimationLook::Burst);
        anim->Play("animation", false);
    });
    res.AddTemplate("UnlockBorderUI", BuildUnlock);
    // Must be registered before Build runs, because BuildSuccessGallery loads its entry template
    // while the menu is being made.
    RegisterGalleryTemplates(res);
    AddTitledDialog<SettingBorderUI>(res, "SettingBorderUI", "设置");
    AddTitledDialog<TaskBorderUI>(res, "TaskBorderUI", "每日任务");
    AddTitledDialog<FreeGoldBorderUI>(res, "FreeGoldBorderUI", "免费金币");
    AddTitledDialog<PrivilegeVivo>(res, "PrivilegeVivo", "特权礼包");
    RegisterEnergyTemplates(res);
}

// Works from back to front: camera, canvas, background, menu, side panels, and at last the layer
// for borders. The camera comes first because the canvas is given it, and MainUIManager is added
// before the widgets whose clicks call it.
void MainMenuScene::Build() {
    auto* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    cameraObject->AddComponent<AdaptationCamera2D>();

    auto* canvasObject = GameObject::Create("Canvas");
    RectTransform::Of(*canvasObject);
    // Drawn through the scene's camera, so that the dialog layer's camera draws over it.
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvasObject->AddComponent<engine::CanvasScaler>();
    canvasObject->AddComponent<AdaptationCanvas>();

    // Being the canvas's first child puts it behind the rest, and staying outside the safe area
    // lets it reach the edges of the screen.
    RectTransform* background = RectTransform::CreateObject("bg_menu", canvasObject);
    background->Stretch();
    Art(background->gameObject(), "bg_menu");

    RectTransform* menuObject = RectTransform::CreateObject("MainUIManager", canvasObject);
    menuObject->Stretch();
    auto* menu = menuObject->gameObject().AddComponent<MainUIManager>();
    RectTransform* safe = RectTransform::CreateObject("SafeArea", &menuObject->gameObject());
    safe->Stretch();
    safe->gameObject().AddComponent<SafeArea>();
    RectTransform* main = RectTransform::CreateObject("Main", &safe->gameObject());
    main->Stretch();
    // The gallery and the spin panel made further down are siblings of this object, not children,
    // so the menu can be hidden while one of them is open.
    menu->menuRoot = &main->gameObject();
    GameObject& m = main->gameObject();

    TopBar top = BuildTopBar(m, -56);
    menu->txtEnergy = top.txtEnergy;
    menu->txtMaxEnergy = top.txtMaxEnergy;
    menu->txtTime = top.txtTime;
    menu->txtGold = top.txtGold;
    // As in the level map, this takes the canvas group that fades the pill, not the button.
    menu->btnEnergy = top.energyGroup;
    menu->imgNoLimitEnergy = top.imgNoLimitEnergy;
    menu->txtNoLimitEnergyCountDown = top.txtNoLimitEnergyCountDown;
    menu->goldIcon = &top.goldIcon->transform();
    // Both fields point to the same transform, so moving or scaling one of them affects the other.
    menu->imgGoldIcon = &top.goldIcon->transform();
    top.btnEnergy->onClick += [menu] { menu->OnEnergy(); };
    top.btnGold->onClick += [menu] { menu->OnGold(); };
    // The gold pill ends at 90 + 110 = 200 and this button starts at 290 - 42 = 248, so they keep
    // 48 apart.
    engine::Button* setting = RoundButton(m, "btnSetting", "icon_settings", "", {0.5f, 1}, {290, -56}, 84);
    setting->onClick += [menu] { menu->OnSetting(); };

    // Under the bar: the unlimited-energy offer on the left, the store privilege on the right.
    RectTransform* noLimit = Place(m, "NoLimitEnergyUI", {0.5f, 1}, {-282, -190}, {104, 104});
    // The component sits on a holder and the visible button is its child. Switching the icon off
    // therefore leaves the component itself active, so it can switch the icon on again.
    auto* noLimitUI = noLimit->gameObject().AddComponent<NoLimitEnergyUI>();
    engine::Button* noLimitButton = RoundButton(noLimit->gameObject(), "icon", "icon_infinity", "无限体力", {0.5f, 0.5f},
                                                {0, 0}, 104);
    noLimitUI->icon = &noLimitButton->gameObject();
    noLimitButton->onClick += [noLimitUI] { noLimitUI->OnPress(); };
    menu->noLimitEnergyUI = noLimitUI;

    engine::Button* vivo = RoundButton(m, "imgVivoPrivilege", "icon_gift", "特权", {0.5f, 1}, {282, -190}, 104);
    vivo->onClick += [menu] { menu->OnVivoPrivilege(); };
    auto* tips = Place(vivo->gameObject(), "sgTips", {0.5f, 0.5f}, {0, 0}, {150, 150})
                     ->gameObject()
                     .AddComponent<engine::SkeletonAnimation>();
    tips->AddAnimation("animation", 1.2f, engine::AnimationLook::Pulse);
    tips->Play("animation", true);
    // The pulse is a child of the privilege button, so it shows only while that button is active
    // as well. Both start hidden, and the menu holds a reference to each.
    tips->gameObject().SetActive(false);
    menu->sgTips = tips;
    menu->imgVivoPrivilege = &vivo->gameObject();
    vivo->gameObject().SetActive(false);

    // The logo and the best level.
    RectTransform* logo = Place(m, "Logo", {0.5f, 0.5f}, {0, 250}, {460, 400});
    Art(logo->gameObject(), "logo");

    RectTransform* levelBadge = Place(m, "Level", {0.5f, 0.5f}, {0, -6}, {340, 92});
    SlicedArt(levelBadge->gameObject(), "dialog_title", {48, 24, 48, 24});
    menu->txtLevel = Label(levelBadge->gameObject(), "txtLevel", "第1关", 46, kWhite, {0, 4}, {300, 70});
    // Stands on the same spot as the level badge, for a player who has cleared every level, and so
    // it starts hidden.
    engine::Text* maxLevel = Label(m, "txtMaxLevel", "已通关全部关卡", 40, kGoldInk, {0, -6}, {500, 70});
    maxLevel->gameObject().SetActive(false);
    menu->txtMaxLevel = maxLevel;

    engine::Button* start = DialogLook::TextButton(m, "btnStart", "btn_green", "开始游戏", {0, -150}, {440, 140});
    // The size of the caption is not among TextButton's arguments here, so the label is found by
    // its name and enlarged. If it is not found, the button simply keeps the usual size.
    if (auto* t = start->gameObject().Find("Text")) {
        if (auto* label = t->GetComponent<engine::Text>()) label->SetFontSize(56);
    }
    start->onClick += [menu] { menu->OnStartGame(); };
    menu->btnStart = start;

    // The row of the other screens.
    const float rowY = -372;
    engine::Button* map = RoundButton(m, "btnChooseStage", "icon_map", "关卡", {0.5f, 0.5f}, {-234, rowY});
    map->onClick += [menu] { menu->OnChooseStage(); };
    engine::Button* task = RoundButton(m, "btnTask", "icon_task", "任务", {0.5f, 0.5f}, {-78, rowY});
    task->onClick += [menu] { menu->OnTask(); };
    menu->taskButtonUI = task->gameObject().AddComponent<TaskButtonUI>();
    // The names say shop, but the trophy and the caption stand for achievements, and shopUI below
    // is given the success gallery.
    engine::Button* shop = RoundButton(m, "btnShop", "icon_trophy", "成就", {0.5f, 0.5f}, {78, rowY});
    shop->onClick += [menu] { menu->OnShop(); };
    menu->btnShop = shop;
    engine::Button* spin = RoundButton(m, "btnSpin", "icon_spin", "转盘", {0.5f, 0.5f}, {234, rowY});
    spin->onClick += [menu] { menu->OnSpin(); };

    // The agreement and the privacy policy, small at the foot.
    RectTransform* links = Place(m, "Links", {0.5f, 0}, {0, 64}, {480, 50});
    auto* agreement = Place(links->gameObject(), "btnUserInfo", {0.5f, 0.5f}, {-100, 0}, {180, 50});
    // The label lets taps through, so a fully transparent image provides the tap area for the
    // button. Removing it would leave nothing to press. The other link does the same.
    agreement->gameObject().AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    Label(agreement->gameObject(), "Text", "用户协议", 28, kPaleInk, {0, 0}, {180, 44});
    agreement->gameObject().AddComponent<engine::Button>()->onClick += [menu] { menu->OnUserInfo(); };
    auto* privacy = Place(links->gameObject(), "btnSecretInfo", {0.5f, 0.5f}, {100, 0}, {180, 50});
    privacy->gameObject().AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    Label(privacy->gameObject(), "Text", "隐私政策", 28, kPaleInk, {0, 0}, {180, 44});
    privacy->gameObject().AddComponent<engine::Button>()->onClick += [menu] { menu->OnSecretInfo(); };
    Label(links->gameObject(), "Bar", "|", 28, kPaleInk, {0, 0}, {20, 44});

    // Both panels are added after Main in the safe area, so they are drawn over it. The gallery
    // brings its own back button, handled by SuccessUIManager, while the spin panel's calls the
    // menu.
    menu->shopUI = BuildSuccessGallery(safe->gameObject());
    menu->spinUI = SidePanel(safe->gameObject(), "spinUI", "转盘", menu);

    // Last child of the canvas and outside the safe area, so what is put here covers the full
    // screen and lies over the menu and its side panels.
    RectTransform* borders = RectTransform::CreateObject("borderParent", canvasObject);
    borders->Stretch();
    menu->borderParent = &borders->transform();
}

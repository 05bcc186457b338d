#include "progress/GalleryTemplates.h"

#include "framework/DialogLook.h"
#include "framework/ResManager.h"
#include "progress/SuccessItem.h"
#include "progress/SuccessUIManager.h"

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
using Align = engine::Text::Alignment;

// The unlocked entry's warm card and the locked one's cool grey.
constexpr engine::Color kUnlockedTint{1, 0.93f, 0.72f, 1};
constexpr engine::Color kLockedTint{0.82f, 0.83f, 0.9f, 1};


engine::Image* Card(GameObject& parent, const std::string& name, engine::Color tint) {
    RectTransform* r = RectTransform::CreateObject(name, &parent);
    r->Stretch();
    auto* image = r->gameObject().AddComponent<engine::Image>();
    engine::Sprite s = engine::Sprite::Load("panel");
    s.border = {24, 24, 24, 24};
    image->SetSprite(s);
    image->SetType(engine::Image::Type::Sliced);
    image->SetColor(tint);
    image->SetRaycastTarget(false);
    return image;
}


// One entry: the picture on the left with its lock or tick, the name and the unlock level on the right,
// what it does across the bottom.
void BuildSuccessItem(GameObject& root) {
    RectTransform::Of(root).SetSizeDelta({SuccessUIManager::kItemWidth, SuccessUIManager::kItemHeight});
    auto* item = root.AddComponent<SuccessItem>();
    item->imgLockBg = &Card(root, "imgLockBg", kLockedTint)->gameObject();
    item->imgUnLockBg = &Card(root, "imgUnLockBg", kUnlockedTint)->gameObject();

    engine::Image* glow = DialogLook::Picture(root, "skeletonGraphic", "glow_rays", {-82, 30}, {124, 124});
    glow->gameObject().SetActive(false);
    item->skeletonGraphic = &glow->gameObject();
    // The picture is drawn at its own size; the holder scales it to the card.
    RectTransform* holder = DialogLook::Box(root, "Icon", {-82, 30}, {96, 96});
    holder->transform().SetLocalScale({0.9f, 0.9f, 1});
    item->imgIcon = DialogLook::Picture(holder->gameObject(), "imgIcon", "icon_star", {0, 0}, {96, 96});
    item->imgLock = &DialogLook::Picture(root, "imgLock", "icon_lock", {-50, -2}, {44, 44})->gameObject();
    item->imgUnLock = &DialogLook::Picture(root, "imgUnLock", "icon_tick", {-50, -2}, {40, 40})->gameObject();

    // Sized so that the longest name, six characters, keeps clear of the card's edge.
    item->txtTitle = DialogLook::Label(root, "txtTitle", "", 26, DialogLook::kInkDark, {54, 50}, {168, 40});
    item->txtUnLockStage = DialogLook::Label(root, "txtUnLockStage", "", 22, DialogLook::kInkSoft, {56, 10}, {176, 30});
    item->txtDesc = DialogLook::Label(root, "txtDesc", "", 20, DialogLook::kInkSoft, {0, -52}, {258, 70});
}

} // namespace

void RegisterGalleryTemplates(ResManager& res) { res.AddTemplate("SuccessItem", BuildSuccessItem); }

GameObject* BuildSuccessGallery(GameObject& parent) {
    RectTransform* r = RectTransform::CreateObject("shopUI", &parent);
    r->Stretch();
    // Built hidden, so the manager makes its entries when the gallery is first shown.
    r->gameObject().SetActive(false);
    RectTransform* panel = DialogLook::Panel(r->gameObject(), {640, 900}, "成就");
    RectTransform* content = DialogLook::Box(panel->gameObject(), "successContent", {0, -18}, {600, 760});
    auto* gallery = r->gameObject().AddComponent<SuccessUIManager>();
    gallery->successItem = ResManager::Instance().LoadRes<engine::Template>("SuccessItem");
    gallery->successContent = content;
    engine::Button* back = DialogLook::TextButton(r->gameObject(), "btnBack", "btn_blue", "返回", {0, -540}, {260, 104});
    back->onClick += [gallery] { gallery->OnBack(); };
    return &r->gameObject();
}

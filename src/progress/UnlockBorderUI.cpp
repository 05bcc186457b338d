/*
 * Fills the unlock notice and keeps the pieces locked from the moment it is enabled until it
 * closes. Both Open overloads set the title, icon size, sound and animation, then pass the sprite
 * and texts to Show. Each selects the effect title, so SetElementTitle must be called after Open,
 * or its choice is undone.
 */
#include "progress/UnlockBorderUI.h"

#include "board/BlockGroup.h"
#include "framework/SoundManager.h"
#include "play/NewEffect.h"
#include "progress/ShopItemBaseData.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

void SetShown(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->SetActive(on);
}

} // namespace

void UnlockBorderUI::AwakeProc() {
    // Must be read before any Open, because the NewEffect overload overwrites the icon's size.
    if (engine::Image* icon = imgIcon.Get()) originSize = icon->rectTransform().sizeDelta();
}

void UnlockBorderUI::OnEnableProc() { BlockGroup::isLock = true; }

void UnlockBorderUI::OnClose() {
    BlockGroup::isLock = false;
    DialogBase::OnClose();
}

void UnlockBorderUI::Open(const ShopItemBaseData* shopItem) {
    SetShown(mainEffectTitle.Get(), true);
    SetShown(mainElementTitle.Get(), false);
    // An earlier NewEffect may have left the icon at 100 by 100.
    if (engine::Image* icon = imgIcon.Get()) icon->rectTransform().SetSizeDelta(originSize);
    SoundManager::Instance()->PlaySound(SoundType::common_newItem);
    if (engine::SkeletonAnimation* g = graphic.Get()) g->Play("animation", false);
    if (shopItem) Show(shopItem->sprite, shopItem->name, shopItem->info);
}

void UnlockBorderUI::Open(const NewEffect* newEffect) {
    SetShown(mainEffectTitle.Get(), true);
    SetShown(mainElementTitle.Get(), false);
    if (engine::Image* icon = imgIcon.Get()) icon->rectTransform().SetSizeDelta(kEffectIconSize);
    SoundManager::Instance()->PlaySound(SoundType::common_getItem);
    if (engine::SkeletonAnimation* g = graphic.Get()) g->Play("animation", false);
    if (newEffect) Show(newEffect->sprite, newEffect->name, newEffect->info);
}

void UnlockBorderUI::Show(const std::string& sprite, const std::string& name, const std::string& info) {
    // An empty sprite path keeps the previous picture, whereas an empty name or info still
    // replaces the old text.
    if (engine::Image* icon = imgIcon.Get(); icon && !sprite.empty()) icon->SetSprite(engine::Sprite::Load(sprite));
    if (engine::Text* t = txtName.Get()) t->SetText(name);
    if (engine::Text* t = txtDesc.Get()) t->SetText(info);
}

void UnlockBorderUI::SetElementTitle() {
    SetShown(mainElementTitle.Get(), true);
    SetShown(mainEffectTitle.Get(), false);
}

void UnlockBorderUI::CloseConfirmButton() {
    // Hides the button's whole object; neither Open shows it again.
    if (engine::Button* b = btnComfirm.Get()) SetShown(&b->gameObject(), false);
}
